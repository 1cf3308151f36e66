#include "platform/gdi/DisplayInfo.h"

#include <atomic>

namespace gdi {

namespace {
// The display device of this platform lays out at the classic Windows screen density,
// so that models made for the screen keep their sizes.
constexpr int32_t kDisplayDpi = 96;
std::atomic<int32_t> g_dpiX{kDisplayDpi}, g_dpiY{kDisplayDpi};
std::atomic<int32_t> g_width{1920}, g_height{1080};
} // namespace

Resolution DisplayResolution() { return {g_dpiX.load(), g_dpiY.load()}; }

void SetDisplayResolution(Resolution resolution)
{
    g_dpiX = resolution.x > 0 ? resolution.x : kDisplayDpi;
    g_dpiY = resolution.y > 0 ? resolution.y : kDisplayDpi;
}

ScreenSize DisplaySize() { return {g_width.load(), g_height.load()}; }

void SetDisplaySize(ScreenSize size)
{
    if (size.width > 0 && size.height > 0) {
        g_width = size.width;
        g_height = size.height;
    }
}

} // namespace gdi
