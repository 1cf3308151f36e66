#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/objects/Dib.h"
#include "model/objects/DibPaint.h"
#include "platform/gdi/EmfReader.h"
#include "platform/gdi/EmfRecorder.h"
#include "platform/gdi/EmfRecords.h"

namespace {

// 3 × 2 pixels: top row red, green, blue; bottom row white, black, grey.
gdi::HBITMAP Bitmap(uint16_t depth)
{
    return gdi::CreateBitmap(3, 2, depth, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080});
}

BITMAPINFOHEADER HeaderOf(const sys::GlobalBlock& dib)
{
    BITMAPINFOHEADER h;
    std::memcpy(&h, dib.Lock(), sizeof h);
    return h;
}

TEST(DibFromBitmap, A24BitBitmapHasNoColourTableAndBottomUpRows)
{
    const gdi::HBITMAP bitmap = Bitmap(24);
    const auto dib = DibFromBitmap(bitmap, BI_RGB, {});
    ASSERT_NE(dib, nullptr);
    const BITMAPINFOHEADER h = HeaderOf(*dib);
    EXPECT_EQ(h.biWidth, 3);
    EXPECT_EQ(h.biHeight, 2);
    EXPECT_EQ(h.biBitCount, 24);
    EXPECT_EQ(h.biSizeImage, 24u) << "rows of 9 bytes padded to 12";
    EXPECT_EQ(dib->Size(), 40u + 24u);
    const uint8_t* bits = DibBits(dib->Lock(), dib->Size());
    ASSERT_EQ(bits, dib->Lock() + 40);
    // The first row of the DIB is the bottom row: white, black, grey (blue, green, red).
    EXPECT_EQ(std::vector<uint8_t>(bits, bits + 9), (std::vector<uint8_t>{255, 255, 255, 0, 0, 0, 128, 128, 128}));
    EXPECT_EQ(std::vector<uint8_t>(bits + 12, bits + 21), (std::vector<uint8_t>{0, 0, 255, 0, 255, 0, 255, 0, 0}));
    gdi::DeleteObject(bitmap);
}

TEST(DibFromBitmap, An8BitBitmapTakesThePaletteAsItsColourTable)
{
    const gdi::HBITMAP bitmap = Bitmap(8);
    const gdi::HPALETTE palette =
        gdi::CreatePalette({{0, 0, 0, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}, {255, 255, 255, 0}});
    const auto dib = DibFromBitmap(bitmap, BI_RGB, palette);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(DibNumColors(dib->Lock(), dib->Size()), 256u);
    EXPECT_EQ(dib->Size(), 40u + 1024u + 8u);
    const uint8_t* table = dib->Lock() + 40;
    EXPECT_EQ(std::vector<uint8_t>(table + 4, table + 8), (std::vector<uint8_t>{0, 0, 255, 0})) << "red, as blue green red";
    const uint8_t* bits = DibBits(dib->Lock(), dib->Size());
    EXPECT_EQ(std::vector<uint8_t>(bits, bits + 3), (std::vector<uint8_t>{4, 0, 4})) << "white, black, and grey (128) nearer white";
    EXPECT_EQ(std::vector<uint8_t>(bits + 4, bits + 7), (std::vector<uint8_t>{1, 2, 3}));
    gdi::DeleteObject(bitmap);
    gdi::DeleteObject(palette);
}

TEST(DibFromBitmap, RefusesBitFieldsUnknownBitmapsAndCompressedBits)
{
    const gdi::HBITMAP bitmap = Bitmap(24);
    EXPECT_EQ(DibFromBitmap(bitmap, BI_BITFIELDS, {}), nullptr);
    EXPECT_EQ(DibFromBitmap(bitmap, BI_RLE8, {}), nullptr);
    gdi::DeleteObject(bitmap);
    EXPECT_EQ(DibFromBitmap(bitmap, BI_RGB, {}), nullptr) << "deleted";
    EXPECT_EQ(DibFromBitmap(gdi::GetStockObject(BLACK_PEN), BI_RGB, {}), nullptr);
}

// The types of the drawing records of a recording.
std::vector<uint32_t> Blits(const gdi::EnhMetaFile& m)
{
    std::vector<uint32_t> types;
    gdi::EmfReader reader(m.Bits().data(), m.Bits().size());
    gdi::EmfRecord r;
    while (reader.Next(r))
        if (r.type == gdi::emr::SETDIBITSTODEVICE || r.type == gdi::emr::STRETCHDIBITS)
            types.push_back(r.type);
    return types;
}

TEST(PaintDib, CopiesUnscaledIntoARectangleOfTheSourceSizeAndStretchesOtherwise)
{
    const gdi::HBITMAP bitmap = Bitmap(24);
    const auto dib = DibFromBitmap(bitmap, BI_RGB, {});
    ASSERT_NE(dib, nullptr);
    gdi::EmfRecorder dc(gdi::DeviceCaps::Printer(2400, 3400, 300, 300, {2480, 3508}, {40, 54}), nullptr, u"");
    EXPECT_EQ(PaintDib(&dc, {10, 10, 13, 12}, dib.get(), {0, 0, 3, 2}, {}), 2);
    EXPECT_EQ(PaintDib(&dc, {100, 100, 400, 300}, dib.get(), {0, 0, 3, 2}, {}), 2);
    EXPECT_EQ(PaintDib(&dc, {100, 100, 400, 300}, nullptr, {0, 0, 3, 2}, {}), 0);
    EXPECT_EQ(dc.GetStretchBltMode(), COLORONCOLOR);
    const auto page = dc.Close();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Blits(*page), (std::vector<uint32_t>{gdi::emr::SETDIBITSTODEVICE, gdi::emr::STRETCHDIBITS}));
    EXPECT_EQ(page->Header().rclBounds, (RECT{10, 10, 399, 299}));
    gdi::DeleteObject(bitmap);
}

} // namespace
