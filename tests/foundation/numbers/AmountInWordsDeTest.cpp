#include <gtest/gtest.h>

#include <string>

#include "foundation/numbers/words/AmountInWordsDe.h"
#include "tests/support/ChainePrinter.h"

namespace {

constexpr const char* kEuros = "euros,euro;cents,cent";

} // namespace

TEST(AmountInWordsDe, TwoDecimalsModeThree)
{
    struct Case {
        double value;
        const char* text;
        const char* intent;
    } cases[] = {
        {12.5, "zw\xF6lf euros und f\xFCnfzig cents", "whole part and fraction"},
        {1, "eins euro", "form 0 of one"},
        {0, "null euro", "zero takes the form for one"},
        {-3, "minus drei euros", "negative"},
        {0.01, "null euro und eins cent", "the fraction form of one"},
        {21, "einundzwanzig euros", "units before tens"},
        {100, "hundert euros", "hundert without ein"},
        {101, "hunderteins euros", "the form of one at the end"},
        {116, "hundertsechzehn euros", "one compound word"},
        {1000, "tausend euros", "tausend without ein"},
        {1001, "tausendeins euros", "the form of one after tausend"},
        {2000, "zweitausend euros", "compound thousands"},
        {21000, "einundzwanzigtausend euros", "compound thousands above twenty"},
        {2321, "zweitausenddreihunderteinundzwanzig euros", "one word below a million"},
        {1000000, "eine Million euros", "eine Million"},
        {2500000, "zwei Millionen f\xFCnfhunderttausend euros", "plural, then the compound rest"},
        {1e9, "eine Milliarde euros", "the odd groups"},
        {3e12, "drei Billionen euros", "the long scale"},
        {2e60, "zwei Dezillionen euros", "the last scale prefix"},
        {12, "zw\xF6lf euros", "mode 3 writes no zero fraction"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AmountInWordsDe(1, c.value, 2, 3, kEuros, 0, 0), c.text) << c.intent;
}

TEST(AmountInWordsDe, UnitForms)
{
    struct Case {
        int form;
        double value;
        const char* text;
    } cases[] = {
        {0, 1, "eins euro"}, {1, 1, "ein euro"}, {2, 1, "eine euro"}, {3, 1, "eins euro"},
        {1, 101, "hundertein euros"}, {2, 0, "null euro"}, {7, 1, "eins euro"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AmountInWordsDe(1, c.value, 2, 3, kEuros, c.form, 0), c.text) << "form " << c.form;
    EXPECT_EQ(NumberInWordsDe(1, 1, "", 2), "eins") << "no units: always eins";
}

TEST(AmountInWordsDe, DecimalStyleAndDigits)
{
    EXPECT_EQ(AmountInWordsDe(1, 1.05, 2, 3, "euros,euro", 0, 0), "eins euro Komma null f\xFCnf");
    EXPECT_EQ(AmountInWordsDe(1, 1.5, -1, 3, "euros,euro", 0, 0), "eins euro Komma f\xFCnf");

    // 64 digits: the group above Dezilliarde has no word, so the number is written in digits.
    const Chaine text = NumberInWordsDe(1e63, 1, kEuros, 0);
    const std::string s = text.GetString();
    EXPECT_EQ(s.rfind(" euros"), s.size() - 6);
    EXPECT_EQ(s.find_first_not_of("0123456789"), 64u) << s;
    EXPECT_EQ(s.substr(0, 1), "1");
}

TEST(AmountInWordsDe, CurrencyUnitWords)
{
    Chaine fractionSymbol, main, fraction;
    CurrencyUnitWordsDe("\x80", fractionSymbol, main, fraction);
    EXPECT_EQ(main, "euro");
    EXPECT_EQ(fraction, "cent");
    EXPECT_EQ(fractionSymbol, "c");
    CurrencyUnitWordsDe("$", fractionSymbol, main, fraction);
    EXPECT_EQ(main, "dollar");
    CurrencyUnitWordsDe("\xA3", fractionSymbol, main, fraction);
    EXPECT_EQ(main, "\xA3") << "no German words for the pound";
    EXPECT_TRUE(fraction.IsEmpty());
    EXPECT_TRUE(fractionSymbol.IsEmpty());
}
