#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/objects/Dib.h"
#include "platform/gdi/DibHeaders.h"

namespace {

// A packed bitmap with an info header, a colour table of `tableEntries` and `pixelBytes`.
std::vector<uint8_t> InfoDib(uint16_t bits, uint32_t used, uint32_t compression, uint32_t tableEntries,
                             std::size_t pixelBytes)
{
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = 3;
    h.biHeight = -2;
    h.biPlanes = 1;
    h.biBitCount = bits;
    h.biCompression = compression;
    h.biClrUsed = used;
    std::vector<uint8_t> dib(sizeof h + tableEntries * sizeof(RGBQUAD) + pixelBytes);
    std::memcpy(dib.data(), &h, sizeof h);
    return dib;
}

std::vector<uint8_t> CoreDib(uint16_t bits, uint32_t tableEntries)
{
    BITMAPCOREHEADER h{};
    h.bcSize = sizeof h;
    h.bcWidth = 5;
    h.bcHeight = 4;
    h.bcPlanes = 1;
    h.bcBitCount = bits;
    std::vector<uint8_t> dib(sizeof h + tableEntries * sizeof(RGBTRIPLE) + 16);
    std::memcpy(dib.data(), &h, sizeof h);
    return dib;
}

TEST(DibMeasures, ColourTableAndBits)
{
    struct Case {
        std::vector<uint8_t> dib;
        uint32_t colours;
        std::size_t palette;
        std::size_t bitsOffset;
        const char* intent;
    } cases[] = {
        {InfoDib(8, 0, BI_RGB, 256, 8), 256, 1024, 40 + 1024, "8 bits with no used count: a full table"},
        {InfoDib(8, 16, BI_RGB, 16, 8), 16, 64, 40 + 64, "8 bits with 16 used"},
        {InfoDib(24, 0, BI_RGB, 0, 24), 0, 0, 40, "24 bits: the bits follow the header"},
        {InfoDib(24, 2, BI_RGB, 2, 24), 2, 8, 48, "a used count is honoured at 24 bits too"},
        {InfoDib(4, 0, BI_RLE4, 16, 8), 16, 64, 104, "4 bits"},
        {InfoDib(1, 0, BI_RGB, 2, 8), 2, 8, 48, "1 bit"},
        {CoreDib(8, 256), 256, 768, 12 + 768, "a core header has 3-byte entries"},
        {CoreDib(1, 2), 2, 6, 18, "core, 1 bit"},
        {CoreDib(24, 0), 0, 0, 12, "core, 24 bits"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DibNumColors(c.dib.data(), c.dib.size()), c.colours) << c.intent;
        EXPECT_EQ(DibPaletteSize(c.dib.data(), c.dib.size()), c.palette) << c.intent;
        EXPECT_EQ(DibBits(c.dib.data(), c.dib.size()), c.dib.data() + c.bitsOffset) << c.intent;
    }
}

TEST(DibMeasures, WidthAndHeightOfEitherHeader)
{
    const std::vector<uint8_t> info = InfoDib(24, 0, BI_RGB, 0, 24);
    EXPECT_EQ(DibWidth(info.data(), info.size()), 3);
    EXPECT_EQ(DibHeight(info.data(), info.size()), -2) << "a top-down bitmap keeps its sign";
    const std::vector<uint8_t> core = CoreDib(8, 256);
    EXPECT_EQ(DibWidth(core.data(), core.size()), 5);
    EXPECT_EQ(DibHeight(core.data(), core.size()), 4);
}

TEST(DibMeasures, BitFieldMasksAreRefused)
{
    const std::vector<uint8_t> dib = InfoDib(32, 0, BI_BITFIELDS, 3, 24);
    EXPECT_EQ(DibNumColors(dib.data(), dib.size()), 0u);
    EXPECT_EQ(DibPaletteSize(dib.data(), dib.size()), 0u);
    EXPECT_EQ(DibBits(dib.data(), dib.size()), nullptr) << "the masks are no colour table";
    EXPECT_EQ(DibWidth(dib.data(), dib.size()), 3) << "the header itself is readable";
}

TEST(DibMeasures, WhatCannotBeReadIsRefused)
{
    std::vector<uint8_t> v5 = InfoDib(8, 0, BI_RGB, 256, 8);
    const uint32_t v5Size = 124;
    std::memcpy(v5.data(), &v5Size, 4);
    const std::vector<uint8_t> full = InfoDib(8, 0, BI_RGB, 256, 8);
    std::vector<uint8_t> hugeCount = InfoDib(8, 0, BI_RGB, 0, 8);
    const uint32_t used = 0xFFFFFFFF;
    std::memcpy(hugeCount.data() + 32, &used, 4);
    struct Case {
        const uint8_t* dib;
        std::size_t size;
        bool headerReadable;
        const char* intent;
    } cases[] = {
        {nullptr, 0, false, "no block"},
        {full.data(), 3, false, "too short for the size field"},
        {full.data(), 39, false, "an info header cut short"},
        {v5.data(), v5.size(), false, "a header of another size"},
        {full.data(), 40 + 1023, true, "a colour table running past the end"},
        {hugeCount.data(), hugeCount.size(), true, "a used count far beyond the block"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DibBits(c.dib, c.size), nullptr) << c.intent;
        if (!c.headerReadable) {
            EXPECT_EQ(DibNumColors(c.dib, c.size), 0u) << c.intent;
            EXPECT_EQ(DibPaletteSize(c.dib, c.size), 0u) << c.intent;
            EXPECT_EQ(DibWidth(c.dib, c.size), 0) << c.intent;
            EXPECT_EQ(DibHeight(c.dib, c.size), 0) << c.intent;
        }
    }
    EXPECT_EQ(DibPaletteSize(hugeCount.data(), hugeCount.size()), std::size_t{0xFFFFFFFF} * 4)
        << "the table size does not wrap";
}

} // namespace
