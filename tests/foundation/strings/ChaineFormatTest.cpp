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

// Formats without the compiler's printf check, as a format from a string resource is: the
// Windows conversions are not the C library's.
std::string WindowsFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Chaine s("old text");
    s.FormatV(format, args);
    va_end(args);
    return std::string(s.GetString(), static_cast<std::size_t>(s.GetLength()));
}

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

TEST(ChaineFormat, WindowsSizePrefixesTakeTheirWidth)
{
    const long long big = 5000000000LL;  // above 32 bits
    const unsigned long long huge = 0xFEDCBA9876543210ULL;
    EXPECT_EQ(WindowsFormat("%I64d", big), "5000000000") << "not 705032704 after 55 blanks";
    EXPECT_EQ(WindowsFormat("%I64d", -big), "-5000000000");
    EXPECT_EQ(WindowsFormat("%I64u|%I64x|%I64X", huge, huge, huge),
              "18364758544493064720|fedcba9876543210|FEDCBA9876543210");
    EXPECT_EQ(WindowsFormat("[%12I64d]", big), "[  5000000000]") << "width before the prefix";
    EXPECT_EQ(WindowsFormat("[%-*I64d]", 12, big), "[5000000000  ]") << "width from the arguments";
    EXPECT_EQ(WindowsFormat("%I32d|%I32u", -7, 4000000000u), "-7|4000000000");
    EXPECT_EQ(WindowsFormat("%Id|%Iu", static_cast<std::ptrdiff_t>(-big), static_cast<std::size_t>(big)),
              "-5000000000|5000000000") << "I is pointer-sized";
    EXPECT_EQ(WindowsFormat("%lld|%I64d|%d", big, big, 3), "5000000000|5000000000|3")
        << "the arguments after a 64-bit one are still in step";
    EXPECT_EQ(WindowsFormat("%hd|%hhu", 70000, 257), "4464|1");
    EXPECT_EQ(WindowsFormat("%Fs|%Np", "far", nullptr), "far|(nil)") << "F and N mean nothing";
}

TEST(ChaineFormat, WideTextsAndCharactersAreConvertedToCodePage1252)
{
    const char16_t* wide = u"caf\u00e9 \u20ac";
    EXPECT_EQ(WindowsFormat("%S", wide), "caf\xe9 \x80");
    EXPECT_EQ(WindowsFormat("%ls|%ws", wide, wide), "caf\xe9 \x80|caf\xe9 \x80");
    EXPECT_EQ(WindowsFormat("%hS|%s", "narrow", "plain"), "narrow|plain") << "h makes S narrow";
    EXPECT_EQ(WindowsFormat("[%8.3S]", wide), "[     caf]") << "width and precision apply";
    EXPECT_EQ(WindowsFormat("%C%wc%c", static_cast<int>(u'\u20ac'), static_cast<int>(u'\u00e9'), 'x'),
              "\x80\xe9x");
    EXPECT_EQ(WindowsFormat("%S", static_cast<const char16_t*>(nullptr)), "(null)");
    EXPECT_EQ(WindowsFormat("%S", u"\u4e2d"), "?") << "a character 1252 lacks";
}

TEST(ChaineFormat, OddConversionsAreHarmless)
{
    int written = 42;
    EXPECT_EQ(WindowsFormat("a%nb", &written), "ab");
    EXPECT_EQ(written, 42) << "%n writes nothing";
    EXPECT_EQ(WindowsFormat("100%%"), "100%");
    EXPECT_EQ(WindowsFormat("%y|%d", 5), "%y|5") << "an unknown conversion is copied and takes nothing";
    EXPECT_EQ(WindowsFormat("end %"), "end %");
    EXPECT_EQ(WindowsFormat("%c", 0), std::string(1, '\0')) << "a NUL character is kept";
    EXPECT_EQ(WindowsFormat("%.3f|%e|%g|%Lf", 2.5, 1e10, 0.5, 1.25L), "2.500|1.000000e+10|0.5|1.250000");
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
