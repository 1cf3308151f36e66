#pragma once
// Text measuring and multi-line drawing on a device context, with the font selected into it.
#include <cstdint>
#include <memory>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/fonts/Font.h"

namespace gdi {

class DeviceContext;

// The realised form of the context's current font.
std::shared_ptr<const Font> SelectedFont(const DeviceContext& dc);

bool GetTextMetricsA(const DeviceContext& dc, TEXTMETRICA* metrics);
bool GetTextExtentPoint32A(const DeviceContext& dc, const char* text, int length, SIZE* size);
// `fit` and `partial` may be null; `partial` holds `length` entries.
bool GetTextExtentExPointA(const DeviceContext& dc, const char* text, int length, int maxExtent, int* fit,
                           int32_t* partial, SIZE* size);

// DrawTextEx without tab or margin parameters: lays the text out with the selected font and
// draws each run with ExtTextOutA and its advances, clipped to the rectangle unless
// DT_NOCLIP; DT_CALCRECT measures into `rect` and draws nothing.
int DrawTextExA(DeviceContext& dc, const char* text, int length, RECT* rect, uint32_t format);

} // namespace gdi
