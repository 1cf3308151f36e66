#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/DisplayInfo.h"
#include "platform/gdi/MulDiv.h"
#include "platform/gdi/fonts/FontService.h"
#include "platform/codepages/CodePages.h"

namespace gdi {

namespace {

int32_t MillimetresOf(int32_t pixels, int32_t dpi) { return dpi > 0 ? MulDiv(pixels, 254, dpi * 10) : 0; }

std::shared_ptr<const GdiObject> ObjectOr(HGDIOBJ h, int stock)
{
    auto o = LookUpObject(h);
    return o ? o : LookUpObject(GetStockObject(stock));
}

// Rows of a DIB are padded to 32 bits.
uint64_t RowBytes(uint64_t width, uint32_t bitCount) { return (width * bitCount + 31) / 32 * 4; }

} // namespace

DeviceCaps DeviceCaps::Display(int32_t width, int32_t height, int32_t dpi)
{
    DeviceCaps caps;
    caps.technology = DT_RASDISPLAY;
    caps.horzRes = width;
    caps.vertRes = height;
    caps.logPixelsX = caps.logPixelsY = dpi;
    caps.horzSize = MillimetresOf(width, dpi);
    caps.vertSize = MillimetresOf(height, dpi);
    return caps;
}

DeviceCaps DeviceCaps::Printer(int32_t width, int32_t height, int32_t dpiX, int32_t dpiY, SIZE physical, POINT offset)
{
    DeviceCaps caps;
    caps.technology = DT_RASPRINTER;
    caps.horzRes = width;
    caps.vertRes = height;
    caps.logPixelsX = dpiX;
    caps.logPixelsY = dpiY;
    caps.horzSize = MillimetresOf(width, dpiX);
    caps.vertSize = MillimetresOf(height, dpiY);
    caps.physicalWidth = physical.cx;
    caps.physicalHeight = physical.cy;
    caps.physicalOffsetX = offset.x;
    caps.physicalOffsetY = offset.y;
    return caps;
}

DeviceContext::DeviceContext(const DeviceCaps& caps) : m_caps(caps)
{
    m_state.pen = GetStockObject(BLACK_PEN);
    m_state.brush = GetStockObject(WHITE_BRUSH);
    m_state.font = GetStockObject(SYSTEM_FONT);
    m_state.palette = GetStockObject(DEFAULT_PALETTE);
    RefreshObjects();
}

DeviceContext::~DeviceContext()
{
    SetSelected(m_state, false);
    for (const State& s : m_saved)
        SetSelected(s, false);
}

int DeviceContext::GetDeviceCaps(int index) const
{
    switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return m_caps.technology;
    case HORZSIZE: return m_caps.horzSize;
    case VERTSIZE: return m_caps.vertSize;
    case HORZRES: return m_caps.horzRes;
    case VERTRES: return m_caps.vertRes;
    case BITSPIXEL: return m_caps.bitsPixel;
    case PLANES: return m_caps.planes;
    case NUMCOLORS: return m_caps.bitsPixel <= 8 ? 1 << m_caps.bitsPixel : -1;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHDIB | RC_DIBTODEV;
    case ASPECTX: return 36;
    case ASPECTY: return m_caps.logPixelsX > 0 ? MulDiv(36, m_caps.logPixelsY, m_caps.logPixelsX) : 36;
    case ASPECTXY: return 51;
    case LOGPIXELSX: return m_caps.logPixelsX;
    case LOGPIXELSY: return m_caps.logPixelsY;
    case SIZEPALETTE: return 0;
    case PHYSICALWIDTH: return m_caps.physicalWidth;
    case PHYSICALHEIGHT: return m_caps.physicalHeight;
    case PHYSICALOFFSETX: return m_caps.physicalOffsetX;
    case PHYSICALOFFSETY: return m_caps.physicalOffsetY;
    case SCALINGFACTORX:
    case SCALINGFACTORY: return 0;
    default: return 0;
    }
}

