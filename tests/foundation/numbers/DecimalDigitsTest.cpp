#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "foundation/numbers/DecimalDigits.h"

namespace {

struct Fixed {
    std::string digits;
    int point;
};

Fixed FixedOf(double v, int decimals)
{
    numbers::Digits d;
    numbers::FixedDigits(v, decimals, d);
    return {std::string(d.text, static_cast<std::size_t>(d.count)), d.decimalPoint};
}

Fixed SignificantOf(double v, int count)
{
    numbers::Digits d;
    numbers::SignificantDigits(v, count, d);
    return {std::string(d.text, static_cast<std::size_t>(d.count)), d.decimalPoint};
}

// The digits printf gives, as "integer part without leading zeros" + decimals.
std::string PrintfDigits(double v, int decimals)
{
    char buffer[2048];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(v));
    std::string s;
    for (const char* p = buffer; *p; ++p)
        if (*p != '.')
            s += *p;
    const std::size_t first = s.find_first_not_of('0');
    return first == std::string::npos ? "" : s.substr(first);
}

// Whether |v| x 10^decimals ends in exactly one half, as far as 60 more digits show.
bool IsTie(double v, int decimals)
{
    char buffer[2048];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals + 60, std::fabs(v));
    const std::string s = buffer;
    const std::string tail = s.substr(s.find('.') + 1 + static_cast<std::size_t>(decimals));
    return tail[0] == '5' && tail.find_first_not_of('0', 1) == std::string::npos;
}

} // namespace

TEST(DecimalDigits, FixedRoundsTheExactBinaryValue)
{
    struct Case {
        double value;
        int decimals;
        const char* digits;
        int point;
    };
    const Case cases[] = {
        {0.125, 2, "13", 0},                       // an exact tie goes away from zero
        {2.5, 0, "3", 1},
        {-2.5, 0, "3", 1},                         // the sign is the caller's
        {1.005, 2, "100", 1},                      // 1.005 is 1.00499999... in binary
        {1234.5, 2, "123450", 4},
        {0.05, 2, "5", -1},                        // the point before the digits
        {0.001, 2, "", -2},                        // rounds to nothing
        {0.0, 2, "00", 0},                         // an exact zero keeps its decimals
        {0.1, 20, "10000000000000000555", 0},      // every exact digit
        {1e23, 0, "99999999999999991611392", 23},  // a large integer, digit by digit
        {9.5, 0, "10", 2},                         // the carry adds a digit
    };
    for (const Case& c : cases) {
        const Fixed f = FixedOf(c.value, c.decimals);
        EXPECT_EQ(f.digits, c.digits) << c.value << " at " << c.decimals;
        EXPECT_EQ(f.point, c.point) << c.value << " at " << c.decimals;
    }
}

TEST(DecimalDigits, FixedAgreesWithPrintfAwayFromTies)
{
    // glibc prints the exact value too, rounding ties to even: away from exact ties the
    // two must agree digit for digit, for small, large and subnormal values.
    std::mt19937_64 random(42);
    std::uniform_int_distribution<uint64_t> bits;
    for (int i = 0; i < 20000; ++i) {
        double v;
        do {
            const uint64_t b = bits(random);
            std::memcpy(&v, &b, sizeof v);
        } while (!std::isfinite(v));
        if (i % 2)
            v = std::ldexp(std::fmod(std::fabs(v), 1.0) + 1.0, static_cast<int>(i % 120) - 60);
        const int decimals = i % 25;
        if (IsTie(v, decimals))
            continue;
        const Fixed f = FixedOf(v, decimals);
        const std::string expected = PrintfDigits(v, decimals);
        if (expected.empty()) {
            ASSERT_TRUE(f.digits.empty() || f.digits == std::string(static_cast<std::size_t>(decimals), '0')) << v;
            continue;
        }
        ASSERT_EQ(f.digits, expected) << v << " at " << decimals;
        ASSERT_EQ(f.point, static_cast<int>(f.digits.size()) - decimals) << v;
    }
}

TEST(DecimalDigits, SignificantDigits)
{
    struct Case {
        double value;
        const char* digits;
        int point;
    };
    const Case cases[] = {
        {1e-7, "1000000", -6},          // 9.99999999999999955e-8 rounds up to a new digit
        {1.2345675e-9, "1234568", -8},
        {4.9406564584124654e-324, "4940656", -323}, // the smallest subnormal
        {123456789.0, "1234568", 9},
        {0.0, "0000000", 0},
    };
    for (const Case& c : cases) {
        const Fixed f = SignificantOf(c.value, 7);
        EXPECT_EQ(f.digits, c.digits) << c.value;
        EXPECT_EQ(f.point, c.point) << c.value;
    }
}

TEST(DecimalDigits, UnsignedText)
{
    char text[24];
    EXPECT_EQ(std::string(text, static_cast<std::size_t>(numbers::UnsignedToText(0, text))), "0");
    EXPECT_EQ(std::string(text, static_cast<std::size_t>(numbers::UnsignedToText(UINT64_MAX, text))),
              "18446744073709551615");
}
