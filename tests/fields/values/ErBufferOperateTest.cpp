#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "fields/values/ErBuffer.h"
#include "fields/values/ErResultTypes.h"
#include "tests/fields/values/ValueTesting.h"

namespace {

using testvalues::Make;

struct ResultCase {
    const char* intent;
    int16_t left;
    int16_t op;
    int16_t right;
    int16_t result;
};

const ResultCase kResultCases[] = {
    {"integer division gives a double", ErType::Int32, '/', ErType::Int32, ErType::Double},
    {"integers add as the right operand's arithmetic class", ErType::Int16, '+', ErType::Int32, ErType::Int32},
    {"an integer and a double give a double", ErType::Int32, '*', ErType::Double, ErType::Double},
    {"booleans add as integers", ErType::Bool, '+', ErType::Bool, ErType::Int32},
    {"booleans divide as doubles", ErType::bdBool, '/', ErType::Bool, ErType::Double},
    {"a boolean and a double still give an integer", ErType::Bool, '-', ErType::Double, ErType::Int32},
    {"a 64-bit right operand makes a 64-bit result", ErType::Int32, '+', ErType::Int64, ErType::Int64},
    {"a 64-bit left operand is not cut to 32 bits", ErType::Int64, '+', ErType::Int32, ErType::Int64},
    {"nor an unsigned one", ErType::UInt64, '*', ErType::UInt8, ErType::UInt64},
    {"between 64-bit operands the right one decides", ErType::UInt64, '-', ErType::Int64, ErType::Int64},
    {"a boolean and a 64-bit integer give 64 bits", ErType::Bool, '+', ErType::UInt64, ErType::UInt64},
    {"doubles stay doubles", ErType::Double, '+', ErType::Int64, ErType::Double},
    {"floats compute in doubles", ErType::Float, '-', ErType::Int8, ErType::Double},
    {"a three-decimal value and a double give a double", ErType::Dec32, '+', ErType::Double, ErType::Double},
    {"and a text, read as a double, too", ErType::Dec32, '*', ErType::ZString, ErType::Double},
    {"a three-decimal value and an integer give seven decimals", ErType::Dec32, '+', ErType::Int32, ErType::Dec64},
    {"an integer and a decimal give seven decimals", ErType::Int16, '+', ErType::Dec64, ErType::Dec64},
    {"seven decimals stay fixed-point with a double", ErType::Dec64, '/', ErType::Double, ErType::Dec64},
    {"currency computes in seven decimals", ErType::Currency, '-', ErType::Int32, ErType::Dec64},
    {"no '%' for decimals", ErType::Dec32, '%', ErType::Int32, ErType::Undefined},
    {"raw bytes only join", ErType::Raw, '+', ErType::Raw, ErType::Raw},
    {"raw bytes do not subtract", ErType::Raw, '-', ErType::Raw, ErType::Undefined},
    {"'%' is no operator", ErType::Int32, '%', ErType::Int32, ErType::Undefined},
    {"nor for doubles", ErType::Double, '%', ErType::Double, ErType::Undefined},
    {"nor for booleans", ErType::Bool, '%', ErType::Bool, ErType::Undefined},
};

TEST(ErBufferResultType, TypeOfEachOperation)
{
    for (const ResultCase& c : kResultCases) {
        SCOPED_TRACE(c.intent);
        const auto left = Make(c.left);
        const auto right = Make(c.right);
        int32_t size = 0;
        EXPECT_EQ(left->GetResultType(c.op, *right, &size), c.result);
        if (c.left != ErType::Raw) {
            EXPECT_EQ(size, -1) << "the result takes its default size";
        }
    }
}

// The rows of the dates, times and blobs, whose values are built elsewhere.
TEST(ErBufferResultType, DatesTimesAndBlobs)
{
    struct Case {
        const char* intent;
        int16_t type;
        int16_t expected;
    };
    int32_t size = 0;
    const Case dates[] = {
        {"date minus date is a day count", erresult::Date('-', ErType::Date, &size), ErType::Int32},
        {"date plus date is not defined", erresult::Date('+', ErType::Date, &size), ErType::Undefined},
        {"date plus days is a date", erresult::Date('+', ErType::Int32, &size), ErType::Date},
        {"date minus days is a date", erresult::Date('-', ErType::Double, &size), ErType::Date},
        {"dates do not multiply", erresult::Date('*', ErType::Int32, &size), ErType::Undefined},
        {"nor divide", erresult::Date('/', ErType::Int32, &size), ErType::Undefined},
        {"time plus seconds is a time", erresult::Time('+', &size), ErType::Time},
        {"time minus a time is a time", erresult::Time('-', &size), ErType::Time},
        {"times do not multiply", erresult::Time('*', &size), ErType::Undefined},
        {"'%' is no operator for dates", erresult::Date('%', ErType::Int32, &size), ErType::Undefined},
        {"time stamps, GUIDs and blobs compute nothing", erresult::None(&size), ErType::Undefined},
        {"rich texts join", erresult::RichText('+', &size), ErType::BlobRichText},
        {"and only join", erresult::RichText('-', &size), ErType::Undefined},
    };
    for (const Case& c : dates) {
        SCOPED_TRACE(c.intent);
        EXPECT_EQ(c.type, c.expected);
    }
    erresult::RichText('+', &size);
    EXPECT_EQ(size, 8) << "a blob holder";
    erresult::Date('-', ErType::Date, &size);
    EXPECT_EQ(size, -1);
}

TEST(ErBufferOperate, PercentGivesNoValueForEveryClass)
{
    for (int16_t code = ErType::First; code <= ErType::Last; ++code) {
        SCOPED_TRACE(code);
        const auto value = Make(code);
        EXPECT_EQ(value->Operate('%', *value), nullptr);
        EXPECT_EQ(value->Operate(0, *value), nullptr);
    }
}

TEST(ErBufferOperate, ResultHoldsTheOperation)
{
    const auto seven = testvalues::Typed(ErType::Int32, 7);
    const auto two = testvalues::Typed(ErType::Int32, 2);
    const auto quotient = seven->Operate('/', *two);
    ASSERT_NE(quotient, nullptr);
    EXPECT_EQ(quotient->GetType(), ErType::Double);
    EXPECT_DOUBLE_EQ(quotient->GetDouble(), 3.5);
    EXPECT_EQ(seven->GetInt64(), 7) << "the operands are not changed";

    const auto yes = testvalues::Typed(ErType::Bool, 1);
    const auto sum = yes->Operate('+', *yes);
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->GetType(), ErType::Int32);
    EXPECT_EQ(sum->GetInt64(), 2);

