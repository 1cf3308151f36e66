#include <gtest/gtest.h>

#include <string>

#include "foundation/numbers/EDecimal.h"

namespace {

std::string Text32(int32_t raw, unsigned width, int decimals)
{
    char out[100];
    const int n = EDecimal32::FromRaw(raw).ToText(out, width, decimals);
    EXPECT_EQ(n, static_cast<int>(std::string(out).size()));
    return out;
}

std::string Text64(int64_t raw, unsigned width, int decimals)
{
    char out[100];
    const int n = EDecimal64::FromRaw(raw).ToText(out, width, decimals);
    EXPECT_EQ(n, static_cast<int>(std::string(out).size()));
    return out;
}

} // namespace

TEST(EDecimal32Conversions, FromDoubleRoundsToTheLastDecimalAndNeverClamps)
{
    struct Case {
        double value;
        int32_t raw;
        const char* intent;
    } cases[] = {
        {2000000.5, 0, "above the range gives 0, not the maximum"},
        {-2000000.5, 0, "below the range gives 0"},
        {-2000000.0, -2000000000, "the bound itself is kept"},
        {2000000.0, 2000000000, "the upper bound fits 32 bits"},
        {0.0006, 1, "rounds up to one unit of the last decimal"},
        {0.0004, 0, "rounds down below half a unit"},
        {-0.0006, -1, "negative values round away from zero"},
        {0.0625, 63, "an exact half rounds away from zero"},
        {-0.0625, -63, "a negative exact half rounds away from zero"},
        {12.345, 12345, "a value with no exact binary form keeps its decimals"},
        {1.0, 1000, "whole values"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EDecimal32().FromDouble(c.value).GetRaw(), c.raw) << c.intent;
}

TEST(EDecimal32Conversions, ToDoubleAndToIntFollowTheRaw)
{
    EXPECT_DOUBLE_EQ(EDecimal32::FromRaw(1).ToDouble(), 0.001);
    EXPECT_DOUBLE_EQ(EDecimal32::FromRaw(-1).ToDouble(), -0.001);
    EXPECT_EQ(EDecimal32::FromRaw(12999).ToInt(), 12);
    EXPECT_EQ(EDecimal32::FromRaw(-12999).ToInt(), -12) << "truncated toward zero";
}

TEST(EDecimal32Conversions, FromText)
{
    struct Case {
        const char* text;
        int32_t raw;
        const char* intent;
    } cases[] = {
        {"  -1.2345", -1234, "decimals beyond the third are cut, not rounded"},
        {"1,5", 1500, "a comma separates decimals and they fill from the left"},
        {"12a3", 12000, "a letter ends the number"},
        {"-,5", -500, "no integer digit"},
        {"1 234,5", 1234500, "blanks are skipped"},
        {"5-", -5000, "a sign anywhere sets the sign"},
        {"0,001", 1, "the last decimal"},
        {"", 0, "empty text"},
        {"9999999999", 0, "beyond 32 bits gives 0"},
        {"012345678901234567890123456789012345678901234567890", 0, "51 characters give 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EDecimal32().FromText(c.text).GetRaw(), c.raw) << c.intent << ": " << c.text;
    EXPECT_EQ(EDecimal32().FromText("12,5xyz", 3).GetRaw(), 12000) << "a length reads only that many";
}

TEST(EDecimal32Conversions, ToText)
{
    struct Case {
        int32_t raw;
        unsigned width;
        int decimals;
        const char* text;
        const char* intent;
    } cases[] = {
        {12345, 0, 2, "12,34", "fewer decimals truncate"},
        {12345, 0, 0, "12", "no decimals"},
        {12345, 0, -1, "12,345", "automatic decimals"},
        {12500, 0, -1, "12,5", "automatic decimals drop trailing zeros"},
        {12000, 0, -1, "12", "automatic decimals of a whole value"},
        {12345, 0, 5, "12,34500", "more decimals than the scale pad zeros"},
        {-400, 0, 0, "-0", "a negative fraction keeps its sign"},
        {-400, 0, 2, "-0,40", "negative below one"},
        {400, 0, 0, "", "a positive fraction alone with no decimals is empty"},
        {400, 0, 2, "0,40", "zero before a fraction"},
        {0, 0, 2, "0,00", "zero with decimals"},
        {0, 0, 0, "", "zero without decimals"},
        {-12345, 8, 2, "  -12,34", "right-aligned to the width"},
        {-12345, 3, 2, "-12", "cut to the width"},
        {1, 0, 3, "0,001", "raw +1 at the last decimal"},
        {-1, 0, 3, "-0,001", "raw -1 at the last decimal"},
        {-2147483647 - 1, 0, -1, "-2147483,648", "the smallest raw value"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text32(c.raw, c.width, c.decimals), c.text) << c.intent;
}

TEST(EDecimal32Conversions, ToTextDropsAFractionThatWouldNotFit)
{
    EXPECT_EQ(Text32(1234567, 0, 94), "1234") << "94 decimals would make 99 characters";
    EXPECT_EQ(Text32(1234567, 0, 93).size(), 98u);
}

TEST(EDecimal32Arithmetic, MultiplyAndDivideGoThroughDoubles)
{
    EDecimal32 a = EDecimal32::FromRaw(1500);
    a *= EDecimal32::FromRaw(1500);
    EXPECT_EQ(a.GetRaw(), 2250);
    a = EDecimal32::FromRaw(1);
    a *= EDecimal32::FromRaw(500);
    EXPECT_EQ(a.GetRaw(), 1) << "0.0005 rounds to the last decimal away from zero";
    a *= EDecimal32();
    EXPECT_EQ(a.GetRaw(), 0);
    a = EDecimal32::FromRaw(2000000000);
    a *= EDecimal32::FromRaw(2000);
    EXPECT_EQ(a.GetRaw(), 0) << "a product out of range gives 0";

    EDecimal32 q = EDecimal32::FromRaw(1000);
    q /= EDecimal32::FromRaw(3000);
    EXPECT_EQ(q.GetRaw(), 333);
    q = EDecimal32::FromRaw(2000);
    q /= EDecimal32::FromRaw(3000);
    EXPECT_EQ(q.GetRaw(), 667);
    q /= EDecimal32();
    EXPECT_EQ(q.GetRaw(), 0) << "a zero divisor gives 0";
}

TEST(EDecimal64Conversions, FromDoubleAcceptsOnlyWhatFits64Bits)
{
    struct Case {
        double value;
        int64_t raw;
        const char* intent;
    } cases[] = {
        {1e12, 0, "the bound itself does not fit 64 bits at seven decimals"},
        {-1e12, 0, "nor does the negative bound"},
        {1.5e12, 0, "out of range"},
        {900000000000.0, 9000000000000000000, "the largest whole billions that fit"},
        {0.00000006, 1, "rounds to the seventh decimal"},
        {0.00000004, 0, "rounds down below half a unit"},
        {-0.00000006, -1, "raw -1 at the last decimal"},
        {12.3456789, 123456789, "seven decimals kept"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EDecimal64().FromDouble(c.value).GetRaw(), c.raw) << c.intent;
    EXPECT_EQ(EDecimal64::FromRaw(-129999999).ToInt64(), -12);
}

TEST(EDecimal64Conversions, FromTextUsesCheckedArithmetic)
{
    struct Case {
        const char* text;
        int64_t raw;
        const char* intent;
    } cases[] = {
        {"1,23456789", 12345678, "decimals beyond the seventh are cut"},
        {"-,5", -5000000, "no integer digit"},
        {",5", 5000000, "no sign, no integer digit"},
        {"922337203685,4775807", 9223372036854775807, "the largest raw value"},
        {"-922337203685,4775808", -9223372036854775807 - 1, "the smallest raw value"},
        {"922337203685,4775808", 0, "one unit beyond 64 bits gives 0"},
        {"12345678901234567890", 0, "twenty integer digits give 0, not their first nineteen"},
        {"0000000000000000000000001", 10000000, "leading zeros are not digits that overflow"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EDecimal64().FromText(c.text).GetRaw(), c.raw) << c.intent << ": " << c.text;
}

TEST(EDecimal64Conversions, ToText)
{
    EXPECT_EQ(Text64(123456789, 0, -1), "12,3456789");
    EXPECT_EQ(Text64(125000000, 0, -1), "12,5");
    EXPECT_EQ(Text64(123456789, 0, 2), "12,34");
    EXPECT_EQ(Text64(1, 0, 7), "0,0000001") << "raw +1 at the last decimal";
    EXPECT_EQ(Text64(-1, 0, -1), "-0,0000001") << "raw -1 at the last decimal";
    EXPECT_EQ(Text64(-9223372036854775807 - 1, 0, -1), "-922337203685,4775808");
}

TEST(EDecimal64Arithmetic, MultiplyAndDivide)
{
    EDecimal64 a = EDecimal64::FromRaw(15000000);
    a *= EDecimal64::FromRaw(15000000);
    EXPECT_EQ(a.GetRaw(), 22500000);
    EDecimal64 q = EDecimal64::FromRaw(10000000);
    q /= EDecimal64::FromRaw(30000000);
    EXPECT_EQ(q.GetRaw(), 3333333);
    q /= EDecimal64();
    EXPECT_EQ(q.GetRaw(), 0);
}
