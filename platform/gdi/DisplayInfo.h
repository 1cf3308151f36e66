#pragma once
// What an information context on the display device ("DISPLAY") reports of the screen.
#include <cstdint>

namespace gdi {

struct Resolution {
    int32_t x; // LOGPIXELSX
    int32_t y; // LOGPIXELSY
};

// Dots per inch of the display, horizontal then vertical.
Resolution DisplayResolution();

} // namespace gdi
