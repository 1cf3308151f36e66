#include "platform/gdi/DisplayInfo.h"

namespace gdi {

namespace {
// The display device of this platform lays out at the classic Windows screen density,
// so that models made for the screen keep their sizes.
constexpr int32_t kDisplayDpi = 96;
} // namespace

Resolution DisplayResolution() { return {kDisplayDpi, kDisplayDpi}; }

} // namespace gdi
