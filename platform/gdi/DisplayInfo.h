#pragma once
// What an information context on the display device ("DISPLAY") reports of the screen. The
// display lays out at 96 dpi unless a test or the host configures another density.
#include <cstdint>

namespace gdi {

struct Resolution {
    int32_t x; // LOGPIXELSX
    int32_t y; // LOGPIXELSY
};

// Dots per inch of the display, horizontal then vertical.
Resolution DisplayResolution();
void SetDisplayResolution(Resolution resolution);

struct ScreenSize {
    int32_t width;  // HORZRES
    int32_t height; // VERTRES
};
ScreenSize DisplaySize();
void SetDisplaySize(ScreenSize size);

} // namespace gdi
