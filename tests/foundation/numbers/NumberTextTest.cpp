#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/locale/ELoc.h"
#include "foundation/numbers/NumberText.h"
#include "foundation/strings/Chaine.h"
#include "tests/support/ChainePrinter.h"

TEST(ParseDouble, SeparatorsGroupingAndExponent)
{
    struct Case {
        const char* text;
        double value;
        int stop; // characters read
    };
    const Case cases[] = {
        {"1 234,5", 1234.5, 7},    // a space before a digit groups, ',' is the separator
        {"1234.5", 1234.5, 6},
        {"1.234,5", 1.234, 5},     // the second separator ends the number
        {"-3e2", -300, 4},
        {"1e+5", 1, 2},            // '+' is not an exponent sign: the exponent stays 0
        {"2.5e-1", 0.25, 6},       // the exponent counts from the decimals read
        {"  +7 x", 7, 4},          // a space before a non-digit ends the number
        {"12 ", 12, 2},
        {"1, 5", 1, 2},            // after the separator a space ends the number
        {"abc", 0, 0},
        {"", 0, 0},
        {"-", 0, 1},
        {"1e400", HUGE_VAL, 5},
    };
    for (const Case& c : cases) {
        const char* end = nullptr;
        EXPECT_DOUBLE_EQ(ParseDouble(c.text, &end), c.value) << c.text;
        EXPECT_EQ(end - c.text, c.stop) << c.text;
    }
    EXPECT_DOUBLE_EQ(ParseDoubleEx("1;5", ".", nullptr), 1);
    EXPECT_DOUBLE_EQ(ParseDoubleEx("1;5", ";", nullptr), 1.5) << "the caller's separators";
    EXPECT_DOUBLE_EQ(ParseDouble(nullptr), 0);
}

TEST(ParseDouble, SkipsTheFormattingLanguagesGrouping)
{
    const Chaine grouping = ELoc::GetLanguage().GetNumberSettings().GetThousandsSeparator();
    ASSERT_FALSE(grouping.IsEmpty());
    EXPECT_DOUBLE_EQ(ParseDoubleEx(Chaine("1") + grouping + "500", "", nullptr), 1500);
    EXPECT_DOUBLE_EQ(ParseDoubleEx(Chaine("1") + grouping + "x", "", nullptr), 1) << "only before a digit";
}

TEST(Rounding, StepsAndTies)
{
    EXPECT_DOUBLE_EQ(StepOfDecimals(2), 0.01);
    EXPECT_DOUBLE_EQ(StepOfDecimals(10), 0.01 * 1e-8);
    EXPECT_DOUBLE_EQ(RoundToStep(2.5, 1.0), 3);
    EXPECT_DOUBLE_EQ(RoundToStep(-2.5, 1.0), -3);
    EXPECT_DOUBLE_EQ(RoundToStep(0.125, 0.01), 0.13);
    EXPECT_DOUBLE_EQ(RoundToStep(1.005, 0.01), 1.01) << "the ulp toward 2v makes the near tie a tie";
    EXPECT_DOUBLE_EQ(RoundToStep(-1.24, 0.1), -1.2);
    EXPECT_DOUBLE_EQ(RoundToStep(7.3, 0), 7.3) << "step 0 leaves the value";
    EXPECT_DOUBLE_EQ(RoundToStep(1e300, 0.01), 1e300) << "too large for the step";
    EXPECT_TRUE(std::isinf(RoundToStep(HUGE_VAL, 0.01)));
    EXPECT_EQ(RoundToInt(2.5), 3);
    EXPECT_EQ(RoundToInt(-2.5), -3);
    EXPECT_EQ(RoundToInt(1e12), INT32_MIN) << "out of range, as the processor converts it";
    EXPECT_DOUBLE_EQ(RoundToDecimals(2.675, 2), 2.68);
}

TEST(Rounding, TruncateTowardZero)
{
    EXPECT_DOUBLE_EQ(TruncateToDecimals(1.239, 2), 1.23);
    EXPECT_DOUBLE_EQ(TruncateToDecimals(-1.239, 2), -1.23);
    EXPECT_DOUBLE_EQ(TruncateToDecimals(0.3, 1), 0.3) << "0.29999... is not cut to 0.2";
    EXPECT_DOUBLE_EQ(TruncateToDecimals(1.239, -1), 1.239);
    EXPECT_DOUBLE_EQ(TruncateToDecimals(1e300, 2), 1e300);
}

TEST(ChaineNumbers, IntegerReading)
{
    EXPECT_EQ(Chaine(" 1 2 3").ToInt(), 123);
    EXPECT_EQ(Chaine("- 42abc").ToInt(), -42) << "spaces vanish before reading";
    EXPECT_EQ(Chaine("x1").ToInt(), 0);
    EXPECT_EQ(Chaine("99999999999").ToInt(), INT32_MAX) << "saturates as the runtime does";
    EXPECT_EQ(Chaine("-99999999999").ToInt(), INT32_MIN);
    EXPECT_EQ(Chaine("4 294 967 295").ToULong(), 4294967295u);
    EXPECT_EQ(Chaine("-1").ToULong(), 4294967295u) << "a minus sign wraps";
    EXPECT_EQ(Chaine("99999999999").ToULong(), 4294967295u);
    EXPECT_DOUBLE_EQ(Chaine("1 234,5").ToDouble(), 1234.5);
}

