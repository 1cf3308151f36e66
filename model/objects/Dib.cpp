#include "model/objects/Dib.h"

#include <cstring>

#include "platform/gdi/DibHeaders.h"

namespace {

enum class HeaderKind { None, Info, Core };

// The header kind, copying the header out of the block (which need not be aligned).
HeaderKind ReadHeader(const void* dib, std::size_t size, BITMAPINFOHEADER& info, BITMAPCOREHEADER& core)
{
    if (!dib || size < sizeof(uint32_t))
        return HeaderKind::None;
    uint32_t headerSize;
    std::memcpy(&headerSize, dib, sizeof headerSize);
    if (headerSize == sizeof(BITMAPINFOHEADER) && size >= sizeof(BITMAPINFOHEADER)) {
        std::memcpy(&info, dib, sizeof info);
        return HeaderKind::Info;
    }
    if (headerSize == sizeof(BITMAPCOREHEADER) && size >= sizeof(BITMAPCOREHEADER)) {
        std::memcpy(&core, dib, sizeof core);
        return HeaderKind::Core;
    }
    return HeaderKind::None;
}

uint32_t ColoursForBitCount(uint16_t bits)
{
    switch (bits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

// The header kind when the colour table follows the header directly, else None.
HeaderKind ReadTableHeader(const void* dib, std::size_t size, BITMAPINFOHEADER& info, BITMAPCOREHEADER& core)
{
    const HeaderKind kind = ReadHeader(dib, size, info, core);
    if (kind == HeaderKind::Info && info.biCompression == BI_BITFIELDS)
        return HeaderKind::None;
    return kind;
}

uint32_t NumColors(HeaderKind kind, const BITMAPINFOHEADER& info, const BITMAPCOREHEADER& core)
{
    switch (kind) {
    case HeaderKind::Info: return info.biClrUsed != 0 ? info.biClrUsed : ColoursForBitCount(info.biBitCount);
    case HeaderKind::Core: return ColoursForBitCount(core.bcBitCount);
    default: return 0;
    }
}

std::size_t PaletteSize(HeaderKind kind, const BITMAPINFOHEADER& info, const BITMAPCOREHEADER& core)
{
    const std::size_t entry = kind == HeaderKind::Info ? sizeof(RGBQUAD) : sizeof(RGBTRIPLE);
    return std::size_t{NumColors(kind, info, core)} * entry;
}

} // namespace

uint32_t DibNumColors(const void* dib, std::size_t size)
{
    BITMAPINFOHEADER info{};
    BITMAPCOREHEADER core{};
    const HeaderKind kind = ReadTableHeader(dib, size, info, core);
    return NumColors(kind, info, core);
}

std::size_t DibPaletteSize(const void* dib, std::size_t size)
{
    BITMAPINFOHEADER info{};
    BITMAPCOREHEADER core{};
    const HeaderKind kind = ReadTableHeader(dib, size, info, core);
    return kind == HeaderKind::None ? 0 : PaletteSize(kind, info, core);
}

const uint8_t* DibBits(const void* dib, std::size_t size)
{
    BITMAPINFOHEADER info{};
    BITMAPCOREHEADER core{};
    const HeaderKind kind = ReadTableHeader(dib, size, info, core);
    if (kind == HeaderKind::None)
        return nullptr;
    const std::size_t header = kind == HeaderKind::Info ? sizeof info : sizeof core;
    const std::size_t offset = header + PaletteSize(kind, info, core);
    if (offset > size)
        return nullptr;
    return static_cast<const uint8_t*>(dib) + offset;
}

int32_t DibWidth(const void* dib, std::size_t size)
{
    BITMAPINFOHEADER info{};
    BITMAPCOREHEADER core{};
    switch (ReadHeader(dib, size, info, core)) {
    case HeaderKind::Info: return info.biWidth;
    case HeaderKind::Core: return core.bcWidth;
    default: return 0;
    }
}

int32_t DibHeight(const void* dib, std::size_t size)
{
    BITMAPINFOHEADER info{};
    BITMAPCOREHEADER core{};
    switch (ReadHeader(dib, size, info, core)) {
    case HeaderKind::Info: return info.biHeight;
    case HeaderKind::Core: return core.bcHeight;
    default: return 0;
    }
}