void DeviceContext::SetSelected(const State& state, bool selected)
{
    MarkSelected(state.pen, selected);
    MarkSelected(state.brush, selected);
    MarkSelected(state.font, selected);
    MarkSelected(state.palette, selected);
}

void DeviceContext::RefreshObjects()
{
    m_pen = ObjectOr(m_state.pen, BLACK_PEN);
    m_brush = ObjectOr(m_state.brush, WHITE_BRUSH);
    m_font = ObjectOr(m_state.font, SYSTEM_FONT);
}

HGDIOBJ DeviceContext::SelectObject(HGDIOBJ object)
{
    const auto o = LookUpObject(object);
    if (!o)
        return kNullObject;
    HGDIOBJ* slot = nullptr;
    switch (o->kind) {
    case ObjectKind::Pen:
    case ObjectKind::ExtPen: slot = &m_state.pen; break;
    case ObjectKind::Brush: slot = &m_state.brush; break;
    case ObjectKind::Font: slot = &m_state.font; break;
    default: return kNullObject;
    }
    const HGDIOBJ previous = *slot;
    if (previous != object) {
        MarkSelected(object, true);
        MarkSelected(previous, false);
        *slot = object;
        RefreshObjects();
    }
    OnSelect(object, *o);
    return previous;
}

HGDIOBJ DeviceContext::GetCurrentObject(uint32_t objectType) const
{
    switch (objectType) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return m_state.pen;
    case OBJ_BRUSH: return m_state.brush;
    case OBJ_FONT: return m_state.font;
    case OBJ_PAL: return m_state.palette;
    default: return kNullObject;
    }
}

HPALETTE DeviceContext::SelectPalette(HPALETTE palette, bool /*background*/)
{
    const auto o = LookUpObject(palette);
    if (!o || o->kind != ObjectKind::Palette)
        return kNullObject;
    const HPALETTE previous = m_state.palette;
    if (previous != palette) {
        MarkSelected(palette, true);
        MarkSelected(previous, false);
        m_state.palette = palette;
    }
    OnSelect(palette, *o);
    return previous;
}

int DeviceContext::SaveDC()
{
    m_saved.push_back(m_state);
    SetSelected(m_state, true);
    OnSaveDC();
    return SaveDepth();
}

bool DeviceContext::RestoreDC(int saved)
{
    const int depth = SaveDepth();
    int index;
    if (saved > 0 && saved <= depth)
        index = saved - 1;
    else if (saved < 0 && -saved <= depth)
        index = depth + saved;
    else
        return false;
    SetSelected(m_state, false);
    m_state = m_saved[static_cast<std::size_t>(index)];
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < m_saved.size(); ++i)
        SetSelected(m_saved[i], false);
    m_saved.resize(static_cast<std::size_t>(index));
    RefreshObjects();
    OnRestoreDC(index - depth);
    return true;
}

uint32_t DeviceContext::SetTextAlign(uint32_t align)
{
    const uint32_t previous = m_state.textAlign;
    m_state.textAlign = align & TA_MASK;
    OnSetting(Setting::TextAlign, m_state.textAlign);
    return previous;
}

int DeviceContext::SetBkMode(int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    const int previous = m_state.bkMode;
    m_state.bkMode = mode;
    OnSetting(Setting::BkMode, static_cast<uint32_t>(mode));
    return previous;
}

COLORREF DeviceContext::SetBkColor(COLORREF colour)
{
    const COLORREF previous = m_state.bkColor;
    m_state.bkColor = colour;
    OnSetting(Setting::BkColor, colour);
    return previous;
}

COLORREF DeviceContext::SetTextColor(COLORREF colour)
{
    const COLORREF previous = m_state.textColor;
    m_state.textColor = colour;
    OnSetting(Setting::TextColor, colour);
    return previous;
}

uint32_t DeviceContext::SetMapperFlags(uint32_t flags)
{
    const uint32_t previous = m_state.mapperFlags;
    m_state.mapperFlags = flags;
    OnSetting(Setting::MapperFlags, flags);
    return previous;
}

