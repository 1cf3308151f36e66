#pragma once
// The engine's icons and cursors: pictures of shapes, drawn through the drawing layer.
#include <cstdint>

#include "platform/win/ResourceScript.h"

namespace gdi {
class DeviceContext;
}

namespace ui {

bool LoadIcon(uint16_t id, win::PictureTemplate& picture);
bool LoadCursor(uint16_t id, win::PictureTemplate& picture);
// Draws the picture with its top left corner at (x, y), scaled to `width` x `height`
// pixels (0: its own size).
void DrawPicture(gdi::DeviceContext& dc, const win::PictureTemplate& picture, int32_t x, int32_t y,
                 int32_t width = 0, int32_t height = 0);

} // namespace ui
