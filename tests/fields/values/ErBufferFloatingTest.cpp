#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "fields/values/ErBuffer.h"
#include "tests/fields/values/ValueTesting.h"

namespace {

using testvalues::Double;
using testvalues::ExpectOrder;
using testvalues::kEqual;
using testvalues::kGreater;
using testvalues::kLess;
using testvalues::kUnordered;
using testvalues::Make;
using testvalues::Order;

std::unique_ptr<ErBuffer> Float(double v)
{
    auto value = Make(ErType::Float);
    value->SetDouble(v);
    return value;
}

TEST(ErBufferFloatingLimits, MinIsTheSmallestPositiveNormal)
{
    const auto d = Make(ErType::Double);
    d->SetMin();
    EXPECT_EQ(d->GetDouble(), 2.2250738585072014e-308);
    EXPECT_GT(d->GetDouble(), 0.0) << "not the most negative double";
    d->SetMax();
    EXPECT_EQ(d->GetDouble(), DBL_MAX);
    d->SetEmpty();
    EXPECT_EQ(d->GetDouble(), 0.0);
    EXPECT_TRUE(d->IsEmpty());

    const auto f = Make(ErType::Float);
    f->SetMin();
    EXPECT_EQ(f->GetDouble(), 1.1754943508222875e-38);
    f->SetMax();
    EXPECT_EQ(f->GetDouble(), 3.4028234663852886e38);
    f->SetEmpty();
    EXPECT_TRUE(f->IsEmpty());
}

TEST(ErBufferFloatingSet, ConversionsIn)
{
    struct Case {
        const char* intent;
        std::unique_ptr<ErBuffer> value;
        double held;
    } cases[] = {
        {"a double is stored as is", Double(0.1), 0.1},
        {"a float rounds to single precision", Float(0.1), static_cast<double>(0.1f)},
        {"too large for a single becomes an infinity", Float(1e300), HUGE_VAL},
        {"and negative", Float(-1e300), -HUGE_VAL},
        {"within half a unit of the largest single it stays finite", Float(3.4028235e38), FLT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        EXPECT_EQ(c.value->GetDouble(), c.held);
    }

    const auto d = Make(ErType::Double);
    d->SetUInt64(std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(d->GetDouble(), 18446744073709551616.0) << "unsigned stays positive";
    d->SetInt64(-3);
    EXPECT_EQ(d->GetDouble(), -3.0);
    d->SetBool(true);
    EXPECT_EQ(d->GetDouble(), 1.0);
    d->Assign(*testvalues::Typed(ErType::Int64, -7));
    EXPECT_EQ(d->GetDouble(), -7.0);
}

TEST(ErBufferFloatingGet, IntegersAreTruncatedTowardZero)
{
    EXPECT_EQ(Double(-2.9)->GetInt64(), -2);
    EXPECT_EQ(Double(2.9)->GetInt64(), 2);
    EXPECT_EQ(Double(std::nan(""))->GetInt64(), 0);
    EXPECT_EQ(Double(1e300)->GetInt64(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Double(4294967296.0)->GetBool(), true) << "all 64 bits of the truncated value count";
    EXPECT_EQ(Double(0.5)->GetBool(), false);
    EXPECT_EQ(Float(2.75)->GetInt64(), 2);
    EXPECT_EQ(Double(0.1)->GetFloat(), 0.1f);
}

TEST(ErBufferFloatingCompare, NanComparesFalseExceptNotEqual)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* intent;
        std::unique_ptr<ErBuffer> left, right;
        Order order;
    } cases[] = {
        {"NaN on the left", Double(nan), Double(1.0), kUnordered},
        {"NaN on the right", Double(1.0), Double(nan), kUnordered},
        {"NaN against itself", Double(nan), Double(nan), kUnordered},
        {"single NaN", Float(nan), Float(nan), kUnordered},
        {"a NaN is not empty", Double(nan), Double(0.0), kUnordered},
        {"plain order", Double(-1.5), Double(2.0), kLess},
        {"a float reads the double at single precision", Float(0.1), Double(0.1), kEqual},
        {"the double reads the float widened", Double(0.1), Float(0.1), kLess},
        {"a double reads an integer", Double(2.9), testvalues::Typed(ErType::Int32, 2), kGreater},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        ExpectOrder(*c.left, *c.right, c.order);
    }
    EXPECT_FALSE(Double(nan)->IsEmpty());
}

TEST(ErBufferFloatingArithmetic, IeeeInPlace)
{
    const auto d = Double(1.0);
    d->Divide(*Double(0.0));
    EXPECT_TRUE(std::isinf(d->GetDouble()));
    EXPECT_GT(d->GetDouble(), 0.0);
    const auto z = Double(0.0);
    z->Divide(*Double(0.0));
    EXPECT_TRUE(std::isnan(z->GetDouble()));

    const auto sum = Double(0.5);
    sum->Add(*testvalues::Typed(ErType::Int32, 2));
    sum->Multiply(*Double(4.0));
    sum->Subtract(*Double(1.0));
    EXPECT_EQ(sum->GetDouble(), 9.0);

    const auto f = Float(FLT_MAX);
    f->Multiply(*Float(2.0));
    EXPECT_TRUE(std::isinf(f->GetDouble())) << "single overflow";
    const auto g = Float(1.0);
    g->Add(*Double(1e-10)); // read at single precision, then added in single
    EXPECT_EQ(g->GetDouble(), 1.0);
}

} // namespace