int DeviceContext::SetStretchBltMode(int mode)
{
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    const int previous = m_state.stretchMode;
    m_state.stretchMode = mode;
    OnSetting(Setting::StretchMode, static_cast<uint32_t>(mode));
    return previous;
}

void DeviceContext::FixedExtents(int mode)
{
    SIZE units{};
    switch (mode) {
    case MM_LOMETRIC: units = {m_caps.horzSize * 10, m_caps.vertSize * 10}; break;
    case MM_ISOTROPIC: units = {m_caps.horzSize * 10, m_caps.vertSize * 10}; break;
    case MM_HIMETRIC: units = {m_caps.horzSize * 100, m_caps.vertSize * 100}; break;
    case MM_LOENGLISH: units = {MulDiv(m_caps.horzSize, 1000, 254), MulDiv(m_caps.vertSize, 1000, 254)}; break;
    case MM_HIENGLISH: units = {MulDiv(m_caps.horzSize, 10000, 254), MulDiv(m_caps.vertSize, 10000, 254)}; break;
    case MM_TWIPS: units = {MulDiv(m_caps.horzSize, 14400, 254), MulDiv(m_caps.vertSize, 14400, 254)}; break;
    default: m_state.windowExt = m_state.viewportExt = {1, 1}; return;
    }
    m_state.windowExt = units;
    // Metric and English modes count y upwards; an isotropic mode starts that way too.
    m_state.viewportExt = {m_caps.horzRes, -m_caps.vertRes};
}

int DeviceContext::SetMapMode(int mode)
{
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    const int previous = m_state.mapMode;
    m_state.mapMode = mode;
    if (mode != MM_ANISOTROPIC)
        FixedExtents(mode);
    OnSetting(Setting::MapMode, static_cast<uint32_t>(mode));
    return previous;
}

bool DeviceContext::SetWindowOrgEx(int32_t x, int32_t y, POINT* previous)
{
    if (previous)
        *previous = m_state.windowOrg;
    m_state.windowOrg = {x, y};
    OnMapping(Mapping::WindowOrg, x, y);
    return true;
}

bool DeviceContext::SetViewportOrgEx(int32_t x, int32_t y, POINT* previous)
{
    if (previous)
        *previous = m_state.viewportOrg;
    m_state.viewportOrg = {x, y};
    OnMapping(Mapping::ViewportOrg, x, y);
    return true;
}

bool DeviceContext::SetWindowExtEx(int32_t cx, int32_t cy, SIZE* previous)
{
    if (previous)
        *previous = m_state.windowExt;
    if (m_state.mapMode != MM_ISOTROPIC && m_state.mapMode != MM_ANISOTROPIC)
        return true; // fixed modes keep their extents, as on Windows
    if (cx == 0 || cy == 0)
        return false;
    m_state.windowExt = {cx, cy};
    OnMapping(Mapping::WindowExt, cx, cy);
    return true;
}

bool DeviceContext::SetViewportExtEx(int32_t cx, int32_t cy, SIZE* previous)
{
    if (previous)
        *previous = m_state.viewportExt;
    if (m_state.mapMode != MM_ISOTROPIC && m_state.mapMode != MM_ANISOTROPIC)
        return true;
    if (cx == 0 || cy == 0)
        return false;
    if (m_state.mapMode == MM_ISOTROPIC) {
        // One logical unit is as long both ways: the larger scale is brought down to the smaller.
        const SIZE w = m_state.windowExt;
        const double sx = std::abs(double(cx) / w.cx), sy = std::abs(double(cy) / w.cy);
        if (sx > sy)
            cx = static_cast<int32_t>((cx < 0 ? -1 : 1) * sy * std::abs(w.cx));
        else if (sy > sx)
            cy = static_cast<int32_t>((cy < 0 ? -1 : 1) * sx * std::abs(w.cy));
    }
    m_state.viewportExt = {cx, cy};
    OnMapping(Mapping::ViewportExt, cx, cy);
    return true;
}

