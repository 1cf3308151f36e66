#include "platform/gdi/EmfRecorder.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/gdi/EmfRecords.h"
#include "platform/gdi/MulDiv.h"
#include "platform/codepages/CodePages.h"

namespace gdi {

namespace {

constexpr std::size_t kHeaderSize = sizeof(ENHMETAHEADER);
constexpr std::size_t kInitialBuffer = 32 * 1024;

std::size_t Padded(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

const std::array<char16_t, 256>& Cp1252Table()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        std::string all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[static_cast<std::size_t>(i)] = static_cast<char>(i);
        const std::u16string wide = win::Cp1252ToUtf16(all);
        for (std::size_t i = 0; i < 256 && i < wide.size(); ++i)
            t[i] = wide[i];
        return t;
    }();
    return table;
}

emr::LogFontW WideFont(const LOGFONTA& f)
{
    emr::LogFontW w{};
    w.height = f.lfHeight;
    w.width = f.lfWidth;
    w.escapement = f.lfEscapement;
    w.orientation = f.lfOrientation;
    w.weight = f.lfWeight;
    w.italic = f.lfItalic;
    w.underline = f.lfUnderline;
    w.strikeOut = f.lfStrikeOut;
    w.charSet = f.lfCharSet;
    w.outPrecision = f.lfOutPrecision;
    w.clipPrecision = f.lfClipPrecision;
    w.quality = f.lfQuality;
    w.pitchAndFamily = f.lfPitchAndFamily;
    const auto& table = Cp1252Table();
    for (int i = 0; i < LF_FACESIZE - 1 && f.lfFaceName[i] != 0; ++i)
        w.faceName[i] = table[static_cast<uint8_t>(f.lfFaceName[i])];
    return w;
}

} // namespace

EmfRecorder::EmfRecorder(const DeviceCaps& reference, const RECT* frame, std::u16string_view description,
                         std::string file)
    : DeviceContext(reference), m_file(std::move(file)), m_buffer(kInitialBuffer)
{
    // The header is completed at Close; its description follows it at once.
    const std::size_t characters = description.empty() ? 0 : description.size() + 2;
    const std::size_t headerRecord = kHeaderSize + Padded(characters * 2);
    uint8_t* h = Append(emr::HEADER, headerRecord);
    if (characters != 0)
        std::memcpy(h + kHeaderSize, description.data(), description.size() * 2);
    Put(offsetof(ENHMETAHEADER, nDescription), static_cast<uint32_t>(characters));
    Put(offsetof(ENHMETAHEADER, offDescription), static_cast<uint32_t>(characters ? kHeaderSize : 0));
    if (frame) {
        m_hasFrame = true;
        m_frame = *frame;
    }
    m_slots.push_back(kNullObject);
}

EmfRecorder::~EmfRecorder() { ForgetObjects(); }

void EmfRecorder::ForgetObjects()
{
    for (HGDIOBJ object : m_slots)
        if (object != kNullObject)
            RemoveObjectUser(object, this);
    m_slots.assign(1, kNullObject);
}

uint8_t* EmfRecorder::Append(uint32_t type, std::size_t size)
{
    if (m_used + size > m_buffer.size())
        m_buffer.resize(std::max(m_buffer.size() * 2, m_used + size));
    uint8_t* at = m_buffer.data() + m_used;
    std::memset(at, 0, size);
    const emr::Record record{type, static_cast<uint32_t>(size)};
    std::memcpy(at, &record, sizeof record);
    m_used += size;
    ++m_records;
    return at;
}

template <class T>
void EmfRecorder::Put(std::size_t offset, const T& value)
{
    std::memcpy(m_buffer.data() + offset, &value, sizeof value);
}

void EmfRecorder::Write(uint32_t type, std::initializer_list<uint32_t> values)
{
    if (m_closed)
        return;
    uint8_t* at = Append(type, 8 + values.size() * 4);
    if (values.size() != 0)
        std::memcpy(at + 8, values.begin(), values.size() * 4);
}

void EmfRecorder::AddBounds(const RECT& b)
{
    if (b.right < b.left || b.bottom < b.top)
        return;
    if (!m_hasBounds) {
        m_bounds = b;
        m_hasBounds = true;
        return;
    }
    m_bounds.left = std::min(m_bounds.left, b.left);
    m_bounds.top = std::min(m_bounds.top, b.top);
    m_bounds.right = std::max(m_bounds.right, b.right);
    m_bounds.bottom = std::max(m_bounds.bottom, b.bottom);
}

uint32_t EmfRecorder::SlotOf(HGDIOBJ object) const
{
    for (std::size_t i = 1; i < m_slots.size(); ++i)
        if (m_slots[i] == object)
            return static_cast<uint32_t>(i);
    return 0;
}

