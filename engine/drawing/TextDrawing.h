#pragma once
// Report texts placed in their rectangle with the alignment, character pitch and rotation of
// the model object, measured and drawn by one routine; and the scalers and rounding rule
// that the run and the printer job share with it.
#include <cstdint>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiTypes.h"

// Horizontal alignments (0 left, 1 centre, 2 right) and vertical ones (0 top, 4 centre,
// 8 bottom) of a model object's position attribute.
constexpr uint16_t kTextLeft = 0;
constexpr uint16_t kTextCentre = 1;
constexpr uint16_t kTextRight = 2;
constexpr uint32_t kTextTop = 0;
constexpr uint32_t kTextMiddle = 4;
constexpr uint32_t kTextBottom = 8;

// Places `length` bytes of `text` in `r` (device units) with the context's current font:
// draws it, or with `measure` sets `r` to the rectangle it takes and draws nothing.
// `pitch` is a fixed advance per character or 0; `format` adds DrawTextEx flags;
// `noClipRight` leaves right-aligned horizontal texts unclipped. Returns 1.
int TextInRect(gdi::HDC dc, RECT* r, const char* text, int length, uint16_t horizontal, uint32_t vertical,
               uint16_t pitch, int format, int noClipRight, bool characterPrinter, bool rotatedExtents, bool measure);

int DrawTextInRect(gdi::HDC dc, RECT r, const char* text, int length, uint16_t horizontal, uint32_t vertical,
                   uint16_t pitch, int format, int noClipRight, bool characterPrinter, bool rotatedExtents);

// Returns 0; `r` receives the measured rectangle.
int MeasureTextInRect(gdi::HDC dc, RECT* r, const char* text, int length, uint16_t horizontal, uint32_t vertical,
                      uint16_t pitch, int format, int noClipRight, bool characterPrinter, bool rotatedExtents);

// (MulDiv (value.x, numerator.x, denominator.x), MulDiv (value.y, numerator.y, denominator.y)).
void ScaleSize(POINT& out, const POINT* numerator, const POINT* denominator, const POINT* value);
// The top-left corner and the size scaled apart, so the size does not drift with the corner.
void ScaleRect(RECT& out, const POINT* numerator, const POINT* denominator, const RECT* r);

// The nearer whole number, halves upward (2.5 gives 3, -2.5 gives -2).
int RoundHalfUp(double x);
