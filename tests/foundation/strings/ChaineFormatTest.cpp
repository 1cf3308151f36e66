#include <gtest/gtest.h>

#include <string>

#include "foundation/locale/ELoc.h"
#include "foundation/strings/Chaine.h"
#include "foundation/strings/StringResources.h"
#include "platform/win/Resources.h"
#include "platform/win/StringBlock.h"
#include "tests/support/ChainePrinter.h"

namespace {

// Restores the process-wide language state the tests change.
class StringResources : public ::testing::Test {
protected:
    void SetUp() override { m_language = ELoc::GetLanguageID(); }
    void TearDown() override
    {
        win::SetMainModule(nullptr);
        ELoc::SetLanguage(m_language);
        win::SetThreadLocale(win::GetUserDefaultLCID());
    }

    // A module with string `id` in each (language, text).
    static void AddString(win::ResourceModule& m, uint32_t id, win::LANGID language, const std::u16string& text)
    {
        std::array<std::u16string, 16> strings;
        strings[id & 15] = text;
        m.Add(win::RT_STRING, static_cast<uint16_t>((id >> 4) + 1), language, win::BuildStringBlock(strings));
    }

private:
    uint16_t m_language = 0;
};

std::string Text(const WideResourceBuffer& b) { return b.ToChaine().GetString(); }

} // namespace

TEST(ChaineFormat, MeasuresEveryConversion)
{
    Chaine s;
    s.Format("%5.2f|%s|%c", 3.14159, "ab", 'x');
    EXPECT_STREQ(s, " 3.14|ab|x");
    s.Format("%E", 1e300);
    EXPECT_STREQ(s, "1.000000E+300") << "upper-case E is measured like the rest";
    s.Format("%.400f", 1.0);
    EXPECT_EQ(s.GetLength(), 402);
    const std::string big(100000, 'z');
    s.Format("[%s]", big.c_str());
    EXPECT_EQ(s.GetLength(), 100002);
    EXPECT_EQ(s.Block()->length, 100003u) << "fitted to the text";
}

TEST(ChaineFormat, ArgumentsMayPointIntoTheString)
{
    Chaine s("abc");
    s.Format("%s-%s", s.GetString(), s.GetString());
    EXPECT_STREQ(s, "abc-abc");
}

TEST(ChaineFormat, EmptyResultIsTheSharedEmptyString)
{
    Chaine s("x");
    s.Format("%s", "");
    EXPECT_TRUE(s.IsSharedEmpty());
}

TEST_F(StringResources, BlockAndIndexOfAnId)
{
    // 15022 is entry 14 of block 939; the same entry of the block before must not answer.
    win::ResourceModule m("m");
    std::array<std::u16string, 16> strings;
    strings[13] = u"entry 13";
    strings[14] = u"entry 14";
    m.Add(win::RT_STRING, 939, 0, win::BuildStringBlock(strings));
    std::array<std::u16string, 16> before;
    before[14] = u"wrong block";
    m.Add(win::RT_STRING, 938, 0, win::BuildStringBlock(before));
    WideResourceBuffer b;
    ASSERT_TRUE(LoadStringNeutral(b, 15022, &m));
    EXPECT_EQ(Text(b), "entry 14");
    EXPECT_FALSE(LoadStringNeutral(b, 15023, &m)) << "entry 15 is empty";
    EXPECT_TRUE(b.IsEmpty());
}

TEST_F(StringResources, DamagedBlocks)
{
    win::ResourceModule m("m");
    // Entry 0 claims 50 characters but only 2 follow: clipped to what the block holds.
    m.Add(win::RT_STRING, 1, 0, {50, 0, 'h', 0, 'i', 0});
    // A block that ends before entry 3 is reached.
    m.Add(win::RT_STRING, 2, 0, {1, 0, 'a', 0, 0, 0});
    WideResourceBuffer b;
    EXPECT_TRUE(LoadStringNeutral(b, 0, &m));
    EXPECT_EQ(Text(b), "hi");
    b.Writable() = u"old";
    EXPECT_FALSE(LoadStringNeutral(b, 16 + 3, &m));
    EXPECT_TRUE(b.IsEmpty()) << "a short block empties the buffer";
    b.Writable() = u"old";
    EXPECT_FALSE(LoadStringNeutral(b, 100, &m));
    EXPECT_EQ(Text(b), "old") << "a missing block leaves it untouched";
}

