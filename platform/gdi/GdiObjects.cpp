#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>

namespace gdi {

namespace {

constexpr uint32_t kStockBit = ENHMETA_STOCK_OBJECT;
constexpr uint32_t kIndexBits = 20;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr uint32_t kGenerationMask = 0x7FF;

struct Slot {
    uint32_t generation = 0;
    std::shared_ptr<const GdiObject> object;
    int selected = 0;
    std::vector<ObjectUser*> users;
};

class ObjectTable {
public:
    HGDIOBJ Add(GdiObject object)
    {
        auto shared = std::make_shared<const GdiObject>(std::move(object));
        std::lock_guard lock(m_lock);
        uint32_t index;
        if (!m_free.empty()) {
            index = m_free.back();
            m_free.pop_back();
        } else {
            if (m_slots.size() >= kIndexMask)
                return kNullObject;
            index = static_cast<uint32_t>(m_slots.size());
            m_slots.emplace_back();
        }
        Slot& slot = m_slots[index];
        slot.object = std::move(shared);
        ++m_live;
        return static_cast<HGDIOBJ>((index + 1) | (slot.generation & kGenerationMask) << kIndexBits);
    }

    std::shared_ptr<const GdiObject> Find(HGDIOBJ h)
    {
        std::lock_guard lock(m_lock);
        Slot* slot = SlotOf(h);
        return slot ? slot->object : nullptr;
    }

    bool Delete(HGDIOBJ h)
    {
        std::vector<ObjectUser*> users;
        {
            std::lock_guard lock(m_lock);
            Slot* slot = SlotOf(h);
            if (!slot || slot->selected > 0)
                return false;
            users.swap(slot->users);
            slot->object.reset();
            slot->generation = (slot->generation + 1) & kGenerationMask;
            m_free.push_back((static_cast<uint32_t>(h) & kIndexMask) - 1);
            --m_live;
        }
        // Told without the lock held: a user may look objects up again.
        for (ObjectUser* user : users)
            user->ObjectDeleted(h);
        return true;
    }

    bool MarkSelected(HGDIOBJ h, bool selected)
    {
        std::lock_guard lock(m_lock);
        Slot* slot = SlotOf(h);
        if (!slot)
            return false;
        slot->selected += selected ? 1 : -1;
        return true;
    }

    bool AddUser(HGDIOBJ h, ObjectUser* user)
    {
        std::lock_guard lock(m_lock);
        Slot* slot = SlotOf(h);
        if (!slot)
            return false;
        if (std::find(slot->users.begin(), slot->users.end(), user) == slot->users.end())
            slot->users.push_back(user);
        return true;
    }

    void RemoveUser(HGDIOBJ h, ObjectUser* user)
    {
        std::lock_guard lock(m_lock);
        if (Slot* slot = SlotOf(h))
            slot->users.erase(std::remove(slot->users.begin(), slot->users.end(), user), slot->users.end());
    }

    std::size_t Live()
    {
        std::lock_guard lock(m_lock);
        return m_live;
    }

private:
    Slot* SlotOf(HGDIOBJ h)
    {
        const uint32_t v = static_cast<uint32_t>(h);
        if (v & kStockBit)
            return nullptr;
        const uint32_t index = v & kIndexMask;
        if (index == 0 || index > m_slots.size())
            return nullptr;
        Slot& slot = m_slots[index - 1];
        if (!slot.object || (v >> kIndexBits & kGenerationMask) != slot.generation)
            return nullptr;
        return &slot;
    }