uint32_t EmfRecorder::TakeSlot(HGDIOBJ object)
{
    std::size_t i = 1;
    while (i < m_slots.size() && m_slots[i] != kNullObject)
        ++i;
    if (i == m_slots.size())
        m_slots.push_back(object);
    else
        m_slots[i] = object;
    m_handleCount = static_cast<uint16_t>(std::max<std::size_t>(m_handleCount, i + 1));
    return static_cast<uint32_t>(i);
}

void EmfRecorder::WriteCreate(uint32_t slot, const GdiObject& o)
{
    switch (o.kind) {
    case ObjectKind::Pen:
        Write(emr::CREATEPEN, {slot, o.pen.lopnStyle, static_cast<uint32_t>(o.pen.lopnWidth.x),
                               static_cast<uint32_t>(o.pen.lopnWidth.y), o.pen.lopnColor});
        break;
    case ObjectKind::ExtPen: {
        emr::ExtCreatePen r{};
        r.emr = {emr::EXTCREATEPEN, sizeof r};
        r.ihPen = slot;
        r.offBmi = r.offBits = sizeof r; // no pattern bitmap
        r.penStyle = o.pen.lopnStyle;
        r.width = static_cast<uint32_t>(o.pen.lopnWidth.x);
        r.brushStyle = o.brush.lbStyle;
        r.colour = o.brush.lbColor;
        r.hatch = o.brush.lbHatch;
        std::memcpy(Append(emr::EXTCREATEPEN, sizeof r) + 8, reinterpret_cast<const uint8_t*>(&r) + 8, sizeof r - 8);
        break;
    }
    case ObjectKind::Brush:
        Write(emr::CREATEBRUSHINDIRECT, {slot, o.brush.lbStyle, o.brush.lbColor, o.brush.lbHatch});
        break;
    case ObjectKind::Font: {
        emr::ExtCreateFont r{};
        r.ihFont = slot;
        r.font = WideFont(o.font);
        std::memcpy(r.fullName, r.font.faceName, sizeof r.font.faceName);
        std::memcpy(Append(emr::EXTCREATEFONTINDIRECTW, sizeof r) + 8, reinterpret_cast<const uint8_t*>(&r) + 8,
                    sizeof r - 8);
        break;
    }
    case ObjectKind::Palette: {
        uint8_t* at = Append(emr::CREATEPALETTE, 16 + o.palette.size() * 4);
        const uint16_t version = 0x300, count = static_cast<uint16_t>(o.palette.size());
        std::memcpy(at + 8, &slot, 4);
        std::memcpy(at + 12, &version, 2);
        std::memcpy(at + 14, &count, 2);
        std::memcpy(at + 16, o.palette.data(), o.palette.size() * 4);
        break;
    }
    default:
        break;
    }
}

void EmfRecorder::OnSelect(HGDIOBJ object, const GdiObject& data)
{
    if (m_closed)
        return;
    const uint32_t type = data.kind == ObjectKind::Palette ? emr::SELECTPALETTE : emr::SELECTOBJECT;
    if (IsStockObject(object)) {
        Write(type, {static_cast<uint32_t>(object)});
        return;
    }
    uint32_t slot = SlotOf(object);
    if (slot == 0) {
        slot = TakeSlot(object);
        AddObjectUser(object, this);
        WriteCreate(slot, data);
    }
    Write(type, {slot});
}

void EmfRecorder::ObjectDeleted(HGDIOBJ object)
{
    const uint32_t slot = SlotOf(object);
    if (slot == 0)
        return;
    m_slots[slot] = kNullObject;
    Write(emr::DELETEOBJECT, {slot});
}

void EmfRecorder::OnSaveDC() { Write(emr::SAVEDC, {}); }

void EmfRecorder::OnRestoreDC(int relative) { Write(emr::RESTOREDC, {static_cast<uint32_t>(relative)}); }

void EmfRecorder::OnSetting(Setting setting, uint32_t value)
{
    uint32_t type = 0;
    switch (setting) {
    case Setting::TextAlign: type = emr::SETTEXTALIGN; break;
    case Setting::BkMode: type = emr::SETBKMODE; break;
    case Setting::BkColor: type = emr::SETBKCOLOR; break;
    case Setting::TextColor: type = emr::SETTEXTCOLOR; break;
    case Setting::MapperFlags: type = emr::SETMAPPERFLAGS; break;
    case Setting::StretchMode: type = emr::SETSTRETCHBLTMODE; break;
    case Setting::MapMode: type = emr::SETMAPMODE; break;
    }
    Write(type, {value});
}

