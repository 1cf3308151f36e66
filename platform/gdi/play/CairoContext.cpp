#include "platform/gdi/play/CairoContext.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/gdi/DibHeaders.h"
#include "platform/gdi/fonts/FontService.h"
#include "platform/codepages/CodePages.h"

namespace gdi {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t PS_TYPE_MASK = 0x000F0000;

void SetColour(cairo_t* cr, COLORREF c)
{
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// The cairo faces of the font service's files, made once per file and style.
cairo_font_face_t* FaceOf(const Font& font)
{
    static std::mutex lock;
    static std::unordered_map<std::string, cairo_font_face_t*> faces; // kept for the process
    const std::string key = font.File() + '#' + std::to_string(font.FaceIndex()) + (font.SyntheticBold() ? "b" : "") +
                            (font.SyntheticItalic() ? "i" : "");
    std::lock_guard guard(lock);
    if (auto found = faces.find(key); found != faces.end())
        return found->second;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(font.File().c_str()));
    FcPatternAddInteger(pattern, FC_INDEX, font.FaceIndex());
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
    FcPatternDestroy(pattern);
    unsigned int synth = 0;
    if (font.SyntheticBold())
        synth |= CAIRO_FT_SYNTHESIZE_BOLD;
    if (font.SyntheticItalic())
        synth |= CAIRO_FT_SYNTHESIZE_OBLIQUE;
    if (synth)
        cairo_ft_font_face_set_synthesize(face, synth);
    faces.emplace(key, face);
    return face;
}

cairo_font_options_t* TextOptions(bool antialias)
{
    cairo_font_options_t* o = cairo_font_options_create();
    // Glyphs go where the advances put them: no hinting may move or resize them.
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(o, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    return o;
}

// A DIB's pixels as a cairo image, top row first; null when its format is not drawn.
cairo_surface_t* DecodeDib(const uint8_t* header, std::size_t headerSize, const uint8_t* bits, std::size_t bitsSize,
                           uint32_t rows, bool& topDown)
{
    BITMAPINFOHEADER info{};
    if (headerSize < sizeof info)
        return nullptr;
    std::memcpy(&info, header, sizeof info);
    const int32_t width = info.biWidth;
    topDown = info.biHeight < 0;
    const uint16_t depth = info.biBitCount;
    if (width <= 0 || rows == 0 || (info.biCompression != BI_RGB && info.biCompression != BI_BITFIELDS))
        return nullptr;
    const std::size_t stride = (std::size_t(width) * depth + 31) / 32 * 4;
    // A picture of more than 64 million pixels is not decoded: it would take gigabytes.
    if (stride * rows > bitsSize || uint64_t(width) * rows > (uint64_t{1} << 26) || width > 32767 || rows > 32767)
        return nullptr;
    const uint8_t* table = header + info.biSize;
    const std::size_t tableEntries = info.biSize <= headerSize ? (headerSize - info.biSize) / 4 : 0;
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (depth == 32)
        masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    if (info.biCompression == BI_BITFIELDS) {
        if (headerSize < info.biSize + 12 && info.biSize < 52)
            return nullptr;
        std::memcpy(masks, info.biSize >= 52 ? header + 40 : table, 12);
    }
    auto channel = [](uint32_t v, uint32_t mask) -> uint32_t {
        if (mask == 0)
            return 0;
        int shift = 0;
        while (!((mask >> shift) & 1))
            ++shift;
        const uint32_t max = mask >> shift;
        return ((v & mask) >> shift) * 255 / max;
    };
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, static_cast<int>(rows));
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    uint8_t* out = cairo_image_surface_get_data(s);
    const int outStride = cairo_image_surface_get_stride(s);
    for (uint32_t y = 0; y < rows; ++y) {
        const uint8_t* in = bits + stride * (topDown ? y : rows - 1 - y);
        auto* row = reinterpret_cast<uint32_t*>(out + std::size_t(outStride) * y);
        for (int32_t x = 0; x < width; ++x) {
            uint32_t rgb = 0;
            auto indexed = [&](uint32_t index) {
                if (index < tableEntries) {
                    const uint8_t* q = table + index * 4;
                    rgb = uint32_t{q[2]} << 16 | uint32_t{q[1]} << 8 | q[0];
                }
            };
            switch (depth) {
            case 1: indexed((in[x / 8] >> (7 - x % 8)) & 1); break;
            case 4: indexed((in[x / 2] >> (x % 2 ? 0 : 4)) & 15); break;
            case 8: indexed(in[x]); break;
            case 16: {
                const uint32_t v = in[x * 2] | uint32_t{in[x * 2 + 1]} << 8;
                rgb = channel(v, masks[0]) << 16 | channel(v, masks[1]) << 8 | channel(v, masks[2]);
                break;
            }
            case 24: rgb = uint32_t{in[x * 3 + 2]} << 16 | uint32_t{in[x * 3 + 1]} << 8 | in[x * 3]; break;
            case 32: {
                uint32_t v;
                std::memcpy(&v, in + x * 4, 4);
                rgb = channel(v, masks[0]) << 16 | channel(v, masks[1]) << 8 | channel(v, masks[2]);
                break;
            }
            default: break;
            }
            row[x] = rgb;
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

// An 8 × 8 tile of a hatch style.
cairo_pattern_t* HatchPattern(uint32_t hatch, COLORREF colour, bool opaque, COLORREF background)
{
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    uint8_t* data = cairo_image_surface_get_data(tile);
    const int stride = cairo_image_surface_get_stride(tile);
    const uint32_t ink = 0xFF000000u | uint32_t{GetRValue(colour)} << 16 | uint32_t{GetGValue(colour)} << 8 | GetBValue(colour);
    const uint32_t paper = opaque ? 0xFF000000u | uint32_t{GetRValue(background)} << 16 |
                                        uint32_t{GetGValue(background)} << 8 | GetBValue(background)
                                  : 0;
    for (int y = 0; y < 8; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + stride * y);
        for (int x = 0; x < 8; ++x) {
            bool on = false;
            switch (hatch) {
            case 0: on = y == 0; break;                          // horizontal
            case 1: on = x == 0; break;                          // vertical
            case 2: on = x == y; break;                          // falling diagonal
            case 3: on = x == 7 - y; break;                      // rising diagonal
            case 4: on = x == 0 || y == 0; break;                // cross
            case 5: on = x == y || x == 7 - y; break;            // diagonal cross
            default: on = false; break;
            }
            row[x] = on ? ink : paper;
        }
    }
    cairo_surface_mark_dirty(tile);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(tile);
    cairo_surface_destroy(tile);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
    return p;
}

// libpng reports errors by a long jump: nothing here has a destructor to skip.
bool WriteMonoPng(FILE* file, const uint8_t* bits, std::size_t stride, uint32_t width, uint32_t height)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (uint32_t y = 0; y < height; ++y)
        png_write_row(png, bits + stride * y);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

CairoContext::CairoContext(const DeviceCaps& caps, bool antialias)
    : DeviceContext(caps), m_antialias(antialias)
{
}

CairoContext::~CairoContext() = default;

void CairoContext::Attach(cairo_t* cr)
{
    m_cr = cr;
    m_cairoFont = nullptr;
    if (cr) {
        cairo_set_antialias(cr, m_antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
        cairo_font_options_t* options = TextOptions(m_antialias);
        cairo_set_font_options(cr, options);
        cairo_font_options_destroy(options);
    }
}

POINT CairoContext::Device(POINT p) const
{
    LPtoDP(&p, 1);
    return p;
}

void CairoContext::OnMoveTo(POINT) { m_from = GetCurrentPosition(); }

void CairoContext::OnRestoreDC(int) { m_from = GetCurrentPosition(); }

double CairoContext::PenWidth() const
{
    const LOGPEN& pen = CurrentPen().pen;
    SIZE we, ve;
    GetWindowExtEx(&we);
    GetViewportExtEx(&ve);
    const bool cosmetic = CurrentPen().kind == ObjectKind::ExtPen && (pen.lopnStyle & PS_TYPE_MASK) == 0;
    const double w = cosmetic ? 1 : std::abs(double(pen.lopnWidth.x) * ve.cx / we.cx);
    return std::max(1.0, std::round(w));
}

bool CairoContext::UsePen()
{
    const LOGPEN& pen = CurrentPen().pen;
    const uint32_t style = pen.lopnStyle & PS_STYLE_MASK;
    if (style == PS_NULL)
        return false;
    const COLORREF colour = CurrentPen().kind == ObjectKind::ExtPen ? CurrentPen().brush.lbColor : pen.lopnColor;
    SetColour(m_cr, colour);
    const double w = PenWidth();
    cairo_set_line_width(m_cr, w);
    const bool geometric = w > 1;
    cairo_set_line_cap(m_cr, geometric ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(m_cr, geometric ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    // Dashes in device pixels, as a printer draws cosmetic styles; wide pens scale them.
    static const double dash[] = {18, 6}, dot[] = {3, 3}, dashDot[] = {9, 6, 3, 6}, dashDotDot[] = {9, 3, 3, 3, 3, 3};
    const double k = std::max(1.0, w);
    auto set = [&](const double* d, int n) {
        double scaled[6];
        for (int i = 0; i < n; ++i)
            scaled[i] = d[i] * k;
        cairo_set_dash(m_cr, scaled, n, 0);
    };
    switch (style) {
    case PS_DASH: set(dash, 2); break;
    case PS_DOT: set(dot, 2); break;
    case PS_DASHDOT: set(dashDot, 4); break;
    case PS_DASHDOTDOT: set(dashDotDot, 6); break;
    default: cairo_set_dash(m_cr, nullptr, 0, 0); break;
    }
    return true;
}

bool CairoContext::UseBrush()
{
    const LOGBRUSH& b = CurrentBrush().brush;
    if (b.lbStyle == BS_NULL)
        return false;
    if (b.lbStyle == BS_HATCHED) {
        cairo_pattern_t* p = HatchPattern(b.lbHatch, b.lbColor, GetBkMode() == OPAQUE, GetBkColor());
        cairo_set_source(m_cr, p);
        cairo_pattern_destroy(p);
        return true;
    }
    SetColour(m_cr, b.lbColor);
    return true;
}

void CairoContext::BeginClip(bool save)
{
    RECT clip;
    const bool clipped = DeviceClip(&clip);
    // Every drawing sets the source, widths and dashes it uses, so only a clip or a
    // transform needs the state saved.
    m_saved = clipped || save;
    if (m_saved)
        cairo_save(m_cr);
    if (clipped) {
        cairo_rectangle(m_cr, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
        cairo_clip(m_cr);
    }
}

void CairoContext::EndClip()
{
    if (m_saved)
        cairo_restore(m_cr);
    m_saved = false;
}

// The pixels a solid pen of `width` covers from one pixel centre to another, ends included.
void CairoContext::Band(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t width)
{
    const int32_t o = (width - 1) / 2;
    const int32_t l = std::min(x0, x1) - o, t = std::min(y0, y1) - o;
    cairo_rectangle(m_cr, l, t, std::max(x0, x1) - o + width - l, std::max(y0, y1) - o + width - t);
}

void CairoContext::OnLineTo(POINT, const RECT&)
{
    const POINT a = Device(m_from), b = Device(GetCurrentPosition());
    m_from = GetCurrentPosition();
    if (a == b)
        return;
    BeginClip();
    if (UsePen()) {
        const bool solid = (CurrentPen().pen.lopnStyle & PS_STYLE_MASK) == PS_SOLID ||
                           (CurrentPen().pen.lopnStyle & PS_STYLE_MASK) == PS_INSIDEFRAME;
        const int32_t w = static_cast<int32_t>(PenWidth());
        if (solid && (a.x == b.x || a.y == b.y)) {
            // Straight lines cover whole pixels, the last one excluded, as GDI draws them.
            if (a.y == b.y)
                Band(a.x < b.x ? a.x : b.x + 1, a.y, a.x < b.x ? b.x - 1 : a.x, a.y, w);
            else
                Band(a.x, a.y < b.y ? a.y : b.y + 1, a.x, a.y < b.y ? b.y - 1 : a.y, w);
            cairo_fill(m_cr);
        } else {
            const double half = w % 2 ? 0.5 : 0;
            cairo_move_to(m_cr, a.x + half, a.y + half);
            cairo_line_to(m_cr, b.x + half, b.y + half);
            cairo_stroke(m_cr);
        }
    }
    EndClip();
}

void CairoContext::OnShape(Shape shape, const RECT& box, SIZE corner, const RECT&)
{
    POINT p0 = Device({box.left, box.top}), p1 = Device({box.right, box.bottom});
    const int32_t l = std::min(p0.x, p1.x), t = std::min(p0.y, p1.y), r = std::max(p0.x, p1.x), b = std::max(p0.y, p1.y);
    if (r - l < 1 || b - t < 1)
        return;
    BeginClip();
    const int32_t w = static_cast<int32_t>(PenWidth());
    const double half = w % 2 ? 0.5 : 0;
    auto path = [&]() {
        const double x0 = l + half, y0 = t + half, x1 = r - 1 + half, y1 = b - 1 + half;
        if (shape == Shape::Rectangle) {
            cairo_rectangle(m_cr, x0, y0, x1 - x0, y1 - y0);
        } else if (shape == Shape::Ellipse) {
            cairo_save(m_cr);
            cairo_translate(m_cr, (x0 + x1) / 2, (y0 + y1) / 2);
            cairo_scale(m_cr, std::max((x1 - x0) / 2, 0.01), std::max((y1 - y0) / 2, 0.01));
            cairo_arc(m_cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(m_cr);
        } else {
            SIZE we, ve;
            GetWindowExtEx(&we);
            GetViewportExtEx(&ve);
            const double rx = std::min(std::abs(double(corner.cx) * ve.cx / we.cx) / 2, (x1 - x0) / 2);
            const double ry = std::min(std::abs(double(corner.cy) * ve.cy / we.cy) / 2, (y1 - y0) / 2);
            auto arc = [&](double cx, double cy, double from) {
                cairo_save(m_cr);
                cairo_translate(m_cr, cx, cy);
                cairo_scale(m_cr, std::max(rx, 0.01), std::max(ry, 0.01));
                cairo_arc(m_cr, 0, 0, 1, from, from + kPi / 2);
                cairo_restore(m_cr);
            };
            cairo_new_sub_path(m_cr);
            arc(x1 - rx, y0 + ry, -kPi / 2);
            arc(x1 - rx, y1 - ry, 0);
            arc(x0 + rx, y1 - ry, kPi / 2);
            arc(x0 + rx, y0 + ry, kPi);
            cairo_close_path(m_cr);
        }
    };
    if (UseBrush()) {
        if (shape == Shape::Rectangle) {
            cairo_rectangle(m_cr, l, t, r - l, b - t);
        } else {
            path();
        }
        cairo_fill(m_cr);
    }
    if (UsePen()) {
        const uint32_t style = CurrentPen().pen.lopnStyle & PS_STYLE_MASK;
        if (shape == Shape::Rectangle && (style == PS_SOLID || style == PS_INSIDEFRAME)) {
            Band(l, t, r - 1, t, w);
            Band(l, b - 1, r - 1, b - 1, w);
            Band(l, t, l, b - 1, w);
            Band(r - 1, t, r - 1, b - 1, w);
            cairo_fill(m_cr);
        } else {
            path();
            cairo_stroke(m_cr);
        }
    }
    EndClip();
}

void CairoContext::OnPoly(bool closed, const POINT* points, int count, const RECT&)
{
    BeginClip();
    const double half = static_cast<int32_t>(PenWidth()) % 2 ? 0.5 : 0;
    auto path = [&]() {
        for (int i = 0; i < count; ++i) {
            const POINT p = Device(points[i]);
            if (i == 0)
                cairo_move_to(m_cr, p.x + half, p.y + half);
            else
                cairo_line_to(m_cr, p.x + half, p.y + half);
        }
        if (closed)
            cairo_close_path(m_cr);
    };
    if (closed && UseBrush()) {
        path();
        cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(m_cr);
        cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_WINDING);
    }
    if (UsePen()) {
        path();
        cairo_stroke(m_cr);
    }
    EndClip();
}

void CairoContext::OnText(const TextRun& run)
{
    const std::size_t count = run.wide.empty() ? run.ansi.size() : run.wide.size();
    SIZE we, ve;
    GetWindowExtEx(&we);
    GetViewportExtEx(&ve);
    const double sx = double(ve.cx) / we.cx, sy = double(ve.cy) / we.cy;
    LOGFONTA logFont = CurrentFont().font;
    if (sy != 1 && logFont.lfHeight != 0)
        logFont.lfHeight = (logFont.lfHeight < 0 ? -1 : 1) * std::max(1L, std::lround(std::abs(logFont.lfHeight * sy)));
    if (sx != 1 && logFont.lfWidth != 0)
        logFont.lfWidth = std::max(1L, std::lround(std::abs(logFont.lfWidth * sx)));
    const auto font = FontService::Instance().Realize(logFont);
    const TEXTMETRICA& tm = font->Metrics();

    // The characters as bytes of code page 1252, and their places along the baseline.
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i) {
        if (run.wide.empty()) {
            bytes[i] = run.ansi[i];
        } else {
            const int b = win::FromUnicode(run.wide[i], win::kCodePageAnsi);
            bytes[i] = static_cast<char>(b >= 0 ? b : tm.tmDefaultChar);
        }
    }
    std::vector<double> place(count + 1, 0);
    int64_t sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        sum += run.advances ? run.advances[i] : font->Advance(static_cast<unsigned char>(bytes[i]));
        place[i + 1] = std::lround(double(sum) * sx);
    }
    const double width = place[count];
    const POINT origin = Device(run.reference);
    const uint32_t align = GetTextAlign();
    double along = 0, down = 0; // the baseline's start from the reference, unturned
    if ((align & TA_CENTER) == TA_CENTER)
        along = -std::trunc(width / 2);
    else if ((align & TA_CENTER) == TA_RIGHT)
        along = -width;
    if ((align & TA_BASELINE) == TA_BASELINE)
        down = 0;
    else if ((align & TA_BASELINE) == TA_BOTTOM)
        down = -(tm.tmHeight - tm.tmAscent);
    else
        down = tm.tmAscent;
    const double angle = font->Escapement() * kPi / 1800;
    const double c = std::cos(angle), s = -std::sin(angle); // y grows downwards

    // Glyphs beyond what cairo's fixed-point coordinates hold are not drawn.
    const bool drawGlyphs = !font->IsSynthetic() && count != 0 && font->EmSize() * font->XScale() < 16384 &&
                            font->EmSize() < 16384;
    if (drawGlyphs && m_cairoFont != font) {
        // Set outside the saved state, so that a run of texts in one font sets it once.
        cairo_set_font_face(m_cr, FaceOf(*font));
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, font->EmSize() * font->XScale(), font->EmSize());
        cairo_set_font_matrix(m_cr, &m);
        m_cairoFont = font;
    }
    BeginClip(angle != 0 || (run.rect && (run.options & ETO_CLIPPED)));
    if (run.rect && (run.options & ETO_CLIPPED)) {
        const POINT a = Device({run.rect->left, run.rect->top}), b = Device({run.rect->right, run.rect->bottom});
        cairo_rectangle(m_cr, std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
        cairo_clip(m_cr);
    }
    if (run.rect && (run.options & ETO_OPAQUE)) {
        const POINT a = Device({run.rect->left, run.rect->top}), b = Device({run.rect->right, run.rect->bottom});
        SetColour(m_cr, GetBkColor());
        cairo_rectangle(m_cr, std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
        cairo_fill(m_cr);
    }
    // The baseline's start; a turned baseline turns the drawing about it.
    double x0 = origin.x + along, y0 = origin.y + down;
    if (angle != 0) {
        cairo_translate(m_cr, origin.x, origin.y);
        cairo_rotate(m_cr, std::atan2(s, c));
        cairo_translate(m_cr, along, down);
        x0 = y0 = 0;
    }
    if (GetBkMode() == OPAQUE && !(run.options & ETO_OPAQUE) && count != 0) {
        SetColour(m_cr, GetBkColor());
        cairo_rectangle(m_cr, x0, y0 - tm.tmAscent, width, tm.tmHeight);
        cairo_fill(m_cr);
    }
    SetColour(m_cr, GetTextColor());
    if (drawGlyphs) {
        std::vector<cairo_glyph_t> glyphs(count);
        for (std::size_t i = 0; i < count; ++i)
            glyphs[i] = {font->Glyph(static_cast<unsigned char>(bytes[i])), x0 + place[i], y0};
        // Viewers find the characters through the embedded font's own character map.
        cairo_show_glyphs(m_cr, glyphs.data(), static_cast<int>(count));
    }
    if (logFont.lfUnderline) {
        cairo_rectangle(m_cr, x0, y0 + font->UnderlineOffset(), width, font->UnderlineThickness());
        cairo_fill(m_cr);
    }
    if (logFont.lfStrikeOut) {
        cairo_rectangle(m_cr, x0, y0 - font->StrikeoutOffset(), width, font->StrikeoutThickness());
        cairo_fill(m_cr);
    }
    EndClip();
    m_from = GetCurrentPosition();
}

void CairoContext::OnDib(const DibBlit& blit)
{
    BITMAPINFOHEADER info{};
    std::memcpy(&info, blit.header, std::min(sizeof info, blit.headerSize));
    const uint32_t height = static_cast<uint32_t>(std::abs(info.biHeight));
    bool topDown = false;
    const uint32_t rows = blit.stretch ? height : blit.lines;
    cairo_surface_t* image = DecodeDib(blit.header, blit.headerSize, blit.bits, blit.bitsSize, rows, topDown);
    if (!image)
        return;
    BeginClip(true);
    auto sum = [](int32_t p, int32_t q) { return static_cast<int32_t>(std::clamp<int64_t>(int64_t{p} + q, INT32_MIN, INT32_MAX)); };
    const POINT a = Device({blit.xDest, blit.yDest}), b = Device({sum(blit.xDest, blit.wDest), sum(blit.yDest, blit.hDest)});
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
    cairo_pattern_set_filter(pattern, GetStretchBltMode() == HALFTONE && m_antialias ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    if (blit.stretch) {
        // The source's origin is its bottom-left corner in a bottom-up DIB.
        const double top = topDown ? blit.ySrc : double(height) - blit.ySrc - double(blit.hSrc);
        if (blit.wSrc != 0 && blit.hSrc != 0 && a.x != b.x && a.y != b.y) {
            const double w = double(b.x) - a.x, h = double(b.y) - a.y;
            cairo_rectangle(m_cr, std::min(a.x, b.x), std::min(a.y, b.y), std::abs(w), std::abs(h));
            cairo_clip(m_cr);
            cairo_translate(m_cr, a.x, a.y);
            cairo_scale(m_cr, w / blit.wSrc, h / blit.hSrc);
            cairo_translate(m_cr, -double(blit.xSrc), -top);
            cairo_set_source(m_cr, pattern);
            cairo_paint(m_cr);
        }
    } else {
        // The band holds rows startScan.. from the bottom; the source's y counts from the bottom.
        const double bandTop = topDown ? double(blit.startScan) - blit.ySrc
                                       : double(blit.ySrc) + blit.hDest - blit.startScan - blit.lines;
        cairo_rectangle(m_cr, a.x, a.y, blit.wDest, blit.hDest);
        cairo_clip(m_cr);
        cairo_translate(m_cr, double(a.x) - blit.xSrc, a.y + bandTop);
        cairo_set_source(m_cr, pattern);
        cairo_paint(m_cr);
    }
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(image);
    EndClip();
}

// The image.

ImageContext::ImageContext(int32_t width, int32_t height, int32_t dpi, Depth depth)
    : CairoContext([&] {
          DeviceCaps caps = DeviceCaps::Display(width, height, dpi);
          caps.technology = DT_RASPRINTER;
          caps.bitsPixel = depth == Depth::Mono1 ? 1 : 32;
          return caps;
      }(), depth == Depth::Colour32),
      m_depth(depth),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(width, 1), std::max(height, 1)))
{
    cairo_t* cr = cairo_create(m_surface);
    Attach(cr);
    Clear();
}

ImageContext::~ImageContext()
{
    cairo_destroy(Cairo());
    cairo_surface_destroy(m_surface);
}

void ImageContext::Clear()
{
    cairo_t* cr = Cairo();
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_restore(cr);
}

COLORREF ImageContext::GetPixel(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return CLR_INVALID;
    cairo_surface_flush(m_surface);
    const uint8_t* data = cairo_image_surface_get_data(m_surface);
    uint32_t v;
    std::memcpy(&v, data + std::size_t(cairo_image_surface_get_stride(m_surface)) * y + std::size_t(x) * 4, 4);
    const uint8_t r = static_cast<uint8_t>(v >> 16), g = static_cast<uint8_t>(v >> 8), b = static_cast<uint8_t>(v);
    if (m_depth == Depth::Mono1)
        return (r * 30 + g * 59 + b * 11) / 100 < 128 ? RGB(0, 0, 0) : RGB(255, 255, 255);
    return RGB(r, g, b);
}

bool ImageContext::WritePng(const std::string& path) const
{
    cairo_surface_flush(m_surface);
    if (m_depth == Depth::Colour32)
        return cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    // One bit a pixel, 0 where the pixel is dark, as greyscale PNG has it.
    const std::size_t stride = (static_cast<std::size_t>(Width()) + 7) / 8;
    std::vector<uint8_t> bits(stride * static_cast<std::size_t>(Height()), 0);
    for (int32_t y = 0; y < Height(); ++y)
        for (int32_t x = 0; x < Width(); ++x)
            if (GetPixel(x, y) != RGB(0, 0, 0))
                bits[stride * static_cast<std::size_t>(y) + static_cast<std::size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = WriteMonoPng(file, bits.data(), stride, static_cast<uint32_t>(Width()), static_cast<uint32_t>(Height()));
    return std::fclose(file) == 0 && ok;
}

// The PDF document.

namespace {

double PageExtent(int32_t physical, int32_t printable, int32_t dpi)
{
    return (physical > 0 ? physical : printable) * 72.0 / (dpi > 0 ? dpi : 72);
}

} // namespace

struct PdfSink {
    static cairo_status_t Write(void* self, const unsigned char* data, unsigned int length)
    {
        auto* me = static_cast<PdfContext*>(self);
        me->m_bytes.insert(me->m_bytes.end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    }
};

PdfContext::PdfContext(const DeviceCaps& caps, std::string path)
    : CairoContext(caps, true), m_path(std::move(path))
{
    const double w = PageExtent(caps.physicalWidth, caps.horzRes, caps.logPixelsX);
    const double h = PageExtent(caps.physicalHeight, caps.vertRes, caps.logPixelsY);
    m_surface = m_path.empty() ? cairo_pdf_surface_create_for_stream(&PdfSink::Write, this, w, h)
                               : cairo_pdf_surface_create(m_path.c_str(), w, h);
    m_document = cairo_create(m_surface);
}

PdfContext::~PdfContext()
{
    Close();
    cairo_destroy(m_document);
    cairo_surface_destroy(m_surface);
}


bool PdfContext::StartPage()
{
    if (m_closed || m_inPage || cairo_status(m_document) != CAIRO_STATUS_SUCCESS)
        return false;
    const DeviceCaps& caps = Caps();
    cairo_identity_matrix(m_document);
    cairo_scale(m_document, 72.0 / std::max(caps.logPixelsX, 1), 72.0 / std::max(caps.logPixelsY, 1));
    // Device units count from the printable area's corner.
    cairo_translate(m_document, caps.physicalOffsetX, caps.physicalOffsetY);
    m_inPage = true;
    Attach(m_document);
    return true;
}

bool PdfContext::EndPage()
{
    if (!m_inPage)
        return false;
    cairo_show_page(m_document);
    Attach(nullptr);
    m_inPage = false;
    ++m_pages;
    return cairo_status(m_document) == CAIRO_STATUS_SUCCESS;
}

bool PdfContext::Close()
{
    if (m_closed)
        return false;
    if (m_inPage)
        EndPage();
    m_closed = true;
    cairo_surface_finish(m_surface);
    return cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS;
}

} // namespace gdi
