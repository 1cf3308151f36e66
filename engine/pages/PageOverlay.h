#pragma once
// The status overlay of a page: the picture that labels a non-approved (state 5) or
// provisional (state 9) page, played over the page into the page's rectangle shrunk by a
// twentieth of its size on each side. The printer job calls it before (under) and after the
// page's own play; only the layer over the page draws.
#include <functional>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/EnhMetaFile.h"

constexpr int kPageStateNonAgree = 5;
constexpr int kPageStateProvisoire = 9;

// The picture of a page state; null when it cannot be had.
using PageOverlaySource = std::function<const gdi::EnhMetaFile*(int state)>;

// With the library's own pictures. False only when a state that needs a picture gets none
// (the page must then not pass for a final one) or there is no context.
bool PlayPageOverlay(gdi::HDC dc, RECT rect, int state, bool under);
bool PlayPageOverlay(gdi::HDC dc, RECT rect, int state, bool under, const PageOverlaySource& source);

// The rectangle the overlay covers: a twentieth of the width and of the height off each
// side, the divisions truncated toward zero.
RECT OverlayRect(RECT rect);
