#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "fields/values/ErBuffer.h"
#include "foundation/locale/ELoc.h"
#include "dico/DicoLimits.h"
#include "tests/fields/values/ValueTesting.h"
#include "tests/support/ChainePrinter.h"

namespace {

using testvalues::ExpectOrder;
using testvalues::kEqual;
using testvalues::kGreater;
using testvalues::kLess;
using testvalues::Make;
using testvalues::Order;
using testvalues::Typed;

std::unique_ptr<ErBuffer> FromDouble(int16_t type, double v)
{
    auto value = Make(type);
    value->SetDouble(v);
    return value;
}

int64_t Raw(const ErBuffer& value)
{
    switch (value.GetType()) {
    case ErType::Dec32: return value.GetDecimal32().GetRaw();
    case ErType::Dec64: return value.GetDecimal64().GetRaw();
    default: return value.GetCurrency().GetRaw();
    }
}

struct SetCase {
    const char* intent;
    std::unique_ptr<ErBuffer> value;
    int64_t raw;
};

TEST(ErBufferFixedPointSet, ConversionsIn)
{
    const EDecimal64 seven = EDecimal64::FromRaw(12345678); // 1.2345678
    auto decimal32FromSeven = Make(ErType::Dec32);
    decimal32FromSeven->SetDecimal64(seven);
    auto currencyFromSeven = Make(ErType::Currency);
    currencyFromSeven->SetDecimal64(seven);
    auto fromText = [](int16_t type, const char* text) {
        auto value = Make(type);
        value->SetChaine(Chaine(text));
        return value;
    };
    SetCase cases[] = {
        {"Dec32 whole numbers scale by 1,000", Typed(ErType::Dec32, 5), 5000},
        {"Dec32 takes the low 32 bits first", Typed(ErType::Dec32, 4294967297), 1000},
        {"Dec32 products wrap at 32 bits", Typed(ErType::Dec32, 3000000), -1294967296},
        {"Dec64 takes 64-bit whole numbers whole", Typed(ErType::Dec64, 3000000000), 30000000000000000},
        {"Dec64 gives 0 for a whole number its raw value cannot hold", Typed(ErType::Dec64, 1000000000000), 0},
        {"Dec64 negative whole numbers", Typed(ErType::Dec64, -1), -10000000},
        {"Currency whole numbers scale by 10,000", Typed(ErType::Currency, 5), 50000},
        {"Currency beyond its raw range gives 0", Typed(ErType::Currency, std::numeric_limits<int64_t>::max()), 0},
        {"a double out of the 32-bit range gives 0", FromDouble(ErType::Dec32, 2000000.5), 0},
        {"doubles round to the last decimal", FromDouble(ErType::Dec32, 0.0006), 1},
        {"currency from a double", FromDouble(ErType::Currency, 2.5), 25000},
        {"a double out of the 64-bit decimal range gives 0", FromDouble(ErType::Dec64, 1e13), 0},
        {"seven decimals cut to three", std::move(decimal32FromSeven), 1234},
        {"seven decimals cut to four", std::move(currencyFromSeven), 12345},
        {"Dec32 text with a comma", fromText(ErType::Dec32, "1,5"), 1500},
        {"Dec32 text cut after three decimals", fromText(ErType::Dec32, "  -1.2345"), -1234},
        {"Dec64 text", fromText(ErType::Dec64, "3000000000.5"), 30000000005000000},
        {"Currency text with grouping", fromText(ErType::Currency, "1 234,5678"), 12345678},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.intent);
        EXPECT_EQ(Raw(*c.value), c.raw);
    }

