#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "fields/values/ErBuffer.h"
#include "tests/fields/values/ValueTesting.h"

namespace {

using testvalues::ExpectOrder;
using testvalues::Order;
using testvalues::kEqual;
using testvalues::kGreater;
using testvalues::kLess;
using testvalues::Make;
using testvalues::Typed;

constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();

struct SetCase {
    const char* intent;
    int16_t type;
    int64_t set;
    int64_t held; // GetInt64 afterwards
};

const SetCase kSetInt64Cases[] = {
    {"UInt8 keeps the low byte of -1", ErType::UInt8, -1, 255},
    {"UInt8 keeps the low byte of 300", ErType::UInt8, 300, 44},
    {"Int8 reads its byte signed", ErType::Int8, 200, -56},
    {"Int16 keeps 16 bits", ErType::Int16, 70000, 4464},
    {"UInt16 of -1", ErType::UInt16, -1, 65535},
    {"Int32 keeps the low 32 bits", ErType::Int32, 4294967301, 5},
    {"Int is Int32 under another code", ErType::Int, -4294967297, -1},
    {"UInt32 of -1 reads zero-extended", ErType::UInt32, -1, 4294967295},
    {"Int64 keeps every bit", ErType::Int64, kInt64Min, kInt64Min},
    {"UInt64 keeps every bit", ErType::UInt64, -2, -2},
};

TEST(ErBufferIntegerSet, SetInt64CutsToTheClassWidth)
{
    for (const SetCase& c : kSetInt64Cases) {
        SCOPED_TRACE(c.intent);
        EXPECT_EQ(Typed(c.type, c.set)->GetInt64(), c.held);
    }
}

struct DoubleCase {
    const char* intent;
    int16_t type;
    double set;
    int64_t held;
};

const DoubleCase kSetDoubleCases[] = {
    {"truncated toward zero", ErType::Int32, -2.9, -2},
    {"truncated, then cut to the width", ErType::UInt8, 257.9, 1},
    {"a NaN gives 0", ErType::Int32, std::nan(""), 0},
    {"too large a double gives the end of the 64-bit range", ErType::Int64, 1e30, kInt64Max},
    {"too small a double gives the other end", ErType::Int64, -1e30, kInt64Min},
    {"UInt64 takes doubles above 2^63 whole", ErType::UInt64, 1.5e19, static_cast<int64_t>(15000000000000000000u)},
};

TEST(ErBufferIntegerSet, SetDoubleTruncates)
{
    for (const DoubleCase& c : kSetDoubleCases) {
        SCOPED_TRACE(c.intent);
        const auto value = Make(c.type);
        value->SetDouble(c.set);
        EXPECT_EQ(value->GetInt64(), c.held);
    }
}

TEST(ErBufferIntegerSet, OtherSettersGoThroughTheInteger)
{
    const auto value = Make(ErType::UInt16);
    value->SetChar(-1);
    EXPECT_EQ(value->GetInt64(), 65535) << "the byte is sign-extended first";
    value->SetBool(true);
    EXPECT_EQ(value->GetInt64(), 1);
    value->SetUInt64(0x1234567890ABCDEFu);
    EXPECT_EQ(value->GetInt64(), 0xCDEF);
}

struct LimitCase {
    int16_t type;
    int64_t max;
    int64_t min;
};

const LimitCase kLimitCases[] = {
    {ErType::Int8, 127, -128},
    {ErType::UInt8, 255, 0},
    {ErType::Int16, 32767, -32768},
    {ErType::UInt16, 65535, 0},
    {ErType::Int32, 2147483647, -2147483648LL},
    {ErType::Int, 2147483647, -2147483648LL},
    {ErType::UInt32, 4294967295, 0},
    {ErType::Int64, kInt64Max, kInt64Min},
    {ErType::UInt64, -1, 0},
};

TEST(ErBufferIntegerLimits, MaxMinAndEmpty)
{
    for (const LimitCase& c : kLimitCases) {
        SCOPED_TRACE(c.type);
        const auto value = Make(c.type);
        value->SetMax();
        EXPECT_EQ(value->GetInt64(), c.max);
        EXPECT_FALSE(value->IsEmpty());
        value->SetMin();
        EXPECT_EQ(value->GetInt64(), c.min);
        value->SetEmpty();
        EXPECT_EQ(value->GetInt64(), 0);
        EXPECT_TRUE(value->IsEmpty());
    }
    const auto top = Make(ErType::UInt64);
    top->SetMax();
    EXPECT_EQ(top->GetUInt64(), std::numeric_limits<uint64_t>::max());
    EXPECT_GT(top->GetDouble(), 1.8e19) << "an unsigned value above 2^63 stays positive";
}

TEST(ErBufferIntegerLimits, SixtyFourBitValuesAreWhole)
{
    // 2^32 has zero low bits; it is neither empty nor false.
    for (int16_t type : {ErType::Int64, ErType::UInt64}) {
        SCOPED_TRACE(type);
        const auto value = Typed(type, 4294967296);
        EXPECT_FALSE(value->IsEmpty());
        EXPECT_TRUE(value->GetBool());
        EXPECT_EQ(value->GetInt64(), 4294967296);
        EXPECT_DOUBLE_EQ(value->GetDouble(), 4294967296.0);
    }
}

TEST(ErBufferIntegerAssign, ReadsTheOtherThroughTheClassGetter)
{
    struct Case {
        const char* intent;
        int16_t type;
        std::unique_ptr<ErBuffer> other;
        int64_t held;
    } cases[] = {
        {"Int8 takes the other's low byte", ErType::Int8, Typed(ErType::Int32, 300), 44},
        {"UInt32 takes the low 32 bits of the unsigned reading", ErType::UInt32, testvalues::Int64(-1), 4294967295},
        {"a double is truncated", ErType::Int32, testvalues::Double(2.9), 2},
        {"Int16 takes the low 16 bits of the truncated double", ErType::Int16, testvalues::Double(70000.7), 4464},
        {"a boolean gives 0 or 1", ErType::Int64, Typed(ErType::Bool, 1), 1},
        {"Int64 takes all 64 bits", ErType::Int64, Typed(ErType::UInt64, -5), -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        const auto value = Make(c.type);
        value->Assign(*c.other);
        EXPECT_EQ(value->GetInt64(), c.held);
    }
}

TEST(ErBufferIntegerAssign, CopySameAndRecordImage)
{
    const auto source = Typed(ErType::Int32, -123456);
    const auto copy = Make(ErType::Int32);
    copy->CopySame(*source);
    EXPECT_EQ(copy->GetInt64(), -123456);

    unsigned char record[4] = {};
    source->CopyTo(record);
    EXPECT_EQ(record[0], 0xC0) << "little-endian";
    EXPECT_EQ(record[3], 0xFF);
    const auto back = Make(ErType::Int32);
    back->CopyFrom(record);
    EXPECT_EQ(back->GetInt64(), -123456);
}

TEST(ErBufferIntegerCompare, LeftValueGovernsAtItsWidth)
{
    struct Case {
        const char* intent;
        std::unique_ptr<ErBuffer> left, right;
        Order order;
    } cases[] = {
        {"an integer reads the double truncated: 2 = 2.9", Typed(ErType::Int32, 2), testvalues::Double(2.9), kEqual},
        {"the double reads the integer whole: 2.9 > 2", testvalues::Double(2.9), Typed(ErType::Int32, 2), kGreater},
        {"Int32 sees the low 32 bits of 2^32 + 5", Typed(ErType::Int32, 5), testvalues::Int64(4294967301), kEqual},
        {"Int64 sees all of them", testvalues::Int64(4294967301), Typed(ErType::Int32, 5), kGreater},
        {"UInt8 reads -56 as 200", Typed(ErType::UInt8, 200), Typed(ErType::Int8, -56), kEqual},
        {"UInt32 reads -1 as its largest value", Typed(ErType::UInt32, 1), Typed(ErType::Int32, -1), kLess},
        {"Int32 reads the unsigned 1 as 1", Typed(ErType::Int32, -1), Typed(ErType::UInt32, 1), kLess},
        {"Int32 reads 4294967295 as -1", Typed(ErType::Int32, 0), Typed(ErType::UInt32, 4294967295), kGreater},
        {"UInt64 compares unsigned", Typed(ErType::UInt64, -1), Typed(ErType::UInt64, 1), kGreater},
        {"Int64 compares signed", Typed(ErType::Int64, -1), Typed(ErType::UInt64, 1), kLess},
        {"an integer against a NaN reads 0", Typed(ErType::Int16, 0), testvalues::Double(std::nan("")), kEqual},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        ExpectOrder(*c.left, *c.right, c.order);
    }
}

struct ArithCase {
    const char* intent;
    int16_t type;
    int64_t left;
    char op;
    int64_t right;
    int64_t result;
};

const ArithCase kArithCases[] = {
    {"Int8 wraps upward", ErType::Int8, 127, '+', 1, -128},
    {"UInt8 wraps downward", ErType::UInt8, 0, '-', 1, 255},
    {"Int16 products wrap", ErType::Int16, 300, '*', 300, 24464},
    {"UInt16 products wrap without overflowing int", ErType::UInt16, 65535, '*', 65535, 1},
    {"Int32 wraps", ErType::Int32, 2147483647, '+', 1, -2147483648LL},
    {"Int32 products wrap", ErType::Int32, 65536, '*', 65536, 0},
    {"Int32 divides toward zero", ErType::Int32, -7, '/', 2, -3},
    {"Int32 minimum by -1 wraps to itself", ErType::Int32, -2147483648LL, '/', -1, -2147483648LL},
    {"Int minimum by -1 too", ErType::Int, -2147483648LL, '/', -1, -2147483648LL},
    {"Int8 minimum by -1", ErType::Int8, -128, '/', -1, -128},
    {"division by zero leaves 0", ErType::Int32, 7, '/', 0, 0},
    {"UInt32 divides unsigned", ErType::UInt32, 4294967294, '/', 2, 2147483647},
    {"Int64 wraps", ErType::Int64, kInt64Max, '*', 2, -2},
    {"Int64 minimum by -1", ErType::Int64, kInt64Min, '/', -1, kInt64Min},
    {"Int64 minimum minus one", ErType::Int64, kInt64Min, '-', 1, kInt64Max},
    {"UInt64 wraps to zero", ErType::UInt64, -1, '+', 1, 0},
    {"UInt64 divides unsigned", ErType::UInt64, -2, '/', 2, kInt64Max},
    {"UInt64 by zero", ErType::UInt64, 5, '/', 0, 0},
};

TEST(ErBufferIntegerArithmetic, InPlaceAndWrapping)
{
    for (const ArithCase& c : kArithCases) {
        SCOPED_TRACE(c.intent);
        const auto value = Typed(c.type, c.left);
        const auto other = Typed(c.type, c.right);
        switch (c.op) {
        case '+': value->Add(*other); break;
        case '-': value->Subtract(*other); break;
        case '*': value->Multiply(*other); break;
        case '/': value->Divide(*other); break;
        }
        EXPECT_EQ(value->GetInt64(), c.result);
        EXPECT_EQ(value->GetType(), c.type) << "in place, the type stays";
    }
}

TEST(ErBufferIntegerArithmetic, TheOtherIsReadInTheLeftType)
{
    const auto value = Typed(ErType::Int8, 1);
    value->Add(*Typed(ErType::Int32, 257)); // read as its low byte, 1
    EXPECT_EQ(value->GetInt64(), 2);
    const auto total = Typed(ErType::Int32, 10);
    total->Multiply(*testvalues::Double(2.9)); // read as 2
    EXPECT_EQ(total->GetInt64(), 20);
}

} // namespace