bool DeviceContext::LPtoDP(POINT* points, int count) const
{
    const State& s = m_state;
    if (!points || count < 0 || s.windowExt.cx == 0 || s.windowExt.cy == 0)
        return false;
    for (int i = 0; i < count; ++i) {
        POINT& p = points[i];
        p.x = MulDiv(p.x - s.windowOrg.x, s.viewportExt.cx, s.windowExt.cx) + s.viewportOrg.x;
        p.y = MulDiv(p.y - s.windowOrg.y, s.viewportExt.cy, s.windowExt.cy) + s.viewportOrg.y;
    }
    return true;
}

bool DeviceContext::DPtoLP(POINT* points, int count) const
{
    const State& s = m_state;
    if (!points || count < 0 || s.viewportExt.cx == 0 || s.viewportExt.cy == 0)
        return false;
    for (int i = 0; i < count; ++i) {
        POINT& p = points[i];
        p.x = MulDiv(p.x - s.viewportOrg.x, s.windowExt.cx, s.viewportExt.cx) + s.windowOrg.x;
        p.y = MulDiv(p.y - s.viewportOrg.y, s.windowExt.cy, s.viewportExt.cy) + s.windowOrg.y;
    }
    return true;
}

bool DeviceContext::GetWindowOrgEx(POINT* origin) const
{
    if (origin)
        *origin = m_state.windowOrg;
    return origin != nullptr;
}

bool DeviceContext::GetWindowExtEx(SIZE* extent) const
{
    if (extent)
        *extent = m_state.windowExt;
    return extent != nullptr;
}

bool DeviceContext::GetViewportOrgEx(POINT* origin) const
{
    if (origin)
        *origin = m_state.viewportOrg;
    return origin != nullptr;
}

bool DeviceContext::GetViewportExtEx(SIZE* extent) const
{
    if (extent)
        *extent = m_state.viewportExt;
    return extent != nullptr;
}

bool DeviceContext::DeviceClip(RECT* clip) const
{
    if (m_state.clipped && clip)
        *clip = m_state.clip;
    return m_state.clipped;
}

int DeviceContext::IntersectClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    POINT corners[2] = {{left, top}, {right, bottom}};
    LPtoDP(corners, 2);
    RECT r{std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
           std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y)};
    if (m_state.clipped) {
        r.left = std::max(r.left, m_state.clip.left);
        r.top = std::max(r.top, m_state.clip.top);
        r.right = std::min(r.right, m_state.clip.right);
        r.bottom = std::min(r.bottom, m_state.clip.bottom);
    }
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    m_state.clipped = true;
    m_state.clip = r;
    OnIntersectClip({left, top, right, bottom});
    return r.left == r.right || r.top == r.bottom ? NULLREGION : SIMPLEREGION;
}

int DeviceContext::GetClipBox(RECT* box) const
{
    if (!box)
        return ERROR;
    const RECT device = m_state.clipped ? m_state.clip : RECT{0, 0, m_caps.horzRes, m_caps.vertRes};
    POINT corners[2] = {{device.left, device.top}, {device.right, device.bottom}};
    DPtoLP(corners, 2);
    *box = {std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
            std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y)};
    return box->left == box->right || box->top == box->bottom ? NULLREGION : SIMPLEREGION;
}

RECT DeviceContext::DeviceBounds(const POINT* points, int count, bool withPen) const
{
    RECT r{0, 0, -1, -1};
    for (int i = 0; i < count; ++i) {
        POINT p = points[i];
        LPtoDP(&p, 1);
        if (i == 0) {
            r = {p.x, p.y, p.x, p.y};
        } else {
            r.left = std::min(r.left, p.x);
            r.top = std::min(r.top, p.y);
            r.right = std::max(r.right, p.x);
            r.bottom = std::max(r.bottom, p.y);
        }
    }
    const LOGPEN& pen = m_pen->pen;
    if (withPen && count > 0 && (pen.lopnStyle & PS_STYLE_MASK) != PS_NULL) {
        const int32_t width = std::abs(MulDiv(pen.lopnWidth.x, m_state.viewportExt.cx, m_state.windowExt.cx));
        const int32_t half = width > 1 ? width / 2 : 0;
        r.left -= half;
        r.top -= half;
        r.right += half;
        r.bottom += half;
    }
    return r;
}

