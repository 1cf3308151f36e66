#include <gtest/gtest.h>

#include <string>

#include "fields/values/ErBuffer.h"
#include "foundation/time/ETimeStamp.h"
#include "foundation/time/ETimeZone.h"
#include "dico/DicoLimits.h"
#include "tests/fields/values/ValueTesting.h"
#include "tests/foundation/time/TimeTestValues.h"
#include "tests/support/ChainePrinter.h"

namespace {

using testvalues::Make;
using timetest::D;
using timetest::T;

std::unique_ptr<ErBuffer> DateValue(int y, int m, int d)
{
    auto value = Make(ErType::Date);
    value->SetDate(D(y, m, d));
    return value;
}

std::unique_ptr<ErBuffer> TimeValue(int h, int m, int s, int hundredths = 0)
{
    auto value = Make(ErType::Time);
    value->SetTime(T(h, m, s, hundredths));
    return value;
}

// A stamp at that wall-clock reading of the local zone.
std::unique_ptr<ErBuffer> StampValue(int y, int mo, int d, int h, int mi, int s = 0)
{
    auto value = Make(ErType::TimeStamp);
    value->SetTimeStamp(ETimeStamp(D(y, mo, d), T(h, mi, s), ETimeZone::Local()));
    return value;
}

std::string DateOf(const ErBuffer& value) { return timetest::DateText(value.GetDate()); }
std::string TimeOf(const ErBuffer& value) { return timetest::TimeText(value.GetTime()); }

// ---- Dates ----

TEST(ErBufferDateValue, DayNumbers)
{
    EXPECT_EQ(DateValue(2000, 1, 1)->GetInt64(), 2451545);
    EXPECT_DOUBLE_EQ(DateValue(2000, 1, 1)->GetDouble(), 2451545.0);
    const auto date = Make(ErType::Date);
    date->SetInt64(2451545 + 60);
    EXPECT_EQ(DateOf(*date), "2000-03-01");
    date->SetDouble(2451545.9);
    EXPECT_EQ(DateOf(*date), "2000-01-01") << "a double is cut to whole days";
    date->SetInt64(0);
    EXPECT_TRUE(date->IsEmpty());
    EXPECT_EQ(date->GetInt64(), 0) << "the null date is day 0";
}

TEST(ErBufferDateValue, LimitsAndEmptiness)
{
    const auto date = DateValue(2016, 2, 29);
    EXPECT_FALSE(date->IsEmpty());
    date->SetMax();
    EXPECT_EQ(DateOf(*date), "9999-12-31");
    date->SetEmpty();
    EXPECT_TRUE(date->IsEmpty()) << "the dictionary's smallest date is the null date";
    EXPECT_EQ(date->GetTypeGroup(), ErGroup::DateTime);

    const auto text = Make(ErType::Date);
    text->SetChaine(Chaine(""));
    EXPECT_TRUE(text->IsEmpty()) << "a date from the empty text stays null";
    EXPECT_EQ(DateOf(*text), "0000-00-00");
    text->SetChaine(Chaine("not a date"));
    EXPECT_TRUE(text->IsEmpty());
}

TEST(ErBufferDateValue, CalendarOrderWithTheOtherReadAsADate)
{
    using testvalues::ExpectOrder;
    struct Case {
        const char* intent;
        std::unique_ptr<ErBuffer> left, right;
        testvalues::Order order;
    } cases[] = {
        {"same day", DateValue(2016, 3, 1), DateValue(2016, 3, 1), testvalues::kEqual},
        {"the year decides before the month", DateValue(2015, 12, 31), DateValue(2016, 1, 1), testvalues::kLess},
        {"the month before the day", DateValue(2016, 2, 29), DateValue(2016, 3, 1), testvalues::kLess},
        {"a number is read as a day number", DateValue(2000, 1, 1), testvalues::Typed(ErType::Int32, 2451545),
         testvalues::kEqual},
        {"a stamp by its local day", DateValue(2018, 3, 7), StampValue(2018, 3, 7, 23, 59), testvalues::kEqual},
        {"the null date comes first", Make(ErType::Date), DateValue(1, 1, 1), testvalues::kLess},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        ExpectOrder(*c.left, *c.right, c.order);
    }
}

TEST(ErBufferDateValue, DayArithmetic)
{
    const auto march = DateValue(2016, 3, 1);
    const auto feb = DateValue(2016, 2, 28);

    const auto difference = march->Operate('-', *feb);
    ASSERT_NE(difference, nullptr);
    EXPECT_EQ(difference->GetType(), ErType::Int32);
    EXPECT_EQ(difference->GetInt64(), 2) << "2016 is a leap year";
    const auto none = march->Operate('-', *DateValue(2016, 3, 1));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetType(), ErType::Int32);
    EXPECT_EQ(none->GetInt64(), 0);
    EXPECT_EQ(feb->Operate('-', *march)->GetInt64(), -2);

