#include <gtest/gtest.h>

#include <limits>

#include "foundation/numbers/ECurrency.h"
#include "foundation/numbers/EDecimal.h"

TEST(ECurrencyConversions, FromDoubleRoundsUpOnlyAboveHalf)
{
    struct Case {
        double value;
        int64_t raw;
        const char* intent;
    } cases[] = {
        {12.5, 125000, "exact value"},
        {0.00006, 1, "above half a unit rounds up"},
        {0.00004, 0, "below half a unit rounds down"},
        {-0.00006, -1, "the sign is applied last"},
        {0.00005, 0, "the scaled double 0.5 exactly is dropped"},
        {1e14, 0, "1e14 and above give 0"},
        {-1e14, 0, "and so does -1e14"},
        {1e13, 100000000000000000, "large amounts below the bound"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ECurrency(c.value).GetRaw(), c.raw) << c.intent;
}

TEST(ECurrencyConversions, IntegersDecimalsAndLimits)
{
    EXPECT_EQ(ECurrency(-3).GetRaw(), -30000);
    EXPECT_EQ(ECurrency(EDecimal64::FromRaw(123456789)).GetRaw(), 123456) << "truncates 3 decimals";
    EXPECT_EQ(ECurrency(EDecimal64::FromRaw(-123456789)).GetRaw(), -123456);
    EXPECT_EQ(ECurrency::FromRaw(123456).ToDecimal64().GetRaw(), 123456000);
    EXPECT_EQ(ECurrency::MaxValue().ToDecimal64().GetRaw(), 0) << "beyond the seven-decimal range";
    EXPECT_EQ(ECurrency::MaxValue().GetRaw(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(ECurrency::MinValue().GetRaw(), std::numeric_limits<int64_t>::min());
    EXPECT_DOUBLE_EQ(ECurrency::FromRaw(-125000).ToDouble(), -12.5);
}

TEST(ECurrencyConversions, FromText)
{
    struct Case {
        const char* text;
        int64_t raw;
        const char* intent;
    } cases[] = {
        {"1 234,5678", 12345678, "grouping blank between digits"},
        {"1,23456", 12346, "a fifth decimal rounds up at 5 or more"},
        {"1,23454", 12345, "a fifth decimal below 5 is dropped"},
        {"12.34567", 123457, "a point separates decimals too"},
        {"-,5", -5000, "a sign starts the number before the separator"},
        {",5", 0, "a separator before any digit ends the text"},
        {"\t +7", 70000, "leading tabs and blanks"},
        {"12'345.5", 123455000, "an apostrophe between digits is passed over"},
        {"12 ,5", 120000, "a blank not followed by a digit ends the text"},
        {"5\x80", 50000, "a currency sign after the digits is passed over"},
        {"$5", 0, "a sign character before the digits ends the text"},
        {"abc", 0, "letters give 0"},
        {"99999999999999,9999", 999999999999999999, "fourteen integer digits"},
        {"100000000000000", 0, "a fifteenth integer digit gives 0"},
        {"1,2x", 12000, "a non-digit ends the decimals"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ECurrency().FromText(c.text).GetRaw(), c.raw) << c.intent << ": " << c.text;
    ECurrency c = ECurrency(5);
    EXPECT_EQ(c.FromText(nullptr).GetRaw(), 0) << "the amount is cleared first";
}

TEST(ECurrencyFormat, DecimalsLengthAndSeparator)
{
    struct Case {
        int64_t raw;
        int decimals;
        int length;
        char separator;
        const char* text;
        const char* intent;
    } cases[] = {
        {12345678, 2, 32, ',', "1234,57", "rounded half up to two decimals"},
        {12345678, 0, 32, ',', "1234", "no decimals"},
        {12345678, -1, 32, ',', "1234,5678", "automatic decimals"},
        {12000000, -1, 32, ',', "1200", "automatic decimals of a whole amount"},
        {12345678, 6, 32, '.', "1234.567800", "more decimals pad zeros"},
        {12345, 3, 32, ',', "1,235", "a half at the last kept decimal rounds up"},
        {99999, 2, 32, ',', "10,00", "a carry reaches the integer part"},
        {-5000, 2, 32, ',', "-0,50", "negative below one"},
        {0, 2, 32, ',', "", "zero gives the empty text"},
        {12345678, 2, 5, ',', "1234,", "only what fits the length"},
        {-9223372036854775807 - 1, -1, 0, ',', "-922337203685477,5808", "length 0 has no limit"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ECurrency::FromRaw(c.raw).Format(c.decimals, c.length, c.separator), c.text) << c.intent;
    EXPECT_EQ(ECurrency::FromRaw(12345678).ToText(), "1234.5678");
}

TEST(ECurrencyFormat, AnIntegerPartLongerThanTheLengthIsWrittenFromTheDouble)
{
    EXPECT_EQ(ECurrency::FromRaw(12345678).Format(2, 3, ','), "1E3") << "never the integer digits cut";
    EXPECT_EQ(ECurrency::FromRaw(-12345678).Format(2, 4, ','), "-1E3");
    EXPECT_EQ(ECurrency::FromRaw(12345678).Format(2, 4, ','), "1234") << "the integer part fits";
}

TEST(ECurrencyArithmetic, MultiplyIsExactAndRoundsHalfUp)
{
    struct Case {
        int64_t a;
        int64_t b;
        int precision;
        int64_t raw;
        const char* intent;
    } cases[] = {
        {15000, 15000, 4, 22500, "1.5 x 1.5"},
        {1, 5000, 4, 1, "0.0001 x 0.5: half rounds up"},
        {1, 4999, 4, 0, "below half rounds down"},
        {-15000, 15000, 4, -22500, "one negative operand"},
        {-15000, -15000, 4, 22500, "two negative operands"},
        {12345, 10000, 2, 12300, "precision 2 rounds down below half"},
        {12350, 10000, 2, 12400, "precision 2 rounds half up"},
        {0, 15000, 4, 0, "zero operand"},
        {123456789012345678, 123456789012345678, 4, 0, "a product beyond 63 bits gives 0"},
        {std::numeric_limits<int64_t>::max(), 10000, 4, std::numeric_limits<int64_t>::max(),
         "the largest amount times one"},
    };
    for (const Case& c : cases) {
        ECurrency a = ECurrency::FromRaw(c.a);
        EXPECT_EQ(a.Multiply(ECurrency::FromRaw(c.b), c.precision).GetRaw(), c.raw) << c.intent;
    }
    ECurrency a = ECurrency::FromRaw(15000);
    a *= ECurrency::FromRaw(15000);
    EXPECT_EQ(a.GetRaw(), 22500);
}

TEST(ECurrencyArithmetic, DivideRoundsToNearestAndDropsExactHalf)
{
    struct Case {
        int64_t a;
        int64_t b;
        int64_t raw;
        const char* intent;
    } cases[] = {
        {10000, 30000, 3333, "1 / 3"},
        {20000, 30000, 6667, "2 / 3"},
        {1, 20000, 0, "0.0001 / 2: exactly half is dropped"},
        {3, 20000, 1, "0.0003 / 2: 1.5 units, the half dropped"},
        {3, 19999, 2, "just above half rounds up"},
        {-20000, 30000, -6667, "sign of one operand"},
        {0, 30000, 0, "zero left operand"},
        {10000, 0, 0, "zero divisor"},
        {std::numeric_limits<int64_t>::max(), 1, 0, "a quotient beyond 63 bits gives 0"},
        {1000000000000000000, 2000000000000000000, 5000, "large divisors stay exact"},
    };
    for (const Case& c : cases) {
        ECurrency a = ECurrency::FromRaw(c.a);
        a /= ECurrency::FromRaw(c.b);
        EXPECT_EQ(a.GetRaw(), c.raw) << c.intent;
    }
}
