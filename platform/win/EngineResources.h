#pragma once
// The dialogs, menus and accelerator tables compiled from the engine's resource scripts.
#include <cstddef>
#include <cstdint>

namespace win {

struct EngineResource {
    uint16_t type;
    uint16_t name;
    uint16_t language; // 0: no language
    const char* text;  // code page 1252
    uint32_t size;
};

extern const EngineResource kEngineResources[];
extern const std::size_t kEngineResourceCount;

} // namespace win