void EmfRecorder::OnMapping(Mapping mapping, int32_t x, int32_t y)
{
    uint32_t type = 0;
    switch (mapping) {
    case Mapping::WindowOrg: type = emr::SETWINDOWORGEX; break;
    case Mapping::WindowExt: type = emr::SETWINDOWEXTEX; break;
    case Mapping::ViewportOrg: type = emr::SETVIEWPORTORGEX; break;
    case Mapping::ViewportExt: type = emr::SETVIEWPORTEXTEX; break;
    }
    Write(type, {static_cast<uint32_t>(x), static_cast<uint32_t>(y)});
}

void EmfRecorder::OnIntersectClip(const RECT& r)
{
    Write(emr::INTERSECTCLIPRECT, {static_cast<uint32_t>(r.left), static_cast<uint32_t>(r.top),
                                   static_cast<uint32_t>(r.right), static_cast<uint32_t>(r.bottom)});
}

void EmfRecorder::OnMoveTo(POINT p) { Write(emr::MOVETOEX, {static_cast<uint32_t>(p.x), static_cast<uint32_t>(p.y)}); }

void EmfRecorder::OnLineTo(POINT p, const RECT& bounds)
{
    Write(emr::LINETO, {static_cast<uint32_t>(p.x), static_cast<uint32_t>(p.y)});
    AddBounds(bounds);
}

void EmfRecorder::OnShape(Shape shape, const RECT& box, SIZE corner, const RECT& bounds)
{
    const uint32_t l = static_cast<uint32_t>(box.left), t = static_cast<uint32_t>(box.top);
    const uint32_t r = static_cast<uint32_t>(box.right), b = static_cast<uint32_t>(box.bottom);
    switch (shape) {
    case Shape::Rectangle: Write(emr::RECTANGLE, {l, t, r, b}); break;
    case Shape::Ellipse: Write(emr::ELLIPSE, {l, t, r, b}); break;
    case Shape::RoundRect:
        Write(emr::ROUNDRECT, {l, t, r, b, static_cast<uint32_t>(corner.cx), static_cast<uint32_t>(corner.cy)});
        break;
    }
    AddBounds(bounds);
}

void EmfRecorder::OnPoly(bool closed, const POINT* points, int count, const RECT& bounds)
{
    // The 16-bit forms when every point fits, as GDI writes them.
    const bool small = std::all_of(points, points + count, [](const POINT& p) {
        return p.x >= INT16_MIN && p.x <= INT16_MAX && p.y >= INT16_MIN && p.y <= INT16_MAX;
    });
    const std::size_t n = static_cast<std::size_t>(count);
    const uint32_t type = small ? (closed ? emr::POLYGON16 : emr::POLYLINE16) : (closed ? emr::POLYGON : emr::POLYLINE);
    uint8_t* at = Append(type, 28 + Padded(n * (small ? 4 : 8)));
    std::memcpy(at + 8, &bounds, sizeof bounds);
    const uint32_t count32 = static_cast<uint32_t>(count);
    std::memcpy(at + 24, &count32, 4);
    for (std::size_t i = 0; i < n; ++i) {
        if (small) {
            const int16_t xy[2] = {static_cast<int16_t>(points[i].x), static_cast<int16_t>(points[i].y)};
            std::memcpy(at + 28 + i * 4, xy, 4);
        } else {
            std::memcpy(at + 28 + i * 8, &points[i], 8);
        }
    }
    AddBounds(bounds);
}

void EmfRecorder::OnText(const TextRun& run)
{
    const bool wide = !run.wide.empty() || run.ansi.empty();
    const std::size_t chars = wide ? run.wide.size() : run.ansi.size();
    const std::size_t stringBytes = Padded(chars * 2);
    const std::size_t size = sizeof(emr::ExtTextOut) + stringBytes + chars * 4;
    uint8_t* at = Append(emr::EXTTEXTOUTW, size);
    emr::ExtTextOut r{};
    r.emr = {emr::EXTTEXTOUTW, static_cast<uint32_t>(size)};
    r.bounds = run.deviceBounds;
    r.graphicsMode = emr::kGraphicsModeCompatible;
    const DeviceCaps& caps = Caps();
    r.exScale = caps.horzRes > 0 ? 100.0f * static_cast<float>(caps.horzSize) / static_cast<float>(caps.horzRes) : 0;
    r.eyScale = caps.vertRes > 0 ? 100.0f * static_cast<float>(caps.vertSize) / static_cast<float>(caps.vertRes) : 0;
    r.text.reference = run.reference;
    r.text.chars = static_cast<uint32_t>(chars);
    r.text.offString = sizeof r;
    r.text.options = run.options;
    r.text.rect = run.rect ? *run.rect : RECT{0, 0, -1, -1};
    r.text.offDx = static_cast<uint32_t>(sizeof r + stringBytes);
    std::memcpy(at, &r, sizeof r);
    if (chars == 0) {
        // Nothing after the fixed part.
    } else if (wide) {
        std::memcpy(at + sizeof r, run.wide.data(), chars * 2);
    } else {
        const auto& table = Cp1252Table();
        for (std::size_t i = 0; i < chars; ++i) {
            const char16_t c = table[static_cast<uint8_t>(run.ansi[i])];
            std::memcpy(at + sizeof r + i * 2, &c, 2);
        }
    }
    uint8_t* dx = at + sizeof r + stringBytes;
    if (chars > 0)
        std::memcpy(dx, run.advances, chars * 4);
    AddBounds(run.deviceBounds);
}

