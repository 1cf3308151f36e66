#pragma once
// The fixed Latin-1 case tables behind every case-insensitive operation of the strings.
#include <array>

namespace casefold {

constexpr std::array<unsigned char, 256> MakeUpperTable()
{
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i) {
        int u = i;
        if ((i >= 0x61 && i <= 0x7A) || (i >= 0xE0 && i <= 0xEF) || (i >= 0xF1 && i <= 0xF6) ||
            (i >= 0xF8 && i <= 0xFD))
            u = i - 0x20;
        t[static_cast<std::size_t>(i)] = static_cast<unsigned char>(u);
    }
    return t;
}

constexpr std::array<unsigned char, 256> MakeLowerTable()
{
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i) {
        int l = i;
        if ((i >= 0x41 && i <= 0x5A) || (i >= 0xC0 && i <= 0xCF) || (i >= 0xD1 && i <= 0xD6) ||
            (i >= 0xD8 && i <= 0xDD))
            l = i + 0x20;
        t[static_cast<std::size_t>(i)] = static_cast<unsigned char>(l);
    }
    return t;
}

inline constexpr std::array<unsigned char, 256> kUpper = MakeUpperTable();
inline constexpr std::array<unsigned char, 256> kLower = MakeLowerTable();

constexpr unsigned char Upper(unsigned char c) { return kUpper[c]; }
constexpr unsigned char Lower(unsigned char c) { return kLower[c]; }
constexpr char Upper(char c) { return static_cast<char>(kUpper[static_cast<unsigned char>(c)]); }
constexpr char Lower(char c) { return static_cast<char>(kLower[static_cast<unsigned char>(c)]); }

} // namespace casefold
