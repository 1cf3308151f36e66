#pragma once
// GDI objects (pens, brushes, fonts, palettes, bitmaps) as handles into one process-wide
// table, as Windows keeps them: an object is created apart from any device context, selected
// into contexts, and deleted once no context has it selected. The stock objects have fixed
// handles and are never deleted. A handle value of a deleted object is not handed out again
// for a long while (a generation count), so a stale handle is refused rather than mistaken.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace gdi {

enum class HGDIOBJ : uint32_t {};
using HPEN = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HFONT = HGDIOBJ;
using HPALETTE = HGDIOBJ;
using HBITMAP = HGDIOBJ;
constexpr HGDIOBJ kNullObject{};

enum class ObjectKind : uint8_t { None, Pen, ExtPen, Brush, Font, Palette, Bitmap };

// What an object is; never changed once created.
struct GdiObject {
    ObjectKind kind = ObjectKind::None;
    LOGPEN pen{};     // Pen, ExtPen (the style with its type bits, the width in x)
    LOGBRUSH brush{}; // Brush; ExtPen: the pen's brush
    LOGFONTA font{};  // Font
    std::vector<PALETTEENTRY> palette;
    // Bitmap: its size, depth and pixels as 32-bit blue, green, red, unused, top row first.
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitsPixel = 0;
    std::vector<uint32_t> pixels;
};

// Told when an object it has recorded is deleted (a metafile context writes the deletion).
// It is told on the thread that deletes the object, which is the thread that uses both.
class ObjectUser {
public:
    virtual void ObjectDeleted(HGDIOBJ object) = 0;

protected:
    ~ObjectUser() = default;
};

HPEN CreatePenIndirect(const LOGPEN& pen);
HPEN CreatePen(uint32_t style, int32_t width, COLORREF colour);
HPEN ExtCreatePen(uint32_t style, uint32_t width, const LOGBRUSH& brush);
HBRUSH CreateBrushIndirect(const LOGBRUSH& brush);
HBRUSH CreateSolidBrush(COLORREF colour);
HFONT CreateFontIndirectA(const LOGFONTA& font);
// Null for an empty or oversized palette (more than 65535 entries).
HPALETTE CreatePalette(const std::vector<PALETTEENTRY>& entries);
// A device bitmap of `width` × `height` pixels at `bitsPixel` (1, 4, 8, 16, 24 or 32) with
// its pixels given as 32-bit colours (blue in the low byte), top row first; null when the
// sizes are not positive, the depth is not one of those or fewer pixels are given.
HBITMAP CreateBitmap(int32_t width, int32_t height, uint16_t bitsPixel, const std::vector<uint32_t>& pixels);

// Null for an index that names no stock object.
HGDIOBJ GetStockObject(int index);
bool IsStockObject(HGDIOBJ object);
// The stock index of a stock object's handle.
uint32_t StockIndex(HGDIOBJ object);

// False for null, stock objects, unknown handles and objects selected into a context.
bool DeleteObject(HGDIOBJ object);
// OBJ_PEN, OBJ_EXTPEN, OBJ_BRUSH, OBJ_FONT, OBJ_PAL, OBJ_BITMAP; 0 for an unknown handle.
uint32_t GetObjectType(HGDIOBJ object);
// Copies the object's logical record (LOGPEN, LOGBRUSH, LOGFONTA, the palette's 16-bit entry
// count, a BITMAP) into `out`, at most `size` bytes; the bytes copied, or the size needed when `out` is
// null; 0 for an unknown handle.
int GetObjectA(HGDIOBJ object, int size, void* out);

// The object, null for an unknown handle.
std::shared_ptr<const GdiObject> LookUpObject(HGDIOBJ object);

// Bookkeeping of contexts: a selected object cannot be deleted; a user is told of deletion.
// False for an unknown handle.
bool MarkSelected(HGDIOBJ object, bool selected);
bool AddObjectUser(HGDIOBJ object, ObjectUser* user);
void RemoveObjectUser(HGDIOBJ object, ObjectUser* user);

// How many objects are alive, stock objects not counted.
std::size_t LiveObjectCount();

} // namespace gdi
