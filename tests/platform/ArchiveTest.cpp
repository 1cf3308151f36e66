#include <gtest/gtest.h>

#include "platform/archive/Archive.h"

TEST(Archive, NumbersAreLittleEndian)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << uint8_t{0x01} << uint16_t{0x0203} << uint32_t{0x04050607} << int32_t{-2} << 1.0;
    }
    const std::vector<unsigned char> expected = {0x01, 0x03, 0x02, 0x07, 0x06, 0x05, 0x04, 0xFE, 0xFF, 0xFF,
                                                 0xFF, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    EXPECT_EQ(file.Bytes(), expected);
    file.Seek(0, CFile::begin);
    CArchive in(&file, CArchive::load);
    uint8_t a; uint16_t b; uint32_t c; int32_t d; double e;
    in >> a >> b >> c >> d >> e;
    EXPECT_EQ(b, 0x0203);
    EXPECT_EQ(d, -2);
    EXPECT_EQ(e, 1.0);
    EXPECT_THROW(in >> a, CArchiveException);
}

TEST(Archive, CountForms)
{
    struct Case { uint32_t count; std::size_t bytes; };
    const Case cases[] = {{0, 2}, {0xFFFE, 2}, {0xFFFF, 6}, {70000, 6}};
    for (const Case& c : cases) {
        CMemFile file;
        CArchive out(&file, CArchive::store);
        out.WriteCount(c.count);
        EXPECT_EQ(file.Bytes().size(), c.bytes);
        file.Seek(0, CFile::begin);
        CArchive in(&file, CArchive::load);
        EXPECT_EQ(in.ReadCount(), c.count);
    }
}
