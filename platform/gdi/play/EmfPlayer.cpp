#include "platform/gdi/play/EmfPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

#include "platform/gdi/EmfReader.h"
#include "platform/gdi/EmfRecords.h"
#include "platform/gdi/play/Affine.h"
#include "platform/codepages/CodePages.h"

namespace gdi {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t MWT_IDENTITY = 1, MWT_LEFTMULTIPLY = 2, MWT_RIGHTMULTIPLY = 3, MWT_SET = 4;
constexpr uint32_t PS_TYPE_MASK = 0x000F0000;

int32_t Round(double v)
{
    // Within a quarter of the range, so that sums and differences of two stay in it.
    return static_cast<int32_t>(std::clamp(std::lround(v), -(1L << 29), 1L << 29));
}

// The picture's side of the play: its mapping and its objects.
struct PictureState {
    int mapMode = MM_TEXT;
    POINT windowOrg{0, 0}, viewportOrg{0, 0};
    SIZE windowExt{1, 1}, viewportExt{1, 1};
    Affine world;
    int32_t pen = -1, brush = -1, font = -1; // handle-table slots selected, -1: a stock object
};

struct TableEntry {
    uint64_t id = 0; // 0: free
    GdiObject object;
};

class Player {
public:
    Player(DeviceContext& dc, const ENHMETAHEADER& header, const RECT& rect) : m_dc(dc), m_header(header)
    {
        // Frame (hundredths of a millimetre) to the reference device, to the target
        // rectangle, to the target's device units.
        const double mmX = header.szlMillimeters.cx > 0 ? header.szlMillimeters.cx : 1;
        const double mmY = header.szlMillimeters.cy > 0 ? header.szlMillimeters.cy : 1;
        const double pxPerHmmX = header.szlDevice.cx / (mmX * 100.0), pxPerHmmY = header.szlDevice.cy / (mmY * 100.0);
        const RECT& f = header.rclFrame;
        const double fx = f.left * pxPerHmmX, fy = f.top * pxPerHmmY;
        double fw = (double(f.right) - f.left) * pxPerHmmX, fh = (double(f.bottom) - f.top) * pxPerHmmY;
        if (std::abs(fw) < 1e-9)
            fw = 1;
        if (std::abs(fh) < 1e-9)
            fh = 1;
        const double sx = (double(rect.right) - rect.left) / fw, sy = (double(rect.bottom) - rect.top) / fh;
        const Affine toRect = Affine::Scale(sx, sy, rect.left - fx * sx, rect.top - fy * sy);
        POINT wo, vo;
        SIZE we, ve;
        dc.GetWindowOrgEx(&wo);
        dc.GetViewportOrgEx(&vo);
        dc.GetWindowExtEx(&we);
        dc.GetViewportExtEx(&ve);
        const double tx = double(ve.cx) / we.cx, ty = double(ve.cy) / we.cy;
        const Affine toDevice = Affine::Scale(tx, ty, vo.x - wo.x * tx, vo.y - wo.y * ty);
        m_frame = toRect.Then(toDevice);
        m_table.resize(std::max<uint32_t>(header.nHandles, 1));
        Remap();
    }

    ~Player()
    {
        for (const auto& [key, handle] : m_realised)
            DeleteObject(handle);
    }

    void Begin()
    {
        m_baseDepth = m_dc.SaveDC();
        // The target is drawn in its device units.
        m_dc.SetMapMode(MM_TEXT);
        m_dc.SetWindowOrgEx(0, 0);
        m_dc.SetViewportOrgEx(0, 0);
        m_dc.SelectObject(GetStockObject(BLACK_PEN));
        m_dc.SelectObject(GetStockObject(WHITE_BRUSH));
        m_dc.SelectObject(GetStockObject(SYSTEM_FONT));
        m_dc.SetTextAlign(TA_LEFT | TA_TOP | TA_NOUPDATECP);
        m_dc.SetBkMode(OPAQUE);
        m_dc.SetBkColor(RGB(255, 255, 255));
        m_dc.SetTextColor(RGB(0, 0, 0));
        m_dc.SetStretchBltMode(BLACKONWHITE);
    }

    void End()
    {
        if (m_baseDepth > 0)
            m_dc.RestoreDC(m_baseDepth);
    }