void EmfRecorder::OnDib(const DibBlit& b)
{
    const std::size_t fixed = b.stretch ? sizeof(emr::StretchDIBits) : sizeof(emr::SetDIBitsToDevice);
    const std::size_t header = Padded(b.headerSize);
    const std::size_t size = fixed + header + Padded(b.bitsSize);
    uint8_t* at = Append(b.stretch ? emr::STRETCHDIBITS : emr::SETDIBITSTODEVICE, size);
    const uint32_t offBmi = static_cast<uint32_t>(fixed), offBits = static_cast<uint32_t>(fixed + header);
    if (b.stretch) {
        emr::StretchDIBits r{{emr::STRETCHDIBITS, static_cast<uint32_t>(size)}, b.deviceBounds,
                             b.xDest, b.yDest, b.xSrc, b.ySrc, b.wSrc, b.hSrc,
                             offBmi, static_cast<uint32_t>(b.headerSize), offBits, static_cast<uint32_t>(b.bitsSize),
                             b.usage, b.rop, b.wDest, b.hDest};
        std::memcpy(at, &r, sizeof r);
    } else {
        emr::SetDIBitsToDevice r{{emr::SETDIBITSTODEVICE, static_cast<uint32_t>(size)}, b.deviceBounds,
                                 b.xDest, b.yDest, b.xSrc, b.ySrc, b.wSrc, b.hSrc,
                                 offBmi, static_cast<uint32_t>(b.headerSize), offBits, static_cast<uint32_t>(b.bitsSize),
                                 b.usage, b.startScan, b.lines};
        std::memcpy(at, &r, sizeof r);
    }
    std::memcpy(at + offBmi, b.header, b.headerSize);
    if (b.bitsSize != 0)
        std::memcpy(at + offBits, b.bits, b.bitsSize);
    AddBounds(b.deviceBounds);
}

std::unique_ptr<EnhMetaFile> EmfRecorder::Close()
{
    if (m_closed)
        return nullptr;
    Write(emr::END_OF_FILE, {0, 16, 20});
    m_closed = true;
    ForgetObjects();

    const DeviceCaps& caps = Caps();
    ENHMETAHEADER h;
    std::memcpy(&h, m_buffer.data(), sizeof h);
    h.rclBounds = m_hasBounds ? m_bounds : RECT{0, 0, -1, -1};
    if (m_hasFrame) {
        h.rclFrame = m_frame;
    } else if (m_hasBounds && caps.horzRes > 0 && caps.vertRes > 0) {
        const int32_t sx = caps.horzSize * 100, sy = caps.vertSize * 100;
        h.rclFrame = {MulDiv(m_bounds.left, sx, caps.horzRes), MulDiv(m_bounds.top, sy, caps.vertRes),
                      MulDiv(m_bounds.right, sx, caps.horzRes), MulDiv(m_bounds.bottom, sy, caps.vertRes)};
    } else {
        h.rclFrame = {0, 0, 0, 0};
    }
    h.dSignature = ENHMETA_SIGNATURE;
    h.nVersion = emr::kVersion;
    h.nBytes = static_cast<uint32_t>(m_used);
    h.nRecords = m_records;
    h.nHandles = m_handleCount;
    h.sReserved = 0;
    h.nPalEntries = 0;
    h.szlDevice = {caps.horzRes, caps.vertRes};
    h.szlMillimeters = {caps.horzSize, caps.vertSize};
    h.cbPixelFormat = h.offPixelFormat = h.bOpenGL = 0;
    h.szlMicrometers = {caps.horzSize * 1000, caps.vertSize * 1000};
    std::memcpy(m_buffer.data(), &h, sizeof h);

    m_buffer.resize(m_used);
    auto metafile = EnhMetaFile::FromBits(std::move(m_buffer));
    m_buffer.clear();
    m_used = 0;
    if (metafile && !m_file.empty() && !metafile->Save(m_file))
        return nullptr;
    return metafile;
}

std::unique_ptr<EmfRecorder> CreateEnhMetaFile(const DeviceContext* reference, std::string file, const RECT* frame,
                                               std::u16string_view description)
{
    return std::make_unique<EmfRecorder>(reference ? reference->Caps() : DisplayCaps(), frame, description,
                                         std::move(file));
}

} // namespace gdi