TEST_F(StringResources, LanguageFallback)
{
    win::ResourceModule m("m");
    AddString(m, 5, 1036, u"fran\u00E7ais");
    Chaine s;
    EXPECT_TRUE(s.LoadStringInLanguage(5, &m, 2055)) << "the default search finds the French one";
    EXPECT_STREQ(s, "fran\xE7" "ais");
    EXPECT_FALSE(s.LoadStringInLanguage(5, &m, 0)) << "language 0: only the neutral search";
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_FALSE(s.LoadStringNeutral(5, &m));
    ELoc::SetLanguage(2055);
    EXPECT_STREQ(Chaine(5, &m), "fran\xE7" "ais") << "the interface language lacks it";
    AddString(m, 6, 2055, u"");
    EXPECT_FALSE(s.LoadString(6, &m)) << "a string of length 0";
    EXPECT_TRUE(s.IsEmpty());
}

TEST_F(StringResources, EngineTablesInBothLanguages)
{
    const win::ResourceModule* engine = GetDllInstance();
    Chaine s;
    ASSERT_TRUE(s.LoadStringInLanguage(64012, engine, 1036));
    EXPECT_STREQ(s, "Erreur Windows : %d");
    ASSERT_TRUE(s.LoadStringInLanguage(64012, engine, 2055));
    EXPECT_STREQ(s, "Windows-Fehler : %d");
    ASSERT_TRUE(s.LoadStringInLanguage(64129, engine, 1036));
    EXPECT_STREQ(s, "Champ m\xE9mo\nde texte.");
    ASSERT_TRUE(s.LoadStringInLanguage(15701, engine, 2055)) << "French where Swiss German has none";
    EXPECT_STREQ(s, "Le mod\xE8le %s n'a pas \xE9t\xE9 trouv\xE9 !");
}

TEST_F(StringResources, ResourceIdPointerLoadsTheString)
{
    ELoc::SetLanguage(1036);
    EXPECT_STREQ(Chaine(reinterpret_cast<const char*>(uintptr_t{64132})), "Variable inconnue :");
    EXPECT_TRUE(Chaine(reinterpret_cast<const char*>(uintptr_t{0})).IsSharedEmpty());
    // The executable comes first in the resource chain.
    win::ResourceModule host("host");
    AddString(host, 64132, 1036, u"de l'application");
    win::SetMainModule(&host);
    EXPECT_STREQ(Chaine(reinterpret_cast<const char*>(uintptr_t{64132})), "de l'application");
}

TEST_F(StringResources, FormattingFromResources)
{
    ELoc::SetLanguage(1036);
    Chaine s;
    s.FormatResource(GetDllInstance(), 64012, 5);
    EXPECT_STREQ(s, "Erreur Windows : 5");
    s.FormatAfxString(64009, 2);
    EXPECT_STREQ(s, " (cf note n\xB0" "2) ");
    ELoc::SetLanguage(2055);
    s.FormatAfxString(64009, 2);
    EXPECT_STREQ(s, "(s. Anmerkung Nr. 2) ");
}

TEST_F(StringResources, SystemErrorTexts)
{
    ELoc::SetLanguage(1036);
    Chaine s;
    s.FormatSystemError(2);
    EXPECT_STREQ(s, "The system cannot find the file specified.\r\n");
    s.FormatSystemError(193, "x.exe");
    EXPECT_STREQ(s, "x.exe is not a valid Win32 application.\r\n");
    s.FormatSystemError(424242);
    EXPECT_STREQ(s, "Erreur Windows : 424242") << "no system text: the engine's message";
    ELoc::SetLanguage(2055);
    s.FormatSystemError(424242);
    EXPECT_STREQ(s, "Windows-Fehler : 424242");
}