    void Play(const EmfRecord& r);

private:
    POINT Map(double x, double y) const { return {Round(m_all.X(x, y)), Round(m_all.Y(x, y))}; }
    POINT MapAt(const EmfRecord& r, std::size_t offset) const
    {
        return Map(r.At<int32_t>(offset), r.At<int32_t>(offset + 4));
    }
    RECT MapBox(double l, double t, double rr, double b) const;
    void Remap();
    void FixedExtents();
    void Realise();
    HGDIOBJ RealiseEntry(int32_t slot, ObjectKind kind);
    void Shape(const EmfRecord& r);
    std::vector<POINT> Points(const EmfRecord& r, std::size_t at, uint32_t n, bool small) const;
    void Figure(const std::vector<POINT>& points, bool closed);
    void Poly(const EmfRecord& r, bool small, bool closed, bool to);
    void PolyPoly(const EmfRecord& r, bool small, bool closed);
    void Bezier(const EmfRecord& r, bool small, bool to);
    void Text(const EmfRecord& r, bool wide);
    void StretchDib(const EmfRecord& r);
    void SetDibits(const EmfRecord& r);
    void CreateObject(uint32_t slot, const GdiObject& object);
    void Select(uint32_t index);

    DeviceContext& m_dc;
    ENHMETAHEADER m_header;
    Affine m_frame; // reference device to target device
    Affine m_all;   // picture logical to target device
    PictureState m_state;
    std::vector<PictureState> m_saved;
    std::vector<TableEntry> m_table;
    uint64_t m_nextId = 1;
    std::map<std::tuple<uint64_t, int32_t, int32_t>, HGDIOBJ> m_realised;
    int m_baseDepth = 0;
};

void Player::FixedExtents()
{
    const SIZE mm = m_header.szlMillimeters, dev = m_header.szlDevice;
    SIZE units{};
    switch (m_state.mapMode) {
    case MM_LOMETRIC: case MM_ISOTROPIC: units = {mm.cx * 10, mm.cy * 10}; break;
    case MM_HIMETRIC: units = {mm.cx * 100, mm.cy * 100}; break;
    case MM_LOENGLISH: units = {Round(mm.cx * 100 / 25.4), Round(mm.cy * 100 / 25.4)}; break;
    case MM_HIENGLISH: units = {Round(mm.cx * 1000 / 25.4), Round(mm.cy * 1000 / 25.4)}; break;
    case MM_TWIPS: units = {Round(mm.cx * 1440 / 25.4), Round(mm.cy * 1440 / 25.4)}; break;
    default: m_state.windowExt = m_state.viewportExt = {1, 1}; return;
    }
    m_state.windowExt = {std::max(units.cx, 1), std::max(units.cy, 1)};
    m_state.viewportExt = {std::max(dev.cx, 1), -std::max(dev.cy, 1)};
}

void Player::Remap()
{
    const PictureState& s = m_state;
    double sx = 1, sy = 1;
    if (s.mapMode != MM_TEXT && s.windowExt.cx != 0 && s.windowExt.cy != 0) {
        sx = double(s.viewportExt.cx) / s.windowExt.cx;
        sy = double(s.viewportExt.cy) / s.windowExt.cy;
        if (s.mapMode == MM_ISOTROPIC) {
            // One logical unit is as long both ways: the smaller scale wins.
            const double m = std::min(std::abs(sx), std::abs(sy));
            sx = sx < 0 ? -m : m;
            sy = sy < 0 ? -m : m;
        }
    }
    const Affine page = Affine::Scale(sx, sy, s.viewportOrg.x - double(s.windowOrg.x) * sx, s.viewportOrg.y - double(s.windowOrg.y) * sy);
    m_all = s.world.Then(page).Then(m_frame);
}

RECT Player::MapBox(double l, double t, double rr, double b) const
{
    const POINT p[4] = {Map(l, t), Map(rr, t), Map(rr, b), Map(l, b)};
    RECT box{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const POINT& q : p) {
        box.left = std::min(box.left, q.x);
        box.top = std::min(box.top, q.y);
        box.right = std::max(box.right, q.x);
        box.bottom = std::max(box.bottom, q.y);
    }
    return box;
}

void Player::CreateObject(uint32_t slot, const GdiObject& object)
{
    if (slot == 0 || slot >= m_table.size())
        return;
    m_table[slot] = {m_nextId++, object};
}

HGDIOBJ Player::RealiseEntry(int32_t slot, ObjectKind kind)
{
    if (slot < 0 || static_cast<std::size_t>(slot) >= m_table.size() || m_table[static_cast<std::size_t>(slot)].id == 0)
        return kNullObject;
    const TableEntry& e = m_table[static_cast<std::size_t>(slot)];
    const GdiObject& o = e.object;
    // Sizes follow the transform at the time of drawing, as GDI realises them.
    int32_t a = 0, b = 0;
    if (kind == ObjectKind::Pen) {
        const bool cosmetic = o.kind == ObjectKind::ExtPen ? (o.pen.lopnStyle & PS_TYPE_MASK) == 0 : false;
        const int32_t w = o.pen.lopnWidth.x;
        a = cosmetic || w == 0 ? w : std::max(1, Round(w * (m_all.ScaleX() + m_all.ScaleY()) / 2));
    } else if (kind == ObjectKind::Font) {
        const int32_t h = o.font.lfHeight, w = o.font.lfWidth;
        // No device draws a font of more than 32767 units; a larger one is one of that size.
        a = h == 0 ? 0 : (h < 0 ? -1 : 1) * std::clamp(Round(std::abs(double(h)) * m_all.ScaleY()), 1, 32767);
        b = w == 0 ? 0 : std::clamp(Round(std::abs(double(w)) * m_all.ScaleX()), 1, 32767);
    }
    const auto key = std::make_tuple(e.id, a, b);
    if (auto found = m_realised.find(key); found != m_realised.end())
        return found->second;
    HGDIOBJ h = kNullObject;
    switch (o.kind) {
    case ObjectKind::Pen: {
        LOGPEN p = o.pen;
        p.lopnWidth = {a, 0};
        h = CreatePenIndirect(p);
        break;
    }
    case ObjectKind::ExtPen: h = ExtCreatePen(o.pen.lopnStyle, static_cast<uint32_t>(a), o.brush); break;
    case ObjectKind::Brush: h = CreateBrushIndirect(o.brush); break;
    case ObjectKind::Font: {
        LOGFONTA f = o.font;
        f.lfHeight = a;
        f.lfWidth = b;
        // A rotating transform turns the baseline.
        const double angle = std::atan2(-m_all.m12, m_all.m11) * 1800 / kPi;
        f.lfEscapement = Round(f.lfEscapement + angle);
        f.lfOrientation = f.lfEscapement;
        h = CreateFontIndirectA(f);
        break;
    }
    default: break;
    }
    if (h != kNullObject)
        m_realised.emplace(key, h);
    return h;
}

// Selects on the target the forms of the picture's objects that the current transform asks.
void Player::Realise()
{
    auto update = [&](int32_t slot, ObjectKind kind, uint32_t type) {
        if (slot < 0)
            return;
        const HGDIOBJ h = RealiseEntry(slot, kind);
        if (h == kNullObject)
            return;
        if (m_dc.GetCurrentObject(type) != h)
            m_dc.SelectObject(h);
    };
    update(m_state.pen, ObjectKind::Pen, OBJ_PEN);
    update(m_state.brush, ObjectKind::Brush, OBJ_BRUSH);
    update(m_state.font, ObjectKind::Font, OBJ_FONT);
}

void Player::Select(uint32_t index)
{
    if (index & ENHMETA_STOCK_OBJECT) {
        const int stock = static_cast<int>(index & ~ENHMETA_STOCK_OBJECT);
        const HGDIOBJ h = GetStockObject(stock);
        const auto o = LookUpObject(h);
        if (!o)
            return;
        m_dc.SelectObject(h);
        if (o->kind == ObjectKind::Pen)
            m_state.pen = -1;
        else if (o->kind == ObjectKind::Brush)
            m_state.brush = -1;
        else if (o->kind == ObjectKind::Font)
            m_state.font = -1;
        return;
    }
    if (index == 0 || index >= m_table.size() || m_table[index].id == 0)
        return;
    switch (m_table[index].object.kind) {
    case ObjectKind::Pen:
    case ObjectKind::ExtPen: m_state.pen = static_cast<int32_t>(index); break;
    case ObjectKind::Brush: m_state.brush = static_cast<int32_t>(index); break;
    case ObjectKind::Font: m_state.font = static_cast<int32_t>(index); break;
    default: break;
    }
}

void Player::Shape(const EmfRecord& r)
{
    const double l = r.At<int32_t>(8), t = r.At<int32_t>(12), rr = r.At<int32_t>(16), b = r.At<int32_t>(20);
    if (m_all.AxisAligned()) {
        const RECT box = MapBox(l, t, rr, b);
        switch (r.type) {
        case emr::RECTANGLE: m_dc.Rectangle(box.left, box.top, box.right, box.bottom); break;
        case emr::ELLIPSE: m_dc.Ellipse(box.left, box.top, box.right, box.bottom); break;
        default:
            m_dc.RoundRect(box.left, box.top, box.right, box.bottom, Round(std::abs(r.At<int32_t>(24) * m_all.m11)),
                           Round(std::abs(r.At<int32_t>(28) * m_all.m22)));
            break;
        }
        return;
    }
    // Turned or sheared: the outline as a polygon.
    std::vector<POINT> points;
    const double cx = (l + rr) / 2, cy = (t + b) / 2, rx = (rr - l) / 2, ry = (b - t) / 2;
    auto arc = [&](double ox, double oy, double ax, double ay, double from) {
        for (int i = 0; i <= 8; ++i) {
            const double a = (from + i * 90.0 / 8) * kPi / 180;
            points.push_back(Map(ox + ax * std::cos(a), oy - ay * std::sin(a)));
        }
    };
    if (r.type == emr::RECTANGLE) {
        points = {Map(l, t), Map(rr, t), Map(rr, b), Map(l, b)};
    } else if (r.type == emr::ELLIPSE) {
        for (int i = 0; i < 64; ++i)
            points.push_back(Map(cx + rx * std::cos(i * kPi / 32), cy + ry * std::sin(i * kPi / 32)));
    } else {
        const double ax = std::min(std::abs(r.At<int32_t>(24)) / 2.0, std::abs(rx));
        const double ay = std::min(std::abs(r.At<int32_t>(28)) / 2.0, std::abs(ry));
        arc(rr - ax, t + ay, ax, ay, 0);
        arc(l + ax, t + ay, ax, ay, 90);
        arc(l + ax, b - ay, ax, ay, 180);
        arc(rr - ax, b - ay, ax, ay, 270);
    }
    m_dc.Polygon(points.data(), static_cast<int>(points.size()));
}

// `n` points from `at`, of 16 or 32 bits each, mapped.
std::vector<POINT> Player::Points(const EmfRecord& r, std::size_t at, uint32_t n, bool small) const
{
    std::vector<POINT> points;
    points.reserve(n + 1);
    for (uint32_t i = 0; i < n; ++i, at += small ? 4 : 8)
        points.push_back(small ? Map(r.At<int16_t>(at), r.At<int16_t>(at + 2)) : MapAt(r, at));
    return points;
}

void Player::Figure(const std::vector<POINT>& points, bool closed)
{
    if (closed)
        m_dc.Polygon(points.data(), static_cast<int>(points.size()));
    else
        m_dc.Polyline(points.data(), static_cast<int>(points.size()));
}

void Player::Poly(const EmfRecord& r, bool small, bool closed, bool to)
{
    const std::vector<POINT> points = Points(r, 28, r.At<uint32_t>(24), small);
    if (!to) {
        Figure(points, closed);
        return;
    }
    for (const POINT& p : points)
        m_dc.LineTo(p.x, p.y);
}

void Player::PolyPoly(const EmfRecord& r, bool small, bool closed)
{
    const uint32_t polys = r.At<uint32_t>(24);
    std::size_t at = 32 + std::size_t{polys} * 4;
    for (uint32_t k = 0; k < polys; ++k) {
        const uint32_t n = r.At<uint32_t>(32 + k * 4);
        // The counts are the record's word; what lies beyond it is not read.
        if (n > (r.size - std::min<std::size_t>(at, r.size)) / (small ? 4 : 8))
            return;
        Figure(Points(r, at, n, small), closed);
        at += std::size_t{n} * (small ? 4 : 8);
    }
}

void Player::Bezier(const EmfRecord& r, bool small, bool to)
{
    const uint32_t count = r.At<uint32_t>(24);
    std::vector<std::pair<double, double>> in;
    if (to) {
        // The current position is in target units already: bring it back into the picture's.
        const POINT p = m_dc.GetCurrentPosition();
        const double det = m_all.m11 * m_all.m22 - m_all.m12 * m_all.m21;
        if (std::abs(det) < 1e-12)
            return;
        const double x = p.x - m_all.dx, y = p.y - m_all.dy;
        in.emplace_back((x * m_all.m22 - y * m_all.m21) / det, (y * m_all.m11 - x * m_all.m12) / det);
    }
    for (uint32_t i = 0; i < count; ++i) {
        if (small)
            in.emplace_back(r.At<int16_t>(28 + i * 4), r.At<int16_t>(30 + i * 4));
        else
            in.emplace_back(r.At<int32_t>(28 + i * 8), r.At<int32_t>(32 + i * 8));
    }
    if (in.empty())
        return;
    std::vector<POINT> out{Map(in[0].first, in[0].second)};
    for (std::size_t i = 1; i + 2 < in.size(); i += 3) {
        const auto [x0, y0] = in[i - 1];
        const auto [x1, y1] = in[i];
        const auto [x2, y2] = in[i + 1];
        const auto [x3, y3] = in[i + 2];
        for (int s = 1; s <= 16; ++s) {
            const double u = s / 16.0, v = 1 - u;
            out.push_back(Map(v * v * v * x0 + 3 * v * v * u * x1 + 3 * v * u * u * x2 + u * u * u * x3,
                              v * v * v * y0 + 3 * v * v * u * y1 + 3 * v * u * u * y2 + u * u * u * y3));
        }
    }
    if (to) {
        for (std::size_t i = 1; i < out.size(); ++i)
            m_dc.LineTo(out[i].x, out[i].y);
    } else {
        m_dc.Polyline(out.data(), static_cast<int>(out.size()));
    }
}

void Player::Text(const EmfRecord& r, bool wide)
{
    const auto t = r.At<emr::Text>(offsetof(emr::ExtTextOut, text));
    const POINT reference = Map(t.reference.x, t.reference.y);
    std::string ansi;
    std::u16string text;
    if (wide) {
        text.resize(t.chars);
        if (t.chars != 0)
            std::memcpy(text.data(), r.bytes + t.offString, std::size_t{t.chars} * 2);
    } else {
        ansi.assign(reinterpret_cast<const char*>(r.bytes + t.offString), t.chars);
    }
    // The advances, in target units: each character's place is mapped and rounded, so the
    // rounding never accumulates along the line.
    std::vector<int32_t> advances(t.chars);
    const double scale = m_all.ScaleX();
    if (t.offDx != 0) {
        int64_t sum = 0;
        int32_t placed = 0;
        for (uint32_t i = 0; i < t.chars; ++i) {
            sum += r.At<int32_t>(t.offDx + i * 4);
            const int32_t next = Round(double(sum) * scale);
            advances[i] = next - placed;
            placed = next;
        }
    }
    RECT box{};
    const RECT* rect = nullptr;
    if (t.options & (ETO_OPAQUE | ETO_CLIPPED)) {
        box = MapBox(t.rect.left, t.rect.top, t.rect.right, t.rect.bottom);
        rect = &box;
    }
    const int32_t* dx = t.offDx != 0 ? advances.data() : nullptr;
    if (wide)
        m_dc.ExtTextOutW(reference.x, reference.y, t.options, rect, text, dx);
    else
        m_dc.ExtTextOutA(reference.x, reference.y, t.options, rect, ansi, dx);
}

// The packed DIB a blit record holds (header, colour table, bits), contiguous or copied so.
std::vector<uint8_t> PackedDib(const EmfRecord& r, uint32_t offBmi, uint32_t cbBmi, uint32_t offBits, uint32_t cbBits,
                               const uint8_t*& at, std::size_t& size)
{
    std::vector<uint8_t> copy;
    if (offBits == offBmi + cbBmi) {
        at = r.bytes + offBmi;
        size = std::size_t{cbBmi} + cbBits;
        return copy;
    }
    copy.resize(std::size_t{cbBmi} + cbBits);
    std::memcpy(copy.data(), r.bytes + offBmi, cbBmi);
    if (cbBits != 0)
        std::memcpy(copy.data() + cbBmi, r.bytes + offBits, cbBits);
    at = copy.data();
    size = copy.size();
    return copy;
}

void Player::StretchDib(const EmfRecord& r)
{
    const auto s = r.At<emr::StretchDIBits>(0);
    if (s.cbBmiSrc == 0)
        return;
    const uint8_t* dib = nullptr;
    std::size_t size = 0;
    const auto keep = PackedDib(r, s.offBmiSrc, s.cbBmiSrc, s.offBitsSrc, s.cbBitsSrc, dib, size);
    const POINT a = Map(s.xDest, s.yDest), b = Map(double(s.xDest) + s.cxDest, double(s.yDest) + s.cyDest);
    m_dc.StretchDIBits(a.x, a.y, b.x - a.x, b.y - a.y, s.xSrc, s.ySrc, s.cxSrc, s.cySrc, dib, size, s.usage, s.rop);
}

void Player::SetDibits(const EmfRecord& r)
{
    const auto s = r.At<emr::SetDIBitsToDevice>(0);
    if (s.cbBmiSrc == 0)
        return;
    const uint8_t* dib = nullptr;
    std::size_t size = 0;
    const auto keep = PackedDib(r, s.offBmiSrc, s.cbBmiSrc, s.offBitsSrc, s.cbBitsSrc, dib, size);
    const POINT a = Map(s.xDest, s.yDest), b = Map(double(s.xDest) + s.cxSrc, double(s.yDest) + s.cySrc);
    if (b.x - a.x == s.cxSrc && b.y - a.y == s.cySrc) {
        m_dc.SetDIBitsToDevice(a.x, a.y, s.cxSrc, s.cySrc, s.xSrc, s.ySrc, s.startScan, s.scans, dib, size, s.usage);
        return;
    }
    // Scaled by the play: the band the record holds, stretched. Its rows are counted from the
    // bottom of the band.
    BITMAPINFOHEADER info{};
    if (size < sizeof info)
        return;
    std::memcpy(&info, dib, sizeof info);
    std::vector<uint8_t> band(dib, dib + size);
    info.biHeight = info.biHeight < 0 ? -static_cast<int32_t>(s.scans) : static_cast<int32_t>(s.scans);
    std::memcpy(band.data(), &info, sizeof info);
    const int32_t ySrc = static_cast<int32_t>(std::clamp<int64_t>(int64_t{s.ySrc} - int64_t{s.startScan}, INT32_MIN, INT32_MAX));
    m_dc.StretchDIBits(a.x, a.y, b.x - a.x, b.y - a.y, s.xSrc, ySrc, s.cxSrc, s.cySrc, band.data(), band.size(),
                       s.usage, SRCCOPY);
}

GdiObject FontOf(const EmfRecord& r)
{
    const auto w = r.At<emr::LogFontW>(12);
    GdiObject o;
    o.kind = ObjectKind::Font;
    LOGFONTA& f = o.font;
    f = {};
    f.lfHeight = w.height;
    f.lfWidth = w.width;
    f.lfEscapement = w.escapement;
    f.lfOrientation = w.orientation;
    f.lfWeight = w.weight;
    f.lfItalic = w.italic;
    f.lfUnderline = w.underline;
    f.lfStrikeOut = w.strikeOut;
    f.lfCharSet = w.charSet;
    f.lfOutPrecision = w.outPrecision;
    f.lfClipPrecision = w.clipPrecision;
    f.lfQuality = w.quality;
    f.lfPitchAndFamily = w.pitchAndFamily;
    std::u16string face;
    for (int i = 0; i < 32 && w.faceName[i] != 0; ++i)
        face.push_back(w.faceName[i]);
    const std::string name = win::Utf16ToCp1252(face);
    std::memcpy(f.lfFaceName, name.data(), std::min<std::size_t>(name.size(), LF_FACESIZE - 1));
    return o;
}

void Player::Play(const EmfRecord& r)
{
    using namespace emr;
    auto u = [&](std::size_t offset) { return r.At<uint32_t>(offset); };
    auto i32 = [&](std::size_t offset) { return r.At<int32_t>(offset); };
    switch (r.type) {
    // The picture's mapping.
    case SETMAPMODE:
        if (u(8) >= MM_TEXT && u(8) <= MM_ANISOTROPIC) {
            m_state.mapMode = static_cast<int>(u(8));
            if (m_state.mapMode != MM_ANISOTROPIC)
                FixedExtents();
            Remap();
        }
        break;
    case SETWINDOWORGEX: m_state.windowOrg = {i32(8), i32(12)}; Remap(); break;
    case SETVIEWPORTORGEX: m_state.viewportOrg = {i32(8), i32(12)}; Remap(); break;
    case SETWINDOWEXTEX:
    case SETVIEWPORTEXTEX:
        if ((m_state.mapMode == MM_ISOTROPIC || m_state.mapMode == MM_ANISOTROPIC) && i32(8) != 0 && i32(12) != 0) {
            (r.type == SETWINDOWEXTEX ? m_state.windowExt : m_state.viewportExt) = {i32(8), i32(12)};
            Remap();
        }
        break;
    case SCALEWINDOWEXTEX:
    case SCALEVIEWPORTEXTEX:
        if ((m_state.mapMode == MM_ISOTROPIC || m_state.mapMode == MM_ANISOTROPIC) && i32(12) != 0 && i32(20) != 0) {
            SIZE& e = r.type == SCALEWINDOWEXTEX ? m_state.windowExt : m_state.viewportExt;
            const SIZE scaled{static_cast<int32_t>(int64_t{e.cx} * i32(8) / i32(12)),
                              static_cast<int32_t>(int64_t{e.cy} * i32(16) / i32(20))};
            if (scaled.cx != 0 && scaled.cy != 0)
                e = scaled;
            Remap();
        }
        break;
    case SETWORLDTRANSFORM:
        m_state.world = {r.At<float>(8), r.At<float>(12), r.At<float>(16), r.At<float>(20), r.At<float>(24), r.At<float>(28)};
        Remap();
        break;
    case MODIFYWORLDTRANSFORM: {
        const Affine x{r.At<float>(8), r.At<float>(12), r.At<float>(16), r.At<float>(20), r.At<float>(24), r.At<float>(28)};
        switch (u(32)) {
        case MWT_IDENTITY: m_state.world = {}; break;
        case MWT_LEFTMULTIPLY: m_state.world = x.Then(m_state.world); break;
        case MWT_RIGHTMULTIPLY: m_state.world = m_state.world.Then(x); break;
        case MWT_SET: m_state.world = x; break;
        default: break;
        }
        Remap();
        break;
    }
    // State.
    case SAVEDC:
        m_saved.push_back(m_state);
        m_dc.SaveDC();
        break;
    case RESTOREDC: {
        const int32_t n = i32(8);
        const int depth = static_cast<int>(m_saved.size());
        // Only the picture's own saves can be restored.
        const int index = n < 0 ? depth + n : n - 1;
        if (n == 0 || index < 0 || index >= depth)
            break;
        m_state = m_saved[static_cast<std::size_t>(index)];
        m_saved.resize(static_cast<std::size_t>(index));
        m_dc.RestoreDC(m_baseDepth + index + 1);
        Remap();
        break;
    }
    case SETTEXTALIGN: m_dc.SetTextAlign(u(8)); break;
    case SETBKMODE: m_dc.SetBkMode(static_cast<int>(u(8))); break;
    case SETBKCOLOR: m_dc.SetBkColor(u(8)); break;
    case SETTEXTCOLOR: m_dc.SetTextColor(u(8)); break;
    case SETMAPPERFLAGS: m_dc.SetMapperFlags(u(8)); break;
    case SETSTRETCHBLTMODE: m_dc.SetStretchBltMode(static_cast<int>(u(8))); break;
    case INTERSECTCLIPRECT: {
        const RECT box = MapBox(i32(8), i32(12), i32(16), i32(20));
        m_dc.IntersectClipRect(box.left, box.top, box.right, box.bottom);
        break;
    }
    // Objects.
    case CREATEPEN: {
        GdiObject o;
        o.kind = ObjectKind::Pen;
        o.pen = {u(12), {i32(16), i32(20)}, u(24)};
        CreateObject(u(8), o);
        break;
    }
    case EXTCREATEPEN: {
        const auto p = r.At<emr::ExtCreatePen>(0);
        GdiObject o;
        o.kind = ObjectKind::ExtPen;
        o.pen = {p.penStyle, {static_cast<int32_t>(p.width), 0}, p.colour};
        o.brush = {p.brushStyle, p.colour, p.hatch};
        CreateObject(p.ihPen, o);
        break;
    }
    case CREATEBRUSHINDIRECT: {
        GdiObject o;
        o.kind = ObjectKind::Brush;
        o.brush = {u(12), u(16), u(20)};
        CreateObject(u(8), o);
        break;
    }
    case EXTCREATEFONTINDIRECTW: CreateObject(u(8), FontOf(r)); break;
    case SELECTOBJECT: Select(u(8)); break;
    case DELETEOBJECT:
        if (u(8) > 0 && u(8) < m_table.size()) {
            m_table[u(8)].id = 0;
            const int32_t slot = static_cast<int32_t>(u(8));
            if (m_state.pen == slot)
                m_state.pen = -1;
            if (m_state.brush == slot)
                m_state.brush = -1;
            if (m_state.font == slot)
                m_state.font = -1;
        }
        break;
    // Drawing.
    case MOVETOEX: {
        const POINT p = MapAt(r, 8);
        m_dc.MoveToEx(p.x, p.y);
        break;
    }
    case LINETO: {
        Realise();
        const POINT p = MapAt(r, 8);
        m_dc.LineTo(p.x, p.y);
        break;
    }
    case RECTANGLE: case ELLIPSE: case ROUNDRECT: Realise(); Shape(r); break;
    case POLYGON: case POLYLINE: case POLYLINETO: Realise(); Poly(r, false, r.type == POLYGON, r.type == POLYLINETO); break;
    case POLYGON16: case POLYLINE16: case POLYLINETO16:
        Realise();
        Poly(r, true, r.type == POLYGON16, r.type == POLYLINETO16);
        break;
    case POLYPOLYGON: case POLYPOLYLINE: Realise(); PolyPoly(r, false, r.type == POLYPOLYGON); break;
    case POLYPOLYGON16: case POLYPOLYLINE16: Realise(); PolyPoly(r, true, r.type == POLYPOLYGON16); break;
    case POLYBEZIER: case POLYBEZIERTO: Realise(); Bezier(r, false, r.type == POLYBEZIERTO); break;
    case POLYBEZIER16: case POLYBEZIERTO16: Realise(); Bezier(r, true, r.type == POLYBEZIERTO16); break;
    case EXTTEXTOUTA: case EXTTEXTOUTW: Realise(); Text(r, r.type == EXTTEXTOUTW); break;
    case STRETCHDIBITS: StretchDib(r); break;
    case SETDIBITSTODEVICE: SetDibits(r); break;
    default:
        // Comments (EMF+ among them), palettes, paths, regions and the rest draw nothing here.
        break;
    }
}

} // namespace

bool PlayEnhMetaFile(DeviceContext& dc, const void* bytes, std::size_t size, const RECT& rect)
{
    if (!dc.AcceptsDrawing())
        return false;
    EmfReader reader(bytes, size);
    EmfRecord record;
    if (!reader.Next(record) || record.type != emr::HEADER)
        return false;
    ENHMETAHEADER header{};
    std::memcpy(&header, record.bytes, std::min<std::size_t>(record.size, sizeof header));
    Player player(dc, header, rect);
    player.Begin();
    while (reader.Next(record))
        player.Play(record);
    player.End();
    return !reader.Failed();
}

bool PlayEnhMetaFile(DeviceContext& dc, const EnhMetaFile& picture, const RECT& rect)
{
    return PlayEnhMetaFile(dc, picture.Bits().data(), picture.Bits().size(), rect);
}

} // namespace gdi
