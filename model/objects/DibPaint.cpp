#include "model/objects/DibPaint.h"

#include <cstring>

#include "model/objects/Dib.h"
#include "platform/gdi/DibBits.h"

std::unique_ptr<sys::GlobalBlock> DibFromBitmap(gdi::HBITMAP bitmap, uint32_t compression, gdi::HPALETTE palette)
{
    if (compression == BI_BITFIELDS)
        return nullptr;
    BITMAP bm{};
    if (gdi::GetObjectType(bitmap) != OBJ_BITMAP || gdi::GetObjectA(bitmap, sizeof bm, &bm) != sizeof bm)
        return nullptr;
    if (gdi::LookUpObject(palette) == nullptr)
        palette = gdi::GetStockObject(DEFAULT_PALETTE);

    BITMAPINFOHEADER header{sizeof header, bm.bmWidth, bm.bmHeight, 1,
                            static_cast<uint16_t>(bm.bmPlanes * bm.bmBitsPixel), compression, 0, 0, 0, 0, 0};
    const std::size_t tableSize = DibPaletteSize(&header, sizeof header);
    gdi::DisplayContext screen;
    const gdi::HPALETTE previous = screen.SelectPalette(palette, false);
    auto block = std::make_unique<sys::GlobalBlock>(sizeof header + tableSize);
    std::memcpy(block->Lock(), &header, sizeof header);
    auto* info = reinterpret_cast<BITMAPINFOHEADER*>(block->Lock());
    bool made = gdi::GetDIBits(screen, bitmap, 0, static_cast<uint32_t>(bm.bmHeight), nullptr, info, DIB_RGB_COLORS) != 0;
    if (made) {
        std::memcpy(&header, block->Lock(), sizeof header);
        if (header.biSizeImage == 0) {
            header.biSizeImage = (header.biBitCount * static_cast<uint32_t>(header.biWidth) + 31) / 32 * 4 *
                                 static_cast<uint32_t>(header.biHeight);
            if (compression != BI_RGB)
                header.biSizeImage = header.biSizeImage * 3 / 2;
            std::memcpy(block->Lock(), &header, sizeof header);
        }
        block->Resize(sizeof header + tableSize + header.biSizeImage);
        info = reinterpret_cast<BITMAPINFOHEADER*>(block->Lock());
        made = gdi::GetDIBits(screen, bitmap, 0, static_cast<uint32_t>(header.biHeight),
                              block->Lock() + sizeof header + tableSize, info, DIB_RGB_COLORS) != 0;
    }
    screen.SelectPalette(previous, false);
    return made ? std::move(block) : nullptr;
}

int PaintDib(gdi::HDC dc, const RECT& destination, const sys::GlobalBlock* dib, const RECT& source,
             gdi::HPALETTE palette)
{
    if (!dc || !dib || !dib->Lock())
        return 0;
    const uint8_t* bytes = dib->Lock();
    const std::size_t size = dib->Size();
    gdi::HPALETTE previous{};
    if (gdi::LookUpObject(palette))
        previous = dc->SelectPalette(palette, true);
    dc->SetStretchBltMode(COLORONCOLOR);
    POINT corners[2] = {{destination.left, destination.top}, {destination.right, destination.bottom}};
    dc->DPtoLP(corners, 2);
    const int32_t w = corners[1].x - corners[0].x, h = corners[1].y - corners[0].y;
    const int32_t sw = source.right - source.left, sh = source.bottom - source.top;
    int result;
    if (w == sw && h == sh) {
        // The unscaled copy counts its source rows from the bottom of the DIB.
        const int32_t fromBottom = DibHeight(bytes, size) - source.top - sh;
        result = dc->SetDIBitsToDevice(corners[0].x, corners[0].y, w, h, source.left, fromBottom, 0,
                                       static_cast<uint32_t>(DibHeight(bytes, size) < 0 ? -DibHeight(bytes, size)
                                                                                          : DibHeight(bytes, size)),
                                       bytes, size, DIB_RGB_COLORS);
    } else {
        result = dc->StretchDIBits(corners[0].x, corners[0].y, w, h, source.left, source.top, sw, sh, bytes, size,
                                   DIB_RGB_COLORS, SRCCOPY);
    }
    if (previous != gdi::kNullObject)
        dc->SelectPalette(previous, true);
    return result;
}
