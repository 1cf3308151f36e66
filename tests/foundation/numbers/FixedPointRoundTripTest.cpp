#include <gtest/gtest.h>

#include <random>

#include "foundation/numbers/ECurrency.h"
#include "foundation/numbers/EDecimal.h"
#include "tests/support/ChainePrinter.h"

// Every value written with all its decimals reads back as itself.
TEST(FixedPointRoundTrip, TextGivesTheSameRawValue)
{
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 20000; ++i) {
        char out[100];
        const auto raw32 = static_cast<int32_t>(random());
        EDecimal32::FromRaw(raw32).ToText(out, 0, -1);
        ASSERT_EQ(EDecimal32().FromText(out).GetRaw(), raw32) << out;

        const auto raw64 = static_cast<int64_t>(random());
        EDecimal64::FromRaw(raw64).ToText(out, 0, -1);
        ASSERT_EQ(EDecimal64().FromText(out).GetRaw(), raw64) << out;

        // Fourteen integer digits at most are read back.
        const int64_t money = static_cast<int64_t>(random() % 1000000000000000000) - 500000000000000000;
        const Chaine text = ECurrency::FromRaw(money).Format(-1, 0, ',');
        ASSERT_EQ(ECurrency().FromText(text).GetRaw(), money) << text.GetString();
    }
}

TEST(FixedPointRoundTrip, DoublesOfTheScaleGiveTheirRawValue)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> range(-2000000000, 2000000000);
    for (int i = 0; i < 20000; ++i) {
        const int32_t raw = range(random);
        ASSERT_EQ(EDecimal32().FromDouble(EDecimal32::FromRaw(raw).ToDouble()).GetRaw(), raw);
        const int64_t raw64 = int64_t{raw} * 4000;
        ASSERT_EQ(EDecimal64().FromDouble(EDecimal64::FromRaw(raw64).ToDouble()).GetRaw(), raw64);
    }
}
