#include <gtest/gtest.h>

#include <cmath>

#include "foundation/numbers/words/AmountInWordsEn.h"
#include "tests/support/ChainePrinter.h"

namespace {

constexpr const char* kEuros = "euros,euro;cents,cent";

} // namespace

TEST(AmountInWordsEn, TwoDecimalsModeThree)
{
    struct Case {
        double value;
        int sublanguage;
        const char* text;
        const char* intent;
    } cases[] = {
        {12.5, 1, "twelve euros and fifty cents", "whole part and fraction"},
        {1, 1, "one euro", "the form for one"},
        {0, 1, "no euro", "zero is no"},
        {-1.01, 1, "minus one euro and one cent", "negative with a fraction"},
        {30, 1, "thirty euros", "tens"},
        {45, 1, "forty five euros", "tens and units apart"},
        {100, 1, "one hundred euros", "one hundred"},
        {105, 1, "one hundred and five euros", "and after hundred"},
        {1105, 1, "one thousand one hundred and five euros", "thousands"},
        {2000000, 1, "two million euros", "million"},
        {3e9, 1, "three billion euros", "short scale"},
        {3e9, 2, "three milliard euros", "long scale, sublanguage 2"},
        {3e12, 2, "three billion euros", "long scale billion"},
        {3e12, 4, "three billion euros", "sublanguage 4 is long scale too"},
        {3e12, 3, "three trillion euros", "short scale trillion"},
        {1e57, 1, "one octodecillion euros", "short-scale prefixes"},
        {1e60, 1, "one novemdecillion euros", "the last short-scale name"},
        {1e114, 2, "one novemdecillion euros", "the last long-scale name"},
        {1e111, 2, "one octodecilliard euros", "long-scale illiard"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AmountInWordsEn(c.sublanguage, c.value, 2, 3, kEuros, 0, 0), c.text) << c.intent;
}

TEST(AmountInWordsEn, OnlyDotAndNoUnits)
{
    EXPECT_EQ(AmountInWordsEn(1, 12, 2, 0, kEuros, 0, 0), "twelve euros only") << "mode 0, no cents";
    EXPECT_EQ(AmountInWordsEn(1, 3.05, 2, 3, "euros,euro", 0, 0), "three euros dot zero five");
    EXPECT_EQ(AmountInWordsEn(1, 3.5, 2, 3, "euros,euro", 0, 0), "three euros dot fifty")
        << "the two-digit text 50 is read as a number";
    EXPECT_EQ(AmountInWordsEn(1, 1, 2, 3, "", 0, 0), "one");
    EXPECT_EQ(NumberInWordsEn(1, 21, ""), "twenty one");
}

TEST(AmountInWordsEn, BeyondTheLastScaleWordTheNumberIsInDigits)
{
    // Powers of two are whole doubles, so their digits are known exactly.
    struct Case {
        double value;
        int sublanguage;
        const char* text;
        const char* intent;
    } cases[] = {
        {std::ldexp(1.0, 210), 1,
         "1645504557321206042154969182557350504982735865633579863348609024.00 euros",
         "past novemdecillion on the short scale (64 digits)"},
        {std::ldexp(3.0, 390), 2,
         "7565185189707740008757575699227573850575309939929365760246072333615178580127464437391539120"
         "937903803034872574138908672.00 euros",
         "past the last long-scale group (118 digits): no digit lost"},
        {std::ldexp(1.0, 400), 2,
         "2582249878086908589655919172003011874329705792829223512830659356540647622016841194629645353"
         "280137831435903171972747493376.00 euros",
         "far past it (121 digits)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberInWordsEn(c.sublanguage, c.value, kEuros), c.text) << c.intent;
}

TEST(AmountInWordsEn, CurrencyUnitWords)
{
    Chaine fractionSymbol, main, fraction;
    CurrencyUnitWordsEn("\xA3", fractionSymbol, main, fraction);
    EXPECT_EQ(main, "pound");
    EXPECT_TRUE(fraction.IsEmpty());
    CurrencyUnitWordsEn("$", fractionSymbol, main, fraction);
    EXPECT_EQ(main, "dollar");
    EXPECT_EQ(fraction, "cent");
    EXPECT_EQ(fractionSymbol, "c");
    CurrencyUnitWordsEn("kr", fractionSymbol, main, fraction);
    EXPECT_EQ(main, "kr");
}
