#pragma once
// Builds expected archive bytes by hand in tests: little-endian numbers, 8-bit strings with
// their short length prefix, and object tags.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct ArchiveBytes {
    std::vector<unsigned char> bytes;

    ArchiveBytes& U8(uint8_t v) { bytes.push_back(v); return *this; }
    ArchiveBytes& U16(uint16_t v) { return Le(v, 2); }
    ArchiveBytes& U32(uint32_t v) { return Le(v, 4); }
    ArchiveBytes& F64(double v)
    {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        return Le(bits, 8);
    }
    // A string shorter than 255 characters.
    ArchiveBytes& Str(const std::string& s)
    {
        U8(static_cast<uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    ArchiveBytes& NewClass(const std::string& name, uint16_t schema = 1)
    {
        U16(0xFFFF).U16(schema).U16(static_cast<uint16_t>(name.size()));
        bytes.insert(bytes.end(), name.begin(), name.end());
        return *this;
    }
    ArchiveBytes& ClassRef(uint16_t index) { return U16(static_cast<uint16_t>(0x8000 | index)); }
    ArchiveBytes& Append(const ArchiveBytes& other)
    {
        bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
        return *this;
    }

private:
    ArchiveBytes& Le(uint64_t v, int width)
    {
        for (int i = 0; i < width; ++i)
            bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
        return *this;
    }
};