    const auto later = feb->Operate('+', *testvalues::Typed(ErType::Int32, 2));
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->GetType(), ErType::Date);
    EXPECT_EQ(DateOf(*later), "2016-03-01");
    const auto earlier = march->Operate('-', *testvalues::Typed(ErType::Int32, 366));
    ASSERT_NE(earlier, nullptr);
    EXPECT_EQ(DateOf(*earlier), "2015-03-01");
    EXPECT_EQ(march->Operate('+', *feb), nullptr) << "date plus date means nothing";
    EXPECT_EQ(march->Operate('*', *feb), nullptr);

    // In place, with negative counts too.
    march->Add(*testvalues::Typed(ErType::Int32, -1));
    EXPECT_EQ(DateOf(*march), "2016-02-29");
    march->Subtract(*testvalues::Typed(ErType::Int32, -1));
    EXPECT_EQ(DateOf(*march), "2016-03-01");
    march->Multiply(*testvalues::Typed(ErType::Int32, 3));
    EXPECT_EQ(DateOf(*march), "2016-03-01") << "no product of dates";
}

// ---- Times ----

TEST(ErBufferTimeValue, AddAndSubtractRoundTheClock)
{
    struct Case {
        const char* intent;
        bdTime start;
        char op;
        int64_t seconds;
        const char* result;
    } const cases[] = {
        {"forward across midnight", T(23, 59, 30), '+', 45, "00:00:15.00"},
        {"back across midnight", T(0, 0, 10), '-', 20, "23:59:50.00"},
        {"a negative count added goes back", T(0, 0, 10), '+', -20, "23:59:50.00"},
        {"a negative count subtracted goes forward", T(23, 59, 30), '-', -45, "00:00:15.00"},
        {"carries through minutes and hours", T(10, 59, 59, 50), '+', 1, "11:00:00.50"},
        {"whole days are dropped", T(12, 0, 0), '+', 86400 * 3 + 61, "12:01:01.00"},
        {"borrows through minutes and hours", T(11, 0, 0), '-', 1, "10:59:59.00"},
        {"only the low 32 bits of the count", T(12, 0, 0), '+', 0x100000000LL + 60, "12:01:00.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        const auto time = Make(ErType::Time);
        time->SetTime(c.start);
        const auto count = testvalues::Int64(c.seconds);
        if (c.op == '+')
            time->Add(*count);
        else
            time->Subtract(*count);
        EXPECT_EQ(TimeOf(*time), c.result);

        // Operate gives a time as well.
        const auto again = Make(ErType::Time);
        again->SetTime(c.start);
        const auto result = again->Operate(static_cast<int16_t>(c.op), *count);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetType(), ErType::Time);
        EXPECT_EQ(result->GetInt64(), time->GetInt64());
    }
    EXPECT_EQ(TimeValue(1, 0, 0)->Operate('*', *TimeValue(1, 0, 0)), nullptr);
}

