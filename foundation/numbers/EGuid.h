#pragma once
// The 16 bytes of a GUID as stored in records (Windows layout: the first three fields
// little-endian), with its registry text form.
#include <cstdint>

#include "foundation/strings/Chaine.h"

class EGuid {
public:
    EGuid() = default;
    explicit EGuid(const uint8_t (&bytes)[16]);

    const uint8_t* GetBytes() const { return m_bytes; }
    // "{" + 8-4-4-4-12 upper-case hexadecimal digits + "}".
    Chaine ToText() const;

private:
    uint8_t m_bytes[16] = {};
};