    // An unsigned value above 2^63 does not fit any raw value.
    const auto top = Make(ErType::Dec64);
    top->SetUInt64(std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(Raw(*top), 0);
    const auto currency = Make(ErType::Currency);
    currency->SetUInt64(std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(Raw(*currency), 0);
}

TEST(ErBufferFixedPointGet, WholeNumbersOfLargeValues)
{
    // Integer parts keep all their digits: no cut to 32 bits.
    EXPECT_EQ(FromDouble(ErType::Currency, 1234567.8)->GetInt64(), 1234567);
    EXPECT_EQ(FromDouble(ErType::Dec64, 3000000000.5)->GetInt64(), 3000000000);
    EXPECT_EQ(FromDouble(ErType::Dec64, -3000000000.5)->GetInt64(), -3000000000);
    EXPECT_EQ(FromDouble(ErType::Currency, 5e13)->GetInt64(), 50000000000000) << "beyond the seven-decimal range";
    EXPECT_EQ(FromDouble(ErType::Dec32, -1.9)->GetInt64(), -1);
}

TEST(ErBufferFixedPointGet, BetweenTheFixedPointTypes)
{
    const auto d32 = FromDouble(ErType::Dec32, 1.234);
    EXPECT_EQ(d32->GetDecimal64().GetRaw(), 12340000);
    EXPECT_DOUBLE_EQ(d32->GetDouble(), 1.234);
    const auto d64 = FromDouble(ErType::Dec64, 1.2345678);
    EXPECT_EQ(d64->GetDecimal32().GetRaw(), 1234);
    EXPECT_EQ(d64->GetCurrency().GetRaw(), 12346) << "from the double, rounded";
    const auto money = FromDouble(ErType::Currency, 1.2345);
    EXPECT_EQ(money->GetDecimal64().GetRaw(), 12345000);
    EXPECT_EQ(money->GetDecimal32().GetRaw(), 1234);
}

// Fixed-point text never follows the language's separator.
class ErBufferFixedPointText : public ::testing::TestWithParam<uint16_t> {
private:
    testvalues::InterfaceLanguage m_language{GetParam()};
};

TEST_P(ErBufferFixedPointText, TwoDecimalsCutWithAPoint)
{
    struct Case {
        const char* intent;
        std::unique_ptr<ErBuffer> value;
        const char* text;
    } cases[] = {
        {"cut, not rounded", FromDouble(ErType::Dec32, 12.345), "12.34"},
        {"a negative fraction keeps its sign", FromDouble(ErType::Dec32, -0.5), "-0.50"},
        {"zero", Make(ErType::Dec32), "0.00"},
        {"seven decimals cut to two", FromDouble(ErType::Dec64, 3000000000.5678), "3000000000.56"},
        {"currency shows its four decimals", FromDouble(ErType::Currency, 1234.5678), "1234.5678"},
        {"a zero amount is an empty text", Make(ErType::Currency), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        EXPECT_EQ(std::string(c.value->GetChaine()), c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ErBufferFixedPointText, ::testing::Values(1036, 2055, 1033));

TEST(ErBufferFixedPointLimits, MaxMinAndEmpty)
{
    const auto money = Make(ErType::Currency);
    money->SetMax();
    EXPECT_EQ(Raw(*money), std::numeric_limits<int64_t>::max());
    money->SetMin();
    EXPECT_EQ(Raw(*money), std::numeric_limits<int64_t>::min());
    EXPECT_FALSE(money->IsEmpty());
    money->SetEmpty();
    EXPECT_TRUE(money->IsEmpty());

    // The decimals take the dictionary's published limits whole.
    struct Limits {
        int16_t type;
        int64_t max, min;
    } limits[] = {
        {ErType::Dec32, DICO_MAX_DECIMAL32.GetRaw(), DICO_MIN_DECIMAL32.GetRaw()},
        {ErType::Dec64, DICO_MAX_DECIMAL64.GetRaw(), DICO_MIN_DECIMAL64.GetRaw()},
    };
    for (const Limits& l : limits) {
        SCOPED_TRACE(l.type);
        const auto value = Make(l.type);
        value->SetMax();
        EXPECT_EQ(Raw(*value), l.max);
        value->SetMin();
        EXPECT_EQ(Raw(*value), l.min);
        value->SetEmpty();
        EXPECT_EQ(Raw(*value), 0);
        EXPECT_TRUE(value->IsEmpty());
    }
}

TEST(ErBufferFixedPointCompare, RawValuesAndLeftGoverns)
{
    struct Case {
        const char* intent;
        std::unique_ptr<ErBuffer> left, right;
        Order order;
    } cases[] = {
        {"the double is read at three decimals", FromDouble(ErType::Dec32, 0.001), testvalues::Double(0.0014), kEqual},
        {"the double reads the decimal whole", testvalues::Double(0.0014), FromDouble(ErType::Dec32, 0.001), kGreater},
        {"raw 64-bit values", FromDouble(ErType::Dec64, -1.5), FromDouble(ErType::Dec64, 1.5), kLess},
        {"a currency reads a decimal through its double, rounded", FromDouble(ErType::Currency, 1.2345),
         FromDouble(ErType::Dec64, 1.23456), kLess},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        ExpectOrder(*c.left, *c.right, c.order);
    }
}

TEST(ErBufferFixedPointArithmetic, RawSumsWrapProductsRound)
{
    const auto unit = Make(ErType::Dec32);
    unit->CopyFrom("\x01\x00\x00\x00"); // raw 1
    const auto top = Make(ErType::Dec32);
    top->CopyFrom("\xFF\xFF\xFF\x7F");
    top->Add(*unit);
    EXPECT_EQ(Raw(*top), std::numeric_limits<int32_t>::min()) << "the raw value wraps";

    const auto product = FromDouble(ErType::Dec32, 1.5);
    product->Multiply(*FromDouble(ErType::Dec32, 1.5));
    EXPECT_EQ(Raw(*product), 2250);
    const auto third = FromDouble(ErType::Currency, 1.0);
    third->Divide(*testvalues::Typed(ErType::Int32, 3));
    EXPECT_EQ(Raw(*third), 3333);
    const auto byZero = FromDouble(ErType::Dec64, 7.0);
    byZero->Divide(*Make(ErType::Dec64));
    EXPECT_EQ(Raw(*byZero), 0);
    const auto difference = FromDouble(ErType::Dec64, 2.5);
    difference->Subtract(*testvalues::Typed(ErType::Int32, 4));
    EXPECT_DOUBLE_EQ(difference->GetDouble(), -1.5);
    difference->Multiply(*testvalues::Typed(ErType::Int32, 2));
    EXPECT_DOUBLE_EQ(difference->GetDouble(), -3.0);
}

} // namespace
