#pragma once
// Text extents over a realised font, as GetTextExtentPoint32 and GetTextExtentExPoint give
// them on a context: the width is the sum of the characters' advances, the height the cell's.
#include <cstdint>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/fonts/Font.h"

namespace gdi {

SIZE TextExtent(const Font& font, const char* text, int length);

// The extent of the whole text; `fit` (when not null) receives how many leading characters
// end within `maxExtent`, and `partial` (when not null, `length` entries) the extent of the
// text up to and including each character.
SIZE TextExtentEx(const Font& font, const char* text, int length, int32_t maxExtent, int* fit, int32_t* partial);

} // namespace gdi