bool DeviceContext::MoveToEx(int32_t x, int32_t y, POINT* previous)
{
    if (previous)
        *previous = m_state.position;
    m_state.position = {x, y};
    OnMoveTo({x, y});
    return true;
}

bool DeviceContext::LineTo(int32_t x, int32_t y)
{
    if (!CanDraw())
        return false;
    const POINT points[2] = {m_state.position, {x, y}};
    m_state.position = {x, y};
    OnLineTo({x, y}, DeviceBounds(points, 2, true));
    return true;
}

namespace {
// A shape covers its box up to, not including, the right and bottom edges.
RECT ShapeBounds(RECT r)
{
    if (r.right > r.left)
        --r.right;
    if (r.bottom > r.top)
        --r.bottom;
    return r;
}
} // namespace

bool DeviceContext::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (!CanDraw())
        return false;
    const POINT points[2] = {{left, top}, {right, bottom}};
    OnShape(Shape::Rectangle, {left, top, right, bottom}, {0, 0}, ShapeBounds(DeviceBounds(points, 2, true)));
    return true;
}

bool DeviceContext::RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width, int32_t height)
{
    if (!CanDraw())
        return false;
    const POINT points[2] = {{left, top}, {right, bottom}};
    OnShape(Shape::RoundRect, {left, top, right, bottom}, {width, height}, ShapeBounds(DeviceBounds(points, 2, true)));
    return true;
}

bool DeviceContext::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (!CanDraw())
        return false;
    const POINT points[2] = {{left, top}, {right, bottom}};
    OnShape(Shape::Ellipse, {left, top, right, bottom}, {0, 0}, ShapeBounds(DeviceBounds(points, 2, true)));
    return true;
}

bool DeviceContext::Polyline(const POINT* points, int count)
{
    if (!CanDraw() || !points || count < 2)
        return false;
    OnPoly(false, points, count, DeviceBounds(points, count, true));
    return true;
}

bool DeviceContext::Polygon(const POINT* points, int count)
{
    if (!CanDraw() || !points || count < 2)
        return false;
    OnPoly(true, points, count, DeviceBounds(points, count, true));
    return true;
}

bool DeviceContext::ExtTextOutA(int32_t x, int32_t y, uint32_t options, const RECT* rect, std::string_view text,
                                const int32_t* advances)
{
    return DrawText(x, y, options, rect, text, {}, text.size(), advances);
}

bool DeviceContext::ExtTextOutW(int32_t x, int32_t y, uint32_t options, const RECT* rect, std::u16string_view text,
                                const int32_t* advances)
{
    return DrawText(x, y, options, rect, {}, text, text.size(), advances);
}

