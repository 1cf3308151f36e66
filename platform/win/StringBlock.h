#pragma once
// The RT_STRING block layout: 16 entries, each a little-endian 16-bit character count
// followed by that many UTF-16 characters, no terminator. String id n is entry n & 15 of
// the block named (n >> 4) + 1.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace win {

std::vector<uint8_t> BuildStringBlock(const std::array<std::u16string, 16>& strings);

} // namespace win
