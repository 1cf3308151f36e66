#pragma once
// The string blocks compiled from the engine's UTF-8 string tables at build time.
#include <cstddef>
#include <cstdint>

namespace win {

struct EngineStringBlock {
    uint16_t language;
    uint16_t name; // (id >> 4) + 1
    const unsigned char* bytes;
    uint32_t size;
};

extern const EngineStringBlock kEngineStringBlocks[];
extern const std::size_t kEngineStringBlockCount;

} // namespace win