    const auto big = testvalues::Int64(5000000000);
    const auto one = testvalues::Typed(ErType::Int32, 1);
    const auto wide = big->Operate('+', *one);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->GetInt64(), 5000000001);
}

TEST(ErBufferOperate, FixedPointResults)
{
    const auto decimal = Make(ErType::Dec32);
    decimal->SetDouble(1.5);
    const auto sum = decimal->Operate('+', *testvalues::Typed(ErType::Int32, 2));
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->GetType(), ErType::Dec64);
    EXPECT_EQ(sum->GetDecimal64().GetRaw(), 35000000);

    const auto seven = Make(ErType::Dec64);
    seven->SetDouble(0.25);
    const auto product = testvalues::Typed(ErType::Int16, 3)->Operate('*', *seven);
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->GetType(), ErType::Dec64);
    EXPECT_EQ(product->GetDecimal64().GetRaw(), 7500000);

    const auto halves = decimal->Operate('/', *testvalues::Double(0.5));
    ASSERT_NE(halves, nullptr);
    EXPECT_EQ(halves->GetType(), ErType::Double);
    EXPECT_EQ(halves->GetDouble(), 3.0);
}

TEST(ErBufferOperate, DivisionByZero)
{
    const auto seven = testvalues::Typed(ErType::Int32, 7);
    const auto zero = testvalues::Typed(ErType::Int32, 0);
    const auto quotient = seven->Operate('/', *zero);
    ASSERT_NE(quotient, nullptr);
    EXPECT_TRUE(std::isinf(quotient->GetDouble()));
    const auto nothing = zero->Operate('/', *zero);
    EXPECT_TRUE(std::isnan(nothing->GetDouble()));
}

std::unique_ptr<ErBuffer> RawOf(const char* bytes, int32_t n)
{
    auto value = Make(ErType::Raw, n);
    std::memcpy(value->GetData(), bytes, static_cast<size_t>(n));
    return value;
}

TEST(ErBufferOperate, RawValuesJoinTheirBytes)
{
    const auto left = RawOf("ab\0", 3);
    const auto right = RawOf("\0cd", 3);
    int32_t size = 0;
    EXPECT_EQ(left->GetResultType('+', *right, &size), ErType::Raw);
    EXPECT_EQ(size, 6);
    const auto joined = left->Operate('+', *right);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->GetType(), ErType::Raw);
    ASSERT_EQ(joined->GetSize(), 6);
    EXPECT_EQ(std::memcmp(joined->GetData(), "ab\0\0cd", 6), 0) << "zero bytes are bytes too";
    EXPECT_FALSE(joined->IsUpperCase());

    EXPECT_EQ(left->Operate('-', *right), nullptr);
}

TEST(ErBufferOperate, RawJoinBeyondTheLargestSizeGivesNoValue)
{
    const auto left = Make(ErType::Raw, 20000);
    const auto right = Make(ErType::Raw, 12767);
    const auto fits = left->Operate('+', *right);
    ASSERT_NE(fits, nullptr);
    EXPECT_EQ(fits->GetSize(), 32767);
    const auto tooMany = Make(ErType::Raw, 12768);
    EXPECT_EQ(left->Operate('+', *tooMany), nullptr) << "no result rather than lost bytes";
}

TEST(ErBufferOperate, RawJoinsTheBytesOfOtherTypes)
{
    const auto left = RawOf("x", 1);
    const auto number = testvalues::Typed(ErType::Int16, 0x4241);
    const auto joined = left->Operate('+', *number);
    ASSERT_NE(joined, nullptr);
    ASSERT_EQ(joined->GetSize(), 3);
    EXPECT_EQ(std::memcmp(joined->GetData(), "xAB", 3), 0);
}

} // namespace
