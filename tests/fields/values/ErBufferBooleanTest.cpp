#include <gtest/gtest.h>

#include <cmath>

#include "fields/values/ErBuffer.h"
#include "tests/fields/values/ValueTesting.h"

namespace {

using testvalues::ExpectOrder;
using testvalues::kEqual;
using testvalues::kGreater;
using testvalues::kLess;
using testvalues::Make;
using testvalues::Order;
using testvalues::Typed;

TEST(ErBufferBooleanSet, AnyNonZeroIsTrue)
{
    for (int16_t type : {ErType::Bool, ErType::bdBool}) {
        SCOPED_TRACE(type);
        const auto b = Make(type);
        b->SetInt64(4294967296);
        EXPECT_TRUE(b->GetBool()) << "the whole 64-bit value counts";
        EXPECT_EQ(b->GetInt64(), 1);
        b->SetDouble(0.5);
        EXPECT_FALSE(b->GetBool()) << "truncated first";
        b->SetDouble(-1.5);
        EXPECT_TRUE(b->GetBool());
        b->SetDouble(std::nan(""));
        EXPECT_FALSE(b->GetBool());
        b->Assign(*testvalues::Int64(4294967296));
        EXPECT_TRUE(b->GetBool());
        b->SetMin();
        EXPECT_TRUE(b->IsEmpty());
        b->SetMax();
        EXPECT_EQ(b->GetDouble(), 1.0);
        EXPECT_FALSE(b->IsEmpty());
    }
}

TEST(ErBufferBooleanGet, StoredWordReadsSigned)
{
    const unsigned char word[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    const auto b = Make(ErType::bdBool);
    b->CopyFrom(word);
    EXPECT_EQ(b->GetInt64(), -1);
    EXPECT_TRUE(b->GetBool());
    const auto byte = Make(ErType::Bool);
    byte->CopyFrom(word);
    EXPECT_EQ(byte->GetInt64(), 255) << "the byte is zero-extended";
}

TEST(ErBufferBooleanCompare, FalseBelowTrueAndLeftGoverns)
{
    struct Case {
        const char* intent;
        std::unique_ptr<ErBuffer> left, right;
        Order order;
    } cases[] = {
        {"false below true", Typed(ErType::Bool, 0), Typed(ErType::bdBool, 1), kLess},
        {"a boolean reads 5 as true", Typed(ErType::Bool, 1), Typed(ErType::Int32, 5), kEqual},
        {"the integer reads the boolean as 1", Typed(ErType::Int32, 5), Typed(ErType::Bool, 1), kGreater},
        {"a boolean reads 0.5 as false", Typed(ErType::bdBool, 0), testvalues::Double(0.5), kEqual},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        ExpectOrder(*c.left, *c.right, c.order);
    }
}

TEST(ErBufferBooleanArithmetic, NoneInPlace)
{
    const auto b = Typed(ErType::Bool, 1);
    b->Add(*Typed(ErType::Bool, 1));
    EXPECT_EQ(b->GetInt64(), 1);
    const auto quotient = b->Operate('/', *Typed(ErType::Int32, 4));
    ASSERT_NE(quotient, nullptr);
    EXPECT_EQ(quotient->GetDouble(), 0.25);
}

} // namespace
