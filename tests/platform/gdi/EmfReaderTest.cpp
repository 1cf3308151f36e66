#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/EmfReader.h"
#include "platform/gdi/EmfRecorder.h"
#include "platform/gdi/EmfRecords.h"

namespace {

using namespace gdi;

// A small sound page: a font, a text with advances, a rectangle, a DIB.
std::vector<uint8_t> SoundPage()
{
    EmfRecorder dc(DeviceCaps::Printer(2400, 3400, 300, 300, {2480, 3508}, {40, 54}), nullptr, u"desc");
    LOGFONTA f{};
    f.lfHeight = -40;
    const HFONT font = CreateFontIndirectA(f);
    const HGDIOBJ old = dc.SelectObject(font);
    const int32_t dx[2] = {20, 20};
    dc.ExtTextOutA(10, 10, 0, nullptr, "ab", dx);
    dc.Rectangle(0, 0, 50, 50);
    BITMAPINFOHEADER h{sizeof h, 1, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint8_t> dib(sizeof h + 4);
    std::memcpy(dib.data(), &h, sizeof h);
    dc.StretchDIBits(0, 0, 10, 10, 0, 0, 1, 1, dib.data(), dib.size(), DIB_RGB_COLORS, SRCCOPY);
    dc.SelectObject(old);
    DeleteObject(font);
    return dc.Close()->Bits();
}

// The offset of the first record of `type`.
std::size_t OffsetOf(const std::vector<uint8_t>& bytes, uint32_t type)
{
    EmfReader reader(bytes.data(), bytes.size());
    EmfRecord r;
    while (reader.Next(r))
        if (r.type == type)
            return static_cast<std::size_t>(r.bytes - bytes.data());
    ADD_FAILURE() << "no record " << type;
    return 0;
}

void Put(std::vector<uint8_t>& bytes, std::size_t offset, uint32_t value) { std::memcpy(&bytes[offset], &value, 4); }

TEST(EmfReader, ReadsARecordedPageToItsEnd)
{
    const std::vector<uint8_t> bytes = SoundPage();
    EXPECT_EQ(CheckEnhMetaFile(bytes.data(), bytes.size()), "");
    EXPECT_NE(EnhMetaFile::FromBits(bytes.data(), bytes.size()), nullptr);
}

TEST(EmfReader, RefusesDamagedFilesCleanly)
{
    const std::vector<uint8_t> sound = SoundPage();
    const std::size_t text = OffsetOf(sound, emr::EXTTEXTOUTW);
    const std::size_t rect = OffsetOf(sound, emr::RECTANGLE);
    const std::size_t dib = OffsetOf(sound, emr::STRETCHDIBITS);
    const std::size_t select = OffsetOf(sound, emr::SELECTOBJECT);
    struct Case {
        const char* intent;
        std::size_t offset;
        uint32_t value;
        std::size_t cut; // bytes kept, 0: all
    } cases[] = {
        {"a file cut inside a record", 0, 0, sound.size() - 30},
        {"a file cut inside the header", 0, 0, 60},
        {"a record larger than the bytes that remain", rect + 4, 0x10000, 0},
        {"a record of a size not a multiple of 4", rect + 4, 22, 0},
        {"a record of size 0, which would never end", rect + 4, 0, 0},
        {"a rectangle shorter than its fixed part", rect + 4, 16, 0},
        {"a length beyond the bytes", 48, static_cast<uint32_t>(sound.size() + 4), 0},
        {"a text whose characters lie beyond the record", text + 36 + 12, 0x7FFFFFF0, 0},
        {"a text whose advances lie beyond the record", text + 36 + 36, 0xFFFFFF00, 0},
        {"a text with a huge character count", text + 36 + 8, 0x40000000, 0},
        {"a DIB whose bits lie beyond the record", dib + 8 + 16 + 24 + 12, 0x7FFFFFFF, 0},
        {"a DIB header offset beyond the record", dib + 8 + 16 + 24, 0xFFFFFFF0, 0},
        {"a selection outside the handle table", select + 8, 200, 0},
        {"a description beyond the header", 64, 0xFFFF0000, 0},
        {"an end-of-file record turned into an unknown one", sound.size() - 20, 0x7777, 0},
        {"a second header", rect, 1, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = sound;
        if (c.cut)
            bytes.resize(c.cut);
        else
            Put(bytes, c.offset, c.value);
        EmfReader reader(bytes.data(), bytes.size());
        EmfRecord r;
        int records = 0;
        while (reader.Next(r)) {
            ASSERT_LE(r.bytes + r.size, bytes.data() + bytes.size()) << c.intent;
            ++records;
        }
        EXPECT_TRUE(reader.Failed()) << c.intent;
        EXPECT_FALSE(reader.Error().empty()) << c.intent;
        EXPECT_EQ(EnhMetaFile::FromBits(bytes.data(), bytes.size()), nullptr) << c.intent;
    }
}

TEST(EmfReader, SkipsUnknownRecordsAndEmfPlusComments)
{
    std::vector<uint8_t> bytes = SoundPage();
    const std::size_t rect = OffsetOf(bytes, emr::RECTANGLE);
    // An EMF+ comment and an unknown record before the rectangle.
    std::vector<uint8_t> extra(16 + 12, 0);
    Put(extra, 0, emr::GDICOMMENT);
    Put(extra, 4, 16);
    Put(extra, 8, 4);
    Put(extra, 12, emr::kEmfPlusComment);
    Put(extra, 16, 0x7001);
    Put(extra, 20, 12);
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(rect), extra.begin(), extra.end());
    Put(bytes, 48, static_cast<uint32_t>(bytes.size()));
    std::vector<uint32_t> types;
    EmfReader reader(bytes.data(), bytes.size());
    EmfRecord r;
    while (reader.Next(r))
        types.push_back(r.type);
    EXPECT_FALSE(reader.Failed()) << reader.Error();
    for (uint32_t t : types) {
        EXPECT_NE(t, 0x7001u);
        EXPECT_NE(t, static_cast<uint32_t>(emr::GDICOMMENT));
    }
    EXPECT_EQ(types.back(), static_cast<uint32_t>(emr::END_OF_FILE));
}

} // namespace
