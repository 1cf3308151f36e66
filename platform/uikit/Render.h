#pragma once
// Renders a window and its children to a PNG through the drawing layer: controls as boxes
// with their texts in the default GUI font, enough for a person to judge layout and wording.
#include <string>

#include "platform/uikit/Wnd.h"

namespace ui {

// A window without parent gets a frame with its title above its client area. False when
// the image cannot be written.
bool RenderToPng(const CWnd& window, const std::string& path);

} // namespace ui
