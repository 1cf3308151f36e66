#include "foundation/numbers/EGuid.h"

#include <cstring>

#include "platform/win/Guid.h"

EGuid::EGuid(const uint8_t (&bytes)[16]) { std::memcpy(m_bytes, bytes, sizeof m_bytes); }

Chaine EGuid::ToText() const
{
    const uint8_t* b = m_bytes;
    win::GUID guid{};
    guid.Data1 = uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
    guid.Data2 = static_cast<uint16_t>(b[4] | b[5] << 8);
    guid.Data3 = static_cast<uint16_t>(b[6] | b[7] << 8);
    std::memcpy(guid.Data4, b + 8, 8);

    char16_t wide[64];
    Chaine text;
    if (win::StringFromGUID2(guid, wide, 64) > 0)
        text.FromWide(wide);
    return text;
}
