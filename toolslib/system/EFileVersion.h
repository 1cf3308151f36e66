#pragma once
// The version a Windows program or library declares in its version resource: the fixed file
// information record (signature 0xFEEF04BD), found in the file's bytes.
#include <cstdint>

#include "foundation/strings/Chaine.h"
#include "platform/sys/Modules.h"

class EFileVersion {
public:
    // False, and the version left at 0, when the file cannot be read or declares none.
    bool ReadFileVersion(const Chaine& path);
    // The version of the file a loaded module came from (null: the executable).
    bool GetModuleVersion(sys::HMODULE module);

    uint16_t Major() const { return static_cast<uint16_t>(m_ms >> 16); }
    uint16_t Minor() const { return static_cast<uint16_t>(m_ms); }
    uint16_t Release() const { return static_cast<uint16_t>(m_ls >> 16); }
    uint16_t Build() const { return static_cast<uint16_t>(m_ls); }

private:
    uint32_t m_ms = 0;
    uint32_t m_ls = 0;
};
