#pragma once
// Process-wide registry of named kernel objects (mutexes and shared-memory mappings).
// One library per process on Linux, so an in-process table stands in for the kernel's
// namespace: opening a name that exists returns the same object.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/sys/CriticalSection.h"

namespace sys {

using NamedMutex = std::shared_ptr<CriticalSection>;

// A mapping stays alive while any handle to it is held; its bytes start zeroed.
class NamedMapping {
public:
    NamedMapping() = default;
    void* Data() const { return m_bytes.get(); }
    std::size_t Size() const { return m_size; }
    explicit operator bool() const { return m_bytes != nullptr; }

private:
    friend class NamedObjects;
    std::shared_ptr<unsigned char[]> m_bytes;
    std::size_t m_size = 0;
};

class NamedObjects {
public:
    // Creates the mutex or opens the existing one of that name.
    static NamedMutex CreateMutex(const std::string& name);
    // Creates the mapping (zeroed, `size` bytes) or opens the existing one of that name.
    static NamedMapping CreateMapping(const std::string& name, std::size_t size);
};

unsigned long CurrentProcessId();

} // namespace sys
