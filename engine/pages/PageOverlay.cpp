#include "engine/pages/PageOverlay.h"

#include "engine/pages/OverlayArt.h"
#include "platform/gdi/play/EmfPlayer.h"

RECT OverlayRect(RECT r)
{
    const int32_t dx = (r.right - r.left) / 20, dy = (r.bottom - r.top) / 20;
    return {r.left + dx, r.top + dy, r.right - dx, r.bottom - dy};
}

bool PlayPageOverlay(gdi::HDC dc, RECT rect, int state, bool under, const PageOverlaySource& source)
{
    if (!dc)
        return false;
    if (under || (state != kPageStateNonAgree && state != kPageStateProvisoire))
        return true;
    const gdi::EnhMetaFile* picture = source ? source(state) : nullptr;
    if (!picture)
        return false;
    const int saved = dc->SaveDC();
    gdi::PlayEnhMetaFile(*dc, *picture, OverlayRect(rect));
    if (saved > 0)
        dc->RestoreDC(saved);
    return true;
}

bool PlayPageOverlay(gdi::HDC dc, RECT rect, int state, bool under)
{
    static const PageOverlaySource embedded = [](int s) {
        return EmbeddedOverlayPicture(s == kPageStateNonAgree ? kNonAgreeOverlayId : kProvisoireOverlayId);
    };
    return PlayPageOverlay(dc, rect, state, under, embedded);
}
