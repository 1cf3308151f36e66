#pragma once
// The keyboard state. The engine runs without a keyboard of its own, so every key is up.
#include <cstdint>

namespace sys {

constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;

// Negative while the key is down, as Windows answers; here always 0.
inline int16_t GetKeyState(int /*virtualKey*/) { return 0; }

} // namespace sys