TEST(ErBufferTimeValue, SecondsSinceMidnight)
{
    const auto time = Make(ErType::Time);
    time->SetInt64(90061);
    EXPECT_EQ(TimeOf(*time), "01:01:01.00") << "a day and an hour, a minute and a second";
    EXPECT_EQ(time->GetInt64(), 3661);
    time->SetInt64(-1);
    EXPECT_EQ(TimeOf(*time), "23:59:59.00") << "a negative count goes back from midnight";
    EXPECT_EQ(TimeValue(10, 20, 30, 99)->GetInt64(), 37230) << "hundredths dropped";

    const auto stamp = Make(ErType::Time);
    stamp->SetTimeStamp(ETimeStamp(D(2018, 3, 7), T(14, 5, 0, 30), ETimeZone::Local()));
    EXPECT_EQ(TimeOf(*stamp), "14:05:00.30") << "a stamp gives its local time of day, not its day number";
    stamp->SetTimeStamp(timetest::Universal(2018, 7, 1, 22, 15, 0));
    EXPECT_EQ(TimeOf(*stamp), "00:15:00.00") << "summer time of the test zone, two hours east";
}

TEST(ErBufferTimeValue, HundredthsOrderButDoNotDecideEquality)
{
    using testvalues::ExpectOrder;
    const auto later = TimeValue(10, 0, 0, 50);
    const auto earlier = TimeValue(10, 0, 0, 20);
    EXPECT_TRUE(later->IsEqual(*earlier));
    EXPECT_FALSE(later->IsNotEqual(*earlier));
    EXPECT_TRUE(later->IsGreater(*earlier));
    EXPECT_FALSE(later->IsLessOrEqual(*earlier));
    EXPECT_TRUE(earlier->IsLess(*later));
    ExpectOrder(*TimeValue(9, 59, 59, 99), *TimeValue(10, 0, 0), testvalues::kLess);
    ExpectOrder(*TimeValue(10, 0, 1), *TimeValue(10, 0, 0, 99), testvalues::kGreater);
    ExpectOrder(*TimeValue(0, 1, 0), *testvalues::Typed(ErType::Int32, 60), testvalues::kEqual);
}

TEST(ErBufferTimeValue, LimitsAndEmptiness)
{
    const auto time = TimeValue(0, 0, 0, 1);
    EXPECT_FALSE(time->IsEmpty()) << "hundredths alone make a time";
    time->SetMax();
    EXPECT_EQ(TimeOf(*time), "23:59:59.99");
    time->SetEmpty();
    EXPECT_TRUE(time->IsEmpty());
    time->SetChaine(Chaine("25:99"));
    EXPECT_TRUE(time->IsEmpty()) << "an impossible time reads as midnight";
}

// ---- Time stamps ----

TEST(ErBufferTimeStampValue, ComparedByLocalDay)
{
    using testvalues::ExpectOrder;
    ExpectOrder(*StampValue(2018, 3, 7, 0, 30), *StampValue(2018, 3, 7, 23, 15), testvalues::kEqual);
    ExpectOrder(*StampValue(2018, 3, 7, 23, 59), *StampValue(2018, 3, 8, 0, 0), testvalues::kLess);
    ExpectOrder(*StampValue(2018, 3, 8, 0, 0), *DateValue(2018, 3, 7), testvalues::kGreater);
    ExpectOrder(*StampValue(2018, 3, 7, 12, 0), *DateValue(2018, 3, 7), testvalues::kEqual);
}

TEST(ErBufferTimeStampValue, SecondsSince1970)
{
    const auto stamp = Make(ErType::TimeStamp);
    stamp->SetInt64(0);
    const ETimeStamp epoch = stamp->GetTimeStamp();
    EXPECT_EQ(epoch.GetTicks(), ETimeStamp::kUnixTicks) << "1970-01-01 00:00:00 universal time";
    EXPECT_FALSE(stamp->IsEmpty());
    EXPECT_EQ(stamp->GetInt64(), 3600) << "counted to the local clock, an hour east of universal time";

    // Beyond 2038: all 64 bits of the count.
    stamp->SetInt64(4102444800); // 2100-01-01 00:00:00 universal time
    EXPECT_EQ(stamp->GetTimeStamp().GetTicks(), ETimeStamp::kUnixTicks + 4102444800 * ETimeStamp::kTicksPerSecond);
}

