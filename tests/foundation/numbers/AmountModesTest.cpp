#include <gtest/gtest.h>

#include "foundation/numbers/words/AmountInWords.h"
#include "foundation/numbers/words/AmountInWordsEn.h"

namespace {

constexpr const char* kEuros = "euros,euro;cents,cent";

} // namespace

TEST(AmountModes, DigitWriterByMode)
{
    struct Case {
        double value;
        int decimals;
        int mode;
        const char* units;
        const char* text;
        const char* intent;
    } cases[] = {
        {12.5, 2, 3, kEuros, "12 euros,50 cents", "whole part and fraction"},
        {1, 2, 3, kEuros, "1 euro", "the form for one, no zero fraction in mode 3"},
        {-3, 2, 3, kEuros, "-3 euros", "minus without a blank"},
        {0.5, 2, 3, kEuros, "0 euro,50 cent", "the fraction form follows the whole part"},
        {0, 2, 3, kEuros, "0 euro", "mode 3 writes zero"},
        {0, 2, 0, kEuros, "0 euro,00 cent", "mode 0 writes zero and its fraction"},
        {12, 2, 0, kEuros, "12 euros,00 cents", "mode 0 writes a zero fraction"},
        {0, 2, 1, kEuros, "", "mode 1: zero is the empty text"},
        {0, 2, 4, kEuros, "", "mode 4: zero is the empty text"},
        {0.5, 2, 1, kEuros, ",50 cent", "mode 1: no whole part below one"},
        {0.5, 2, 1, "euros,euro", "0 euro,50", "mode 1 keeps the whole part without fraction words"},
        {12, 2, 1, kEuros, "12 euros", "mode 1: no zero fraction"},
        {0.5, 2, 2, kEuros, ",50 cent", "mode 2: no whole part below one"},
        {12, 2, 2, kEuros, "12 euros,00 cents", "mode 2 always writes the fraction"},
        {0, 2, 2, kEuros, ",00 cent", "mode 2 writes zero as its fraction"},
        {12, 2, 4, kEuros, "12 euros", "mode 4 as mode 1"},
        {0.004, 2, 1, kEuros, "", "rounding comes before the zero test"},
        {12.345, -1, 3, kEuros, "12 euros,345 cents", "automatic decimals drop trailing zeros"},
        {12.5, 0, 0, kEuros, "13 euros, cents", "no decimals: rounded, an empty fraction text"},
        {12.5, 2, 3, "euros", "12 euros,50", "a units text without ';' has no fraction words"},
        {1, 2, 3, "euro", "1 euro", "a part without ',' serves every amount"},
        {12.5, 2, 3, "", "12,50", "no units"},
        {1.5, 2, 3, "euros,;cents,", "1 euros,50 cents", "an empty form for one is not used"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AmountInDigits(c.value, c.decimals, c.mode, c.units), c.text) << c.intent;
}

TEST(AmountModes, FractionDigits)
{
    struct Case {
        double value;
        int decimals;
        const char* digits;
        int64_t number;
        const char* intent;
    } cases[] = {
        {3.05, 2, "05", 5, "leading zeros kept in the text, not in the number"},
        {0.5, -1, "5", 5, "automatic decimals drop trailing zeros"},
        {1.25, 1, "3", 3, "rounded to the decimals, halves away from zero"},
        {2.1, -1, "1", 1, "the binary error of the fraction is not seen"},
        {7.0000000001, -1, "0000000001", 1, "up to ten digits"},
        {7.00000000001, -1, "", 0, "an eleventh digit is beyond them"},
        {-4.75, 2, "75", 75, "the sign is off before the split"},
    };
    for (const Case& c : cases) {
        amounts::AmountParts parts;
        ASSERT_TRUE(amounts::SplitAmount(c.value, c.decimals, 0, kEuros, parts));
        EXPECT_EQ(parts.fractionDigits, c.digits) << c.intent;
        EXPECT_EQ(parts.fractionNumber, c.number) << c.intent;
    }
}

TEST(AmountModes, UnitsText)
{
    struct Case {
        const char* main;
        const char* fraction;
        const char* units;
    } cases[] = {
        {"euro", "cent", "euros,euro;cents,cent"},
        {"\x80", "c", "\x80,\x80;c,c"},
        {"livre", "", "livres,livre"},
        {"", "cent", ""},
        {"euros,euro", "centimes,centime", "euros,euro;centimes,centime"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(amounts::MakeUnitsText(c.main, c.fraction), c.units) << c.main << "/" << c.fraction;
}

TEST(AmountModes, SameModesInWords)
{
    EXPECT_EQ(AmountInWordsEn(1, 0, 2, 1, kEuros, 0, 0), "");
    EXPECT_EQ(AmountInWordsEn(1, 0.5, 2, 1, kEuros, 0, 0), "fifty cents") << "no whole part";
    EXPECT_EQ(AmountInWordsEn(1, 0.5, 2, 3, kEuros, 0, 0), "no euro and fifty cents");
    EXPECT_EQ(AmountInWordsEn(1, 0, 2, 0, kEuros, 0, 0), "no euro only");
    EXPECT_EQ(AmountInWordsEn(1, 12.25, 2, 2, kEuros, 0, 0), "twelve euros and twenty five cents");
}
