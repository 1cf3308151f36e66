#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/EnhMetaFile.h"

namespace {

void Put(std::vector<uint8_t>& bytes, std::size_t offset, uint32_t value) { std::memcpy(&bytes[offset], &value, 4); }

// A header record of 88 bytes and an end-of-file record of 20, with `extra` bytes after.
std::vector<uint8_t> Metafile(std::size_t extra = 0)
{
    std::vector<uint8_t> bytes(108 + extra);
    Put(bytes, 0, 1);             // header record
    Put(bytes, 4, 88);            // its size
    Put(bytes, 40, 0x464D4520);   // signature
    Put(bytes, 44, 0x10000);      // version
    Put(bytes, 48, 108);          // the whole metafile
    Put(bytes, 52, 2);            // records
    Put(bytes, 88, 14);           // end of file
    Put(bytes, 92, 20);
    return bytes;
}

TEST(EnhMetaFile, KeepsTheLengthItsHeaderDeclares)
{
    const std::vector<uint8_t> bytes = Metafile(12);
    const auto metafile = gdi::EnhMetaFile::FromBits(bytes.data(), bytes.size());
    ASSERT_NE(metafile, nullptr);
    EXPECT_EQ(metafile->Bits().size(), 108u) << "bytes after the metafile are not its own";
    EXPECT_EQ(metafile->Copy()->Bits(), metafile->Bits());
}

TEST(EnhMetaFile, RefusesWhatIsNoMetafile)
{
    struct Case {
        std::size_t offset;
        uint32_t value;
        const char* intent;
    } cases[] = {
        {0, 2, "the first record is no header"},
        {40, 0x20464D45, "another signature"},
        {48, 109, "a length beyond the bytes"},
        {4, 80, "a header shorter than any"},
        {48, 80, "a length shorter than the header"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = Metafile();
        Put(bytes, c.offset, c.value);
        EXPECT_EQ(gdi::EnhMetaFile::FromBits(bytes.data(), bytes.size()), nullptr) << c.intent;
    }
    const std::vector<uint8_t> bytes = Metafile();
    EXPECT_EQ(gdi::EnhMetaFile::FromBits(bytes.data(), 87), nullptr) << "too short for a header";
    EXPECT_EQ(gdi::EnhMetaFile::FromBits(nullptr, 0), nullptr);
}

} // namespace
