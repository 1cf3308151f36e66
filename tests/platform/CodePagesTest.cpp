#include <gtest/gtest.h>

#include "platform/codepages/CodePages.h"

TEST(CodePages, Cp1252RoundTripsThroughUtf8AndUtf16)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(win::Utf8ToCp1252(win::Cp1252ToUtf8(all)), all);
    EXPECT_EQ(win::Utf16ToCp1252(win::Cp1252ToUtf16(all)), all);
}

TEST(CodePages, KnownCharacters)
{
    struct Case { unsigned char byte; int codePage; char16_t unicode; };
    const Case cases[] = {
        {0x80, 1252, 0x20AC}, {0x9F, 1252, 0x0178}, {0xE9, 1252, 0x00E9},
        {0x82, 850, 0x00E9},  {0xD5, 850, 0x0131},  {0xFF, 850, 0x00A0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(win::ToUnicode(c.byte, c.codePage), c.unicode);
        EXPECT_EQ(win::FromUnicode(c.unicode, c.codePage), c.byte);
    }
    EXPECT_EQ(win::FromUnicode(0x20AC, 850), -1);
}

TEST(CodePages, InvalidUtf8BecomesTheReplacement)
{
    EXPECT_EQ(win::Utf8ToCp1252("a\xC3(b"), "a?(b");
    EXPECT_EQ(win::Utf8ToCp1252("\xE2\x82\xAC"), "\x80");
    EXPECT_EQ(win::Utf8ToCp1252("\xF0\x9F\x98\x80"), "?") << "outside code page 1252";
    EXPECT_EQ(win::Utf16ToUtf8(win::Utf8ToUtf16("\xF0\x9F\x98\x80")), "\xF0\x9F\x98\x80");
}