bool DeviceContext::DrawText(int32_t x, int32_t y, uint32_t options, const RECT* rect, std::string_view ansi,
                             std::u16string_view wide, std::size_t count, const int32_t* advances)
{
    if (!CanDraw())
        return false;
    const auto font = FontService::Instance().Realize(m_font->font);
    // Without advances each character takes the font's own, and those are what the device
    // records, so that every later rendering places the characters where they were measured.
    std::vector<int32_t> measured;
    if (!advances) {
        measured.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            if (!ansi.empty()) {
                measured[i] = font->Advance(static_cast<unsigned char>(ansi[i]));
            } else {
                const int byte = win::FromUnicode(wide[i], win::kCodePageAnsi);
                measured[i] = font->Advance(static_cast<unsigned char>(byte >= 0 ? byte : font->Metrics().tmDefaultChar));
            }
        }
        advances = measured.data();
    }
    int64_t width = 0;
    for (std::size_t i = 0; i < count; ++i)
        width += advances[i];
    const int32_t w = static_cast<int32_t>(std::clamp<int64_t>(width, -(1 << 30), 1 << 30));
    const uint32_t align = m_state.textAlign;
    const bool updateCp = (align & TA_UPDATECP) != 0;
    POINT reference = updateCp ? m_state.position : POINT{x, y};
    const TEXTMETRICA& tm = font->Metrics();
    // The text's box about its reference point, along the baseline, then turned with the
    // baseline by the font's escapement (counter-clockwise, y growing downwards).
    double left = 0, top = 0;
    if ((align & TA_CENTER) == TA_CENTER)
        left = -(w / 2);
    else if ((align & TA_CENTER) == TA_RIGHT)
        left = -w;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top = -tm.tmAscent;
    else if ((align & TA_BASELINE) == TA_BOTTOM)
        top = -tm.tmHeight;
    const double corners[4][2] = {{left, top}, {left + w, top}, {left + w, top + tm.tmHeight}, {left, top + tm.tmHeight}};
    const double angle = font->Escapement() * 3.14159265358979323846 / 1800;
    const double c = std::cos(angle), s = std::sin(angle);
    POINT box[4];
    for (int i = 0; i < 4; ++i) {
        const double px = corners[i][0] * c + corners[i][1] * s;
        const double py = -corners[i][0] * s + corners[i][1] * c;
        const auto at = [](int32_t origin, double offset) {
            return static_cast<int32_t>(std::clamp(origin + std::round(offset), double{INT32_MIN}, double{INT32_MAX}));
        };
        box[i] = {at(reference.x, px), at(reference.y, py)};
    }
    RECT bounds = ShapeBounds(DeviceBounds(box, 4, false));
    if ((options & ETO_CLIPPED) && rect) {
        // A clipped text covers no more than its rectangle.
        const POINT clip[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
        const RECT limit = ShapeBounds(DeviceBounds(clip, 2, false));
        bounds = {std::max(bounds.left, limit.left), std::max(bounds.top, limit.top),
                  std::min(bounds.right, limit.right), std::min(bounds.bottom, limit.bottom)};
    }
    TextRun run{reference, options, rect, ansi, wide, advances, bounds};
    if (updateCp && (align & TA_CENTER) == TA_LEFT)
        m_state.position.x += w;
    OnText(run);
    return true;
}

int DeviceContext::StretchDIBits(int32_t xDest, int32_t yDest, int32_t wDest, int32_t hDest, int32_t xSrc, int32_t ySrc,
                                 int32_t wSrc, int32_t hSrc, const void* dib, std::size_t size, uint32_t usage, uint32_t rop)
{
    DibBlit blit{true, xDest, yDest, wDest, hDest, xSrc, ySrc, wSrc, hSrc, 0, 0, nullptr, 0, nullptr, 0, usage, rop, {}};
    return Blit(blit, dib, size);
}

int DeviceContext::SetDIBitsToDevice(int32_t xDest, int32_t yDest, int32_t w, int32_t h, int32_t xSrc, int32_t ySrc,
                                     uint32_t startScan, uint32_t lines, const void* dib, std::size_t size, uint32_t usage)
{
    DibBlit blit{false, xDest, yDest, w, h, xSrc, ySrc, w, h, startScan, lines, nullptr, 0, nullptr, 0, usage, SRCCOPY, {}};
    return Blit(blit, dib, size);
}

