#include <gtest/gtest.h>

#include "foundation/numbers/EGuid.h"
#include "tests/support/ChainePrinter.h"

TEST(EGuidText, ZeroGuid)
{
    EXPECT_EQ(EGuid().ToText(), "{00000000-0000-0000-0000-000000000000}");
}

TEST(EGuidText, FirstThreeFieldsAreLittleEndian)
{
    const uint8_t bytes[16] = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                               0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    const Chaine text = EGuid(bytes).ToText();
    EXPECT_EQ(text, "{00112233-4455-6677-8899-AABBCCDDEEFF}");
    EXPECT_EQ(text.GetLength(), 38);
}

TEST(ChaineWide, FromWideConvertsToTheAnsiCodePage)
{
    Chaine s("x");
    EXPECT_EQ(s.FromWide(u"d\u00E9but \u20AC"), "d\xE9" "but \x80");
    EXPECT_EQ(s.FromWide(u"\u4E2D"), "?") << "a character outside code page 1252";
    EXPECT_TRUE(s.FromWide(u"").IsSharedEmpty());
    EXPECT_TRUE(s.FromWide(nullptr).IsSharedEmpty());
}