TEST(ErBufferTimeStampValue, DatesTimesAndOtherValues)
{
    const auto stamp = Make(ErType::TimeStamp);
    stamp->SetDate(D(2018, 3, 7));
    EXPECT_EQ(DateOf(*stamp), "2018-03-07");
    EXPECT_EQ(TimeOf(*stamp), "00:00:00.00") << "local midnight";
    EXPECT_EQ(stamp->GetTimeStamp(), timetest::Universal(2018, 3, 6, 23, 0, 0)) << "an hour before in universal time";

    const auto lateUniversal = Make(ErType::TimeStamp);
    lateUniversal->SetTimeStamp(timetest::Universal(2018, 7, 1, 22, 30, 0));
    EXPECT_EQ(DateOf(*lateUniversal), "2018-07-02") << "the local day has begun";
    EXPECT_EQ(TimeOf(*lateUniversal), "00:30:00.00");
    const auto dayOfStamp = Make(ErType::Date);
    dayOfStamp->Assign(*lateUniversal);
    EXPECT_EQ(DateOf(*dayOfStamp), "2018-07-02");

    const auto fromDate = Make(ErType::TimeStamp);
    fromDate->Assign(*DateValue(2018, 3, 7));
    EXPECT_EQ(fromDate->GetTimeStamp(), stamp->GetTimeStamp());

    const auto copy = Make(ErType::TimeStamp);
    copy->Assign(*StampValue(2018, 3, 7, 14, 5, 30));
    EXPECT_EQ(DateOf(*copy), "2018-03-07");
    EXPECT_EQ(TimeOf(*copy), "14:05:30.00");

    const auto date = Make(ErType::Date);
    date->Assign(*copy);
    EXPECT_EQ(DateOf(*date), "2018-03-07") << "a date takes the stamp's local day";
    EXPECT_EQ(timetest::DateText(copy->GetTimeStamp().GetDate(ETimeZone::Local())), "2018-03-07");

    copy->SetMax();
    EXPECT_EQ(DateOf(*copy), "9999-12-31");
    copy->SetEmpty();
    EXPECT_TRUE(copy->IsEmpty());
    EXPECT_TRUE(copy->GetChaine().IsEmpty()) << "the null stamp has no text";
    EXPECT_EQ(copy->Operate('-', *stamp), nullptr);
    EXPECT_EQ(copy->Operate('+', *stamp), nullptr);
}

class ErBufferDateTimeInFrench : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!timetest::FrenchFormatting())
            GTEST_SKIP() << "the process already formats in another language; run this test alone";
    }
};

TEST_F(ErBufferDateTimeInFrench, Texts)
{
    EXPECT_EQ(DateValue(2018, 3, 7)->GetChaine(), "07/03/2018");
    EXPECT_EQ(TimeValue(8, 5, 30, 50)->GetChaine(), "08:05:30");
    EXPECT_TRUE(Make(ErType::Date)->GetChaine().IsEmpty()) << "the null date has no text";

    const auto date = Make(ErType::Date);
    date->SetChaine(Chaine("7/3/2018"));
    EXPECT_EQ(DateOf(*date), "2018-03-07");
    const auto time = Make(ErType::Time);
    time->SetChaine(Chaine("14:05"));
    EXPECT_EQ(TimeOf(*time), "14:05:00.00");

    const auto stamp = StampValue(2018, 3, 7, 14, 5, 30);
    const Chaine text = stamp->GetChaine();
    EXPECT_TRUE(text.StartsWith("07/03/2018 14:05")) << text.GetString();
    const auto back = Make(ErType::TimeStamp);
    back->SetChaine(text);
    EXPECT_EQ(back->GetTimeStamp(), stamp->GetTimeStamp()) << "the language's own pattern reads it back";
    back->SetChaine(Chaine("2018-03-07"));
    EXPECT_EQ(DateOf(*back), "2018-03-07") << "other forms through a deduced pattern";
    back->SetChaine(Chaine("no date at all"));
    EXPECT_TRUE(back->IsEmpty());
}

} // namespace