int DeviceContext::Blit(DibBlit& blit, const void* dib, std::size_t size)
{
    if (!CanDraw() || !dib || size < sizeof(uint32_t))
        return 0;
    const auto* bytes = static_cast<const uint8_t*>(dib);
    uint32_t headerSize;
    std::memcpy(&headerSize, bytes, sizeof headerSize);
    BITMAPINFOHEADER info{};
    std::size_t tableSize = 0;
    if (headerSize == sizeof(BITMAPCOREHEADER) && size >= headerSize) {
        // Metafile readers expect an info header: the core header and its 3-byte colours are
        // widened into one.
        BITMAPCOREHEADER core;
        std::memcpy(&core, bytes, sizeof core);
        const uint32_t colours = core.bcBitCount <= 8 ? 1u << core.bcBitCount : 0;
        if (size < sizeof core + std::size_t{colours} * 3)
            return 0;
        info = {sizeof info, core.bcWidth, core.bcHeight, 1, core.bcBitCount, BI_RGB, 0, 0, 0, colours, 0};
        m_dibHeader.resize(sizeof info + std::size_t{colours} * 4);
        std::memcpy(m_dibHeader.data(), &info, sizeof info);
        for (uint32_t i = 0; i < colours; ++i) {
            const uint8_t* c = bytes + sizeof core + i * 3;
            const uint8_t quad[4] = {c[0], c[1], c[2], 0};
            std::memcpy(m_dibHeader.data() + sizeof info + i * 4, quad, 4);
        }
        blit.header = m_dibHeader.data();
        blit.headerSize = m_dibHeader.size();
        blit.bits = bytes + sizeof core + std::size_t{colours} * 3;
    } else if (headerSize >= sizeof(BITMAPINFOHEADER) && headerSize <= 124 && size >= headerSize) {
        std::memcpy(&info, bytes, sizeof info);
        const uint32_t colours = info.biClrUsed != 0 ? info.biClrUsed : info.biBitCount <= 8 ? 1u << info.biBitCount : 0;
        if (colours > 256 && info.biBitCount <= 8)
            return 0;
        tableSize = std::size_t{colours} * (blit.usage == DIB_PAL_COLORS ? 2 : 4);
        if (info.biCompression == BI_BITFIELDS && headerSize == sizeof info)
            tableSize += 12;
        if (size < headerSize + tableSize)
            return 0;
        blit.header = bytes;
        blit.headerSize = headerSize + tableSize;
        blit.bits = bytes + blit.headerSize;
    } else {
        return 0;
    }
    static constexpr uint16_t depths[] = {1, 4, 8, 16, 24, 32};
    if (info.biWidth <= 0 || info.biHeight == 0 || info.biHeight == INT32_MIN ||
        std::find(std::begin(depths), std::end(depths), info.biBitCount) == std::end(depths))
        return 0;
    const uint64_t rows = blit.stretch ? static_cast<uint64_t>(std::abs(info.biHeight)) : blit.lines;
    uint64_t bitsSize = RowBytes(static_cast<uint64_t>(info.biWidth), info.biBitCount) * rows;
    if (info.biCompression == BI_RLE8 || info.biCompression == BI_RLE4)
        bitsSize = info.biSizeImage;
    else if (info.biCompression != BI_RGB && info.biCompression != BI_BITFIELDS)
        return 0;
    const std::size_t used = static_cast<std::size_t>(blit.bits - bytes);
    if (bitsSize > size - used || (!blit.stretch && blit.lines > static_cast<uint32_t>(std::abs(info.biHeight))))
        return 0;
    blit.bitsSize = static_cast<std::size_t>(bitsSize);
    auto sum = [](int32_t a, int32_t b) { return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX)); };
    const POINT box[2] = {{blit.xDest, blit.yDest}, {sum(blit.xDest, blit.wDest), sum(blit.yDest, blit.hDest)}};
    blit.deviceBounds = ShapeBounds(DeviceBounds(box, 2, false));
    OnDib(blit);
    return static_cast<int>(blit.stretch ? std::min<int64_t>(std::abs(int64_t{blit.hSrc}), INT32_MAX)
                                         : std::min<int64_t>(blit.lines, INT32_MAX));
}

DisplayContext::DisplayContext() : DeviceContext(DisplayCaps()) {}

DeviceCaps DisplayCaps()
{
    const Resolution dpi = DisplayResolution();
    const ScreenSize screen = DisplaySize();
    DeviceCaps caps = DeviceCaps::Display(screen.width, screen.height, dpi.x);
    caps.logPixelsY = dpi.y;
    caps.vertSize = MillimetresOf(screen.height, dpi.y);
    return caps;
}

std::unique_ptr<DeviceContext> CreateICA(std::string_view device)
{
    if (device.size() != 7 || !std::equal(device.begin(), device.end(), "DISPLAY", [](char a, char b) {
            return (a >= 'a' && a <= 'z' ? a - 32 : a) == b;
        }))
        return nullptr;
    return std::make_unique<InformationContext>(DisplayCaps());
}

} // namespace gdi