    std::recursive_mutex m_lock;
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
    std::size_t m_live = 0;
};

ObjectTable& Table()
{
    static ObjectTable table;
    return table;
}

GdiObject StockFont(int32_t height, int32_t weight, uint8_t pitchAndFamily, const char* face)
{
    GdiObject o;
    o.kind = ObjectKind::Font;
    o.font.lfHeight = height;
    o.font.lfWeight = weight;
    o.font.lfCharSet = ANSI_CHARSET;
    o.font.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(o.font.lfFaceName, face, LF_FACESIZE - 1);
    return o;
}

GdiObject StockBrush(uint32_t style, COLORREF colour)
{
    GdiObject o;
    o.kind = ObjectKind::Brush;
    o.brush = {style, colour, 0};
    return o;
}

GdiObject StockPen(uint32_t style, COLORREF colour)
{
    GdiObject o;
    o.kind = ObjectKind::Pen;
    o.pen = {style, {0, 0}, colour};
    return o;
}

// The twenty reserved colours of the default palette.
GdiObject DefaultPalette()
{
    static const uint8_t rgb[20][3] = {
        {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128}, {128, 0, 128}, {0, 128, 128},
        {192, 192, 192}, {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164},
        {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255}, {255, 0, 255},
        {0, 255, 255}, {255, 255, 255}};
    GdiObject o;
    o.kind = ObjectKind::Palette;
    for (const auto& c : rgb)
        o.palette.push_back({c[0], c[1], c[2], 0});
    return o;
}

const std::array<std::shared_ptr<const GdiObject>, STOCK_LAST + 1>& StockObjects()
{
    static const auto objects = [] {
        std::array<std::shared_ptr<const GdiObject>, STOCK_LAST + 1> a;
        auto put = [&a](int i, GdiObject o) { a[static_cast<std::size_t>(i)] = std::make_shared<const GdiObject>(std::move(o)); };
        put(WHITE_BRUSH, StockBrush(BS_SOLID, RGB(255, 255, 255)));
        put(LTGRAY_BRUSH, StockBrush(BS_SOLID, RGB(192, 192, 192)));
        put(GRAY_BRUSH, StockBrush(BS_SOLID, RGB(128, 128, 128)));
        put(DKGRAY_BRUSH, StockBrush(BS_SOLID, RGB(64, 64, 64)));
        put(BLACK_BRUSH, StockBrush(BS_SOLID, RGB(0, 0, 0)));
        put(NULL_BRUSH, StockBrush(BS_NULL, 0));
        put(WHITE_PEN, StockPen(PS_SOLID, RGB(255, 255, 255)));
        put(BLACK_PEN, StockPen(PS_SOLID, RGB(0, 0, 0)));
        put(NULL_PEN, StockPen(PS_NULL, 0));
        put(OEM_FIXED_FONT, StockFont(12, FW_NORMAL, 0x31, "Terminal"));
        put(ANSI_FIXED_FONT, StockFont(12, FW_NORMAL, 0x31, "Courier"));
        put(ANSI_VAR_FONT, StockFont(12, FW_NORMAL, 0x22, "MS Sans Serif"));
        put(SYSTEM_FONT, StockFont(16, FW_BOLD, 0x22, "System"));
        put(DEVICE_DEFAULT_FONT, StockFont(16, FW_BOLD, 0x22, "System"));
        put(DEFAULT_PALETTE, DefaultPalette());
        put(SYSTEM_FIXED_FONT, StockFont(15, FW_NORMAL, 0x31, "Fixedsys"));
        put(DEFAULT_GUI_FONT, StockFont(-11, FW_NORMAL, 0x22, "MS Shell Dlg"));
        return a;
    }();
    return objects;
}

} // namespace

HPEN CreatePenIndirect(const LOGPEN& pen)
{
    GdiObject o;
    o.kind = ObjectKind::Pen;
    o.pen = pen;
    return Table().Add(std::move(o));
}

HPEN CreatePen(uint32_t style, int32_t width, COLORREF colour) { return CreatePenIndirect({style, {width, 0}, colour}); }

HPEN ExtCreatePen(uint32_t style, uint32_t width, const LOGBRUSH& brush)
{
    GdiObject o;
    o.kind = ObjectKind::ExtPen;
    o.pen = {style, {static_cast<int32_t>(width), 0}, brush.lbColor};
    o.brush = brush;
    return Table().Add(std::move(o));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH& brush)
{
    GdiObject o;
    o.kind = ObjectKind::Brush;
    o.brush = brush;
    return Table().Add(std::move(o));
}

HBRUSH CreateSolidBrush(COLORREF colour) { return CreateBrushIndirect({BS_SOLID, colour, 0}); }

HFONT CreateFontIndirectA(const LOGFONTA& font)
{
    GdiObject o;
    o.kind = ObjectKind::Font;
    o.font = font;
    o.font.lfFaceName[LF_FACESIZE - 1] = 0;
    return Table().Add(std::move(o));
}

HPALETTE CreatePalette(const std::vector<PALETTEENTRY>& entries)
{
    if (entries.empty() || entries.size() > 0xFFFF)
        return kNullObject;
    GdiObject o;
    o.kind = ObjectKind::Palette;
    o.palette = entries;
    return Table().Add(std::move(o));
}

HBITMAP CreateBitmap(int32_t width, int32_t height, uint16_t bitsPixel, const std::vector<uint32_t>& pixels)
{
    static constexpr uint16_t depths[] = {1, 4, 8, 16, 24, 32};
    if (width <= 0 || height <= 0 || std::find(std::begin(depths), std::end(depths), bitsPixel) == std::end(depths) ||
        uint64_t(width) * uint64_t(height) > pixels.size())
        return kNullObject;
    GdiObject o;
    o.kind = ObjectKind::Bitmap;
    o.width = width;
    o.height = height;
    o.bitsPixel = bitsPixel;
    o.pixels.assign(pixels.begin(), pixels.begin() + int64_t(width) * height);
    return Table().Add(std::move(o));
}

HGDIOBJ GetStockObject(int index)
{
    if (index < 0 || index > STOCK_LAST || !StockObjects()[static_cast<std::size_t>(index)])
        return kNullObject;
    return static_cast<HGDIOBJ>(kStockBit | static_cast<uint32_t>(index));
}

bool IsStockObject(HGDIOBJ object) { return (static_cast<uint32_t>(object) & kStockBit) != 0; }

uint32_t StockIndex(HGDIOBJ object) { return static_cast<uint32_t>(object) & ~kStockBit; }

bool DeleteObject(HGDIOBJ object) { return Table().Delete(object); }

std::shared_ptr<const GdiObject> LookUpObject(HGDIOBJ object)
{
    if (IsStockObject(object)) {
        const uint32_t index = StockIndex(object);
        return index <= STOCK_LAST ? StockObjects()[index] : nullptr;
    }
    return Table().Find(object);
}

uint32_t GetObjectType(HGDIOBJ object)
{
    const auto o = LookUpObject(object);
    if (!o)
        return 0;
    switch (o->kind) {
    case ObjectKind::Pen: return OBJ_PEN;
    case ObjectKind::ExtPen: return OBJ_EXTPEN;
    case ObjectKind::Brush: return OBJ_BRUSH;
    case ObjectKind::Font: return OBJ_FONT;
    case ObjectKind::Palette: return OBJ_PAL;
    case ObjectKind::Bitmap: return OBJ_BITMAP;
    default: return 0;
    }
}

int GetObjectA(HGDIOBJ object, int size, void* out)
{
    const auto o = LookUpObject(object);
    if (!o)
        return 0;
    uint16_t count = 0;
    BITMAP bitmap{};
    const void* from = nullptr;
    int needed = 0;
    switch (o->kind) {
    case ObjectKind::Pen:
    case ObjectKind::ExtPen: from = &o->pen; needed = sizeof(LOGPEN); break;
    case ObjectKind::Brush: from = &o->brush; needed = sizeof(LOGBRUSH); break;
    case ObjectKind::Font: from = &o->font; needed = sizeof(LOGFONTA); break;
    case ObjectKind::Palette:
        count = static_cast<uint16_t>(o->palette.size());
        from = &count;
        needed = sizeof count;
        break;
    case ObjectKind::Bitmap:
        bitmap = {0, o->width, o->height, (o->width * o->bitsPixel + 15) / 16 * 2, 1, o->bitsPixel, nullptr};
        from = &bitmap;
        needed = sizeof bitmap;
        break;
    default: return 0;
    }
    if (!out)
        return needed;
    const int n = std::max(0, std::min(size, needed));
    std::memcpy(out, from, static_cast<std::size_t>(n));
    return n;
}

bool MarkSelected(HGDIOBJ object, bool selected)
{
    return IsStockObject(object) ? LookUpObject(object) != nullptr : Table().MarkSelected(object, selected);
}

bool AddObjectUser(HGDIOBJ object, ObjectUser* user)
{
    return IsStockObject(object) ? LookUpObject(object) != nullptr : Table().AddUser(object, user);
}

void RemoveObjectUser(HGDIOBJ object, ObjectUser* user)
{
    if (!IsStockObject(object))
        Table().RemoveUser(object, user);
}

std::size_t LiveObjectCount() { return Table().Live(); }

} // namespace gdi
