#pragma once
// The interface base of reference-counted objects that cross module or thread boundaries,
// and its counting implementation.
#include <atomic>
#include <cstdint>

#include "platform/win/ComTypes.h"

class EUnknown {
public:
    virtual ~EUnknown() = default;
    // No object of the system answers a query: null, and E_NOINTERFACE in `result` when given.
    virtual void* QueryInterface(const win::IID& id, win::HRESULT* result = nullptr);
    virtual int32_t AddRef() = 0;
    virtual int32_t Release() = 0;
};

// Starts with one reference, held by its creator; the last Release deletes the object.
// The count is atomic, so references may be taken and dropped on several threads.
class ECountedUnknown : public virtual EUnknown {
public:
    ECountedUnknown() = default;
    // A copy is a new object: its count starts at 1 whatever the source's count.
    ECountedUnknown(const ECountedUnknown&) : EUnknown() {}
    ECountedUnknown& operator=(const ECountedUnknown&) { return *this; }

    int32_t AddRef() override;
    int32_t Release() override;
    int32_t RefCount() const { return m_refs.load(std::memory_order_relaxed); }

private:
    std::atomic<int32_t> m_refs{1};
};
