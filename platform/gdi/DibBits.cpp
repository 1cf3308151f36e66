#include "platform/gdi/DibBits.h"

#include <cstring>
#include <limits>
#include <vector>

namespace gdi {

namespace {

uint64_t RowBytes(uint64_t width, uint32_t bitCount) { return (width * bitCount + 31) / 32 * 4; }

uint8_t Nearest(const std::vector<PALETTEENTRY>& palette, std::size_t colours, uint32_t bgr)
{
    const int b = bgr & 0xFF, g = bgr >> 8 & 0xFF, r = bgr >> 16 & 0xFF;
    std::size_t best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < colours && i < palette.size(); ++i) {
        const int dr = palette[i].peRed - r, dg = palette[i].peGreen - g, db = palette[i].peBlue - b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return static_cast<uint8_t>(best);
}

} // namespace

int GetDIBits(const DeviceContext& dc, HBITMAP bitmap, uint32_t start, uint32_t lines, void* bits,
              BITMAPINFOHEADER* info, uint32_t usage)
{
    const auto o = LookUpObject(bitmap);
    if (!o || o->kind != ObjectKind::Bitmap || !info || info->biSize < sizeof(BITMAPINFOHEADER) ||
        usage != DIB_RGB_COLORS || info->biCompression != BI_RGB)
        return 0;
    const uint16_t depth = info->biBitCount;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32)
        return 0;
    info->biWidth = o->width;
    info->biHeight = o->height;
    info->biPlanes = 1;
    const uint64_t row = RowBytes(static_cast<uint64_t>(o->width), depth);
    info->biSizeImage = static_cast<uint32_t>(row * static_cast<uint64_t>(o->height));
    const std::size_t colours = depth <= 8 ? std::size_t{1} << depth : 0;
    const auto paletteObject = LookUpObject(dc.GetCurrentObject(OBJ_PAL));
    std::vector<PALETTEENTRY> palette = paletteObject ? paletteObject->palette : std::vector<PALETTEENTRY>{};
    if (colours != 0) {
        // The colour table: the palette's first entries, black for the rest.
        palette.resize(std::max(palette.size(), colours), PALETTEENTRY{0, 0, 0, 0});
        auto* table = reinterpret_cast<uint8_t*>(info) + info->biSize;
        for (std::size_t i = 0; i < colours; ++i) {
            const uint8_t quad[4] = {palette[i].peBlue, palette[i].peGreen, palette[i].peRed, 0};
            std::memcpy(table + i * 4, quad, 4);
        }
    }
    if (!bits)
        return o->height;
    if (start >= static_cast<uint32_t>(o->height))
        return 0;
    lines = std::min<uint32_t>(lines, static_cast<uint32_t>(o->height) - start);
    auto* out = static_cast<uint8_t*>(bits);
    for (uint32_t l = 0; l < lines; ++l) {
        // Bottom-up: DIB row `start + l` is bitmap row height - 1 - (start + l).
        const uint32_t* source = o->pixels.data() + std::size_t(o->height - 1 - int32_t(start + l)) * std::size_t(o->width);
        uint8_t* dest = out + std::size_t(row) * l;
        std::memset(dest, 0, std::size_t(row));
        for (int32_t x = 0; x < o->width; ++x) {
            const uint32_t c = source[x];
            switch (depth) {
            case 32: std::memcpy(dest + x * 4, &c, 4); break;
            case 24:
                dest[x * 3] = static_cast<uint8_t>(c);
                dest[x * 3 + 1] = static_cast<uint8_t>(c >> 8);
                dest[x * 3 + 2] = static_cast<uint8_t>(c >> 16);
                break;
            case 16: {
                const uint16_t v = static_cast<uint16_t>((c >> 19 & 0x1F) << 10 | (c >> 11 & 0x1F) << 5 | (c >> 3 & 0x1F));
                std::memcpy(dest + x * 2, &v, 2);
                break;
            }
            default: {
                const uint8_t index = Nearest(palette, colours, c);
                const int perByte = 8 / depth;
                const int shift = (perByte - 1 - x % perByte) * depth;
                dest[x / perByte] = static_cast<uint8_t>(dest[x / perByte] | index << shift);
                break;
            }
            }
        }
    }
    return static_cast<int>(lines);
}

} // namespace gdi