TEST(ChaineNumbers, IntegerShape)
{
    struct Case {
        const char* text;
        bool integer;
        bool unsignedInteger;
    };
    const Case cases[] = {
        {"-", true, false},            // a lone sign passes
        {"12345678901", false, false}, // 11 digits
        {"1234567890", true, true},
        {"-123456789", true, false},   // the sign counts among the 10
        {"-1234567890", false, false},
        {" 42 ", true, true},
        {"4 2", false, false},
        {"", false, false},
        {"  ", false, false},
        {"+-1", false, false},
        {"42x", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Chaine(c.text).IsInteger(), c.integer) << "'" << c.text << "'";
        EXPECT_EQ(Chaine(c.text).IsUnsigned(), c.unsignedInteger) << "'" << c.text << "'";
    }
    EXPECT_TRUE(Chaine("123").IsInteger(3));
    EXPECT_FALSE(Chaine("1234").IsInteger(3));
}

TEST(ChaineNumbers, IntegerText)
{
    EXPECT_EQ(Chaine().SetLong(INT32_MIN), "-2147483648");
    EXPECT_EQ(Chaine().SetLong(0), "0");
    EXPECT_EQ(Chaine().SetULong(4294967295u), "4294967295");
    EXPECT_EQ(Chaine().SetUInt64(UINT64_MAX), "18446744073709551615");
}

TEST(ChaineNumbers, SetDoubleRoundsHalfAwayFromZero)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.125, 2, "0.13"},
        {1234.5, 2, "1234.50"},
        {1.005, 2, "1.01"},
        {-0.001, 2, "0.00"},   // rounds to zero without a sign
        {0.0, 2, "0.00"},
        {0.05, 2, "0.05"},
        {123456789.125, 2, "123456789.13"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Chaine().SetDouble(c.value, c.decimals), c.text) << c.value << " at " << c.decimals;
}

TEST(ChaineNumbers, FromDoubleModesAndWidth)
{
    struct Case {
        double value;
        int decimals;
        int width;
        const char* separator;
        bool blank;
        const char* text;
    };
    const Case cases[] = {
        {0.5, -1, 32, ".", false, "0.5"},             // automatic: trailing zeros dropped
        {2.0, -1, 32, ".", false, "2"},               // no separator without decimals
        {1e-7, -1, 32, ".", false, "1.000000E-7"},    // automatic: too small to show
        {-2.5e-9, -1, 32, ".", false, "-2.500000E-9"},
        {0.0, -1, 32, ".", false, "0"},
        {0.0, 2, 32, ".", true, ""},                  // no digit 1-9: blank
        {0.001, 2, 32, ",", true, ""},
        {3.5, 2, 32, ",", true, "3,50"},
        {1.005, -2, 32, ".", false, "1.00"},          // below -1: no rounding to the step first
        {3.14159, 4, 4, ".", false, "3.14"},          // decimals cut to the width
        {123.0, 2, 4, ".", false, "123"},             // no room for any decimal
        {1e40, 2, 32, ".", false, "1.000000000000000030378602842E40"}, // 29 of the mantissa
        {1e40, 2, 3, ".", false, "+++"},              // the width of the exponent text
        {-123456.0, 0, 6, ".", false, "-1.2E5"},      // the mantissa is cut to the room left
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Chaine::FromDouble(c.value, c.decimals, c.width, c.separator, c.blank), c.text)
            << c.value << " " << c.decimals << " " << c.width;
}

TEST(ChaineNumbers, FromDoubleNeverShowsAnExponentWithoutDigits)
{
    // The exponent alone, or a sign and the exponent, would read as another number.
    EXPECT_STREQ(Chaine::FromDouble(1e40, 2, 2, ".", false), "+++");
    EXPECT_STREQ(Chaine::FromDouble(-1e40, 2, 4, ".", false), "+++");
    EXPECT_STREQ(Chaine::FromDouble(-1e40, 2, 5, ".", false), "-1E40");
}

TEST(ChaineNumbers, ExtremeDecimalCounts)
{
    EXPECT_STREQ(Chaine::FromDouble(1.5, INT32_MIN, 8, ".", false), "1.500000");
    EXPECT_STREQ(Chaine::FromDouble(1.5, 100000, 8, ".", false), "1.500000");
    EXPECT_STREQ(Chaine::FromDouble(5e-324, 400, 12, ".", true), "") << "the smallest subnormal, cut to the width";
}

TEST(ChaineNumbers, NonFiniteValuesPrintAsTheRuntime)
{
    EXPECT_STREQ(Chaine::FromDouble(HUGE_VAL, 2, 32, ".", false), "inf");
    EXPECT_STREQ(Chaine::FromDouble(-HUGE_VAL, 2, 32, ".", false), "-inf");
    EXPECT_STREQ(Chaine::FromDouble(std::numeric_limits<double>::quiet_NaN(), 2, 32, ".", false), "nan");
}
