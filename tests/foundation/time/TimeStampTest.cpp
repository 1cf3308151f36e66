#include "foundation/time/ETimeStamp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "foundation/time/EDateTimeFormat.h"
#include "foundation/time/ETimeZone.h"
#include "foundation/time/bdDate.h"
#include "foundation/time/bdTime.h"
#include "tests/foundation/time/TimeTestValues.h"

namespace {


using timetest::Parts;
using timetest::Universal;

} // namespace

TEST(TimeStamp, ReferenceInstants)
{
    const ETimeStamp first = Universal(Parts(1, 1, 1));
    EXPECT_EQ(first.GetTicks(), 1) << "the first instant is not the null stamp";
    EXPECT_FALSE(first.IsNull());
    EXPECT_TRUE(ETimeStamp().IsNull());

    const ETimeStamp unix = Universal(Parts(1970, 1, 1));
    EXPECT_EQ(unix.GetTicks(), 621'355'968'000'000'000);
    EXPECT_EQ(unix.GetTicks() / ETimeStamp::kTicksPerDay, 719162);
    ETimeStamp fromSeconds;
    EXPECT_TRUE(fromSeconds.SetSecondsSince1970(0));
    EXPECT_EQ(fromSeconds, unix);
    EXPECT_TRUE(fromSeconds.SetSecondsSince1970(4'102'444'800)); // 2100-01-01, beyond 32 bits
    EXPECT_EQ(fromSeconds, Universal(Parts(2100, 1, 1)));
}

TEST(TimeStamp, DayNumbersOfEveryDay)
{
    EXPECT_EQ(Universal(Parts(2000, 12, 31)).GetTicks() / ETimeStamp::kTicksPerDay, 730484);
    EXPECT_EQ(Universal(Parts(9999, 12, 31)).GetTicks() / ETimeStamp::kTicksPerDay, 3652058);
    int previousDay = 0, previousMonth = 0, previousYear = 0;
    for (int64_t n = 0; n <= 3652058; ++n) {
        const ETimeStamp stamp(n * ETimeStamp::kTicksPerDay + 1);
        DateTimeParts p;
        stamp.GetParts(p, true, false, ETimeZone::Utc());
        const bool next = (p.year == previousYear && p.month == previousMonth && p.day == previousDay + 1) ||
                          (p.day == 1 && ((p.year == previousYear && p.month == previousMonth + 1) ||
                                          (p.year == previousYear + 1 && p.month == 1)));
        ASSERT_TRUE(next || n == 0) << "day " << n << " follows the day before";
        ASSERT_EQ(Universal(Parts(p.year, p.month, p.day)).GetTicks() / ETimeStamp::kTicksPerDay, n);
        previousDay = p.day;
        previousMonth = p.month;
        previousYear = p.year;
    }
    EXPECT_EQ(previousYear, 9999);
}

TEST(TimeStamp, NanosecondsOfALeapDayStamp)
{
    const ETimeStamp stamp = Universal(Parts(2000, 2, 29, 12, 34, 56, 789'000'000));
    DateTimeParts p;
    stamp.GetParts(p, true, true, ETimeZone::Utc());
    EXPECT_EQ(p.year, 2000);
    EXPECT_EQ(p.month, 2);
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.hour, 12);
    EXPECT_EQ(p.minute, 34);
    EXPECT_EQ(p.second, 56);
    EXPECT_EQ(p.nanoseconds, 789'000'000u);
    EXPECT_EQ(timetest::TimeText(stamp.GetTime(ETimeZone::Utc())), "12:34:56.78") << "hundredths truncated";
    EXPECT_EQ(timetest::DateText(stamp.GetDate(ETimeZone::Utc())), "2000-02-29");
    DateTimeParts dateOnly = Parts(0, 0, 0, 7, 7, 7, 7);
    stamp.GetParts(dateOnly, true, false, ETimeZone::Utc());
    EXPECT_EQ(dateOnly.day, 29);
    EXPECT_EQ(dateOnly.hour, 7) << "the time half is left alone";
}

TEST(TimeStamp, PartsThroughAZone)
{
    const ETimeZone paris(9);
    ETimeStamp stamp;
    stamp.Set(Parts(2018, 7, 1, 14, 0, 0), paris);
    EXPECT_EQ(stamp, Universal(Parts(2018, 7, 1, 12, 0, 0)));
    DateTimeParts p;
    stamp.GetParts(p, true, true, paris);
    EXPECT_EQ(p.hour, 14);
    stamp.GetParts(p, true, true, ETimeZone::Utc());
    EXPECT_EQ(p.hour, 12);
}

TEST(TimeStamp, UnitTable)
{
    struct Case {
        const char* intent;
        int unit;
        int32_t n;
        int64_t ticks;
    };
    const Case cases[] = {
        {"nanoseconds are cut to whole ticks", ETimeStamp::kNanosecond, 250, 2},
        {"toward zero", ETimeStamp::kNanosecond, -250, -2},
        {"ticks", ETimeStamp::kTick, 3, 3},
        {"milliseconds", ETimeStamp::kMillisecond, 3, 30'000},
        {"hundredths", ETimeStamp::kHundredth, 3, 300'000},
        {"seconds", ETimeStamp::kSecond, 3, 30'000'000},
        {"minutes", ETimeStamp::kMinute, 3, 1'800'000'000},
        {"hours", ETimeStamp::kHour, 3, 108'000'000'000},
        {"days", ETimeStamp::kDay, 3, 2'592'000'000'000},
        {"years of 365 days", ETimeStamp::kYear365, 3, 946'080'000'000'000},
        {"blocks of 36,524 days", ETimeStamp::kDays36524, 3, 94'670'208'000'000'000},
        {"a count beyond 64 bits wraps around", ETimeStamp::kDays36524, 300,
         static_cast<int64_t>(uint64_t{300} * uint64_t{31'556'736'000'000'000})},
    };
    for (const Case& c : cases) {
        ETimeStamp stamp(99);
        stamp.SetUnits(c.unit, c.n);
        EXPECT_EQ(stamp.GetTicks(), c.ticks) << c.intent;
        stamp.AddUnits(c.unit, c.n);
        EXPECT_EQ(stamp.GetTicks(), static_cast<int64_t>(static_cast<uint64_t>(c.ticks) * 2)) << c.intent;
    }
    EXPECT_EQ(ETimeStamp::TicksPerUnit(ETimeStamp::kNanosecond), -100);
}

TEST(TimeStamp, DoublesAndDivisions)
{
    ETimeStamp stamp;
    stamp.FromDouble(ETimeStamp::kDay, 1.5);
    EXPECT_EQ(stamp.GetTicks(), 3 * ETimeStamp::kTicksPerDay / 2);
    stamp.FromDouble(ETimeStamp::kNanosecond, 1999.0);
    EXPECT_EQ(stamp.GetTicks(), 19);
    stamp.FromDouble(ETimeStamp::kSecond, -0.00000019);
    EXPECT_EQ(stamp.GetTicks(), -1) << "truncated toward zero";
    stamp.FromDouble(ETimeStamp::kDay, 1e300);
    EXPECT_EQ(stamp.GetTicks(), INT64_MAX) << "held within range";

    struct Case {
        const char* intent;
        int64_t ticks;
        int unit;
        int64_t whole;
    };
    const Case cases[] = {
        {"a half rounds away from zero", 15'000'000, ETimeStamp::kSecond, 2},
        {"below the half", 14'940'000, ETimeStamp::kSecond, 1},
        {"two decimals first: 1.4951 becomes 1.50, then 2", 14'951'000, ETimeStamp::kSecond, 2},
        {"negative half", -15'000'000, ETimeStamp::kSecond, -2},
        {"days", 3 * ETimeStamp::kTicksPerDay, ETimeStamp::kDay, 3},
        {"nanoseconds multiply", 7, ETimeStamp::kNanosecond, 700},
        {"seconds of 2100 need more than 32 bits", 4'102'444'800 * ETimeStamp::kTicksPerSecond, ETimeStamp::kSecond,
         4'102'444'800},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ETimeStamp(c.ticks).Divide(c.unit), c.whole) << c.intent;

    EXPECT_EQ(ETimeStamp::ConvertUnits(78, ETimeStamp::kHundredth, ETimeStamp::kNanosecond), 780'000'000);
    EXPECT_EQ(ETimeStamp::ConvertUnits(5, ETimeStamp::kMillisecond, ETimeStamp::kNanosecond), 5'000'000);
    EXPECT_EQ(ETimeStamp::ConvertUnits(789'999'999, ETimeStamp::kNanosecond, ETimeStamp::kHundredth), 78);
}

TEST(TimeStamp, Split)
{
    const int64_t stamp = ETimeStamp::kTicksPerDay + 2 * 36'000'000'000 + 3 * 600'000'000 + 45'678'912;
    struct Case {
        const char* intent;
        int64_t ticks;
        int from, to;
        int64_t day, hour, minute, second, below;
    };
    const Case cases[] = {
        {"down to nanoseconds, exact", stamp, ETimeStamp::kDay, ETimeStamp::kNanosecond, 1, 2, 3, 4, 567'891'200},
        {"hundredths rounded to the nearest", stamp, ETimeStamp::kDay, ETimeStamp::kHundredth, 1, 2, 3, 4, 57},
        {"milliseconds rounded", stamp, ETimeStamp::kDay, ETimeStamp::kMillisecond, 1, 2, 3, 4, 568},
        {"a rounded rest carries into the second", 599'960'000, ETimeStamp::kDay, ETimeStamp::kHundredth, 0, 0, 1, 0, 0},
        {"before year 1 the days are floored", -1, ETimeStamp::kDay, ETimeStamp::kNanosecond, -1, 23, 59, 59,
         999'999'900},
    };
    for (const Case& c : cases) {
        int64_t out[ETimeStamp::kUnitCount] = {};
        ETimeStamp(c.ticks).Split(out, c.from, c.to);
        EXPECT_EQ(out[ETimeStamp::kDay], c.day) << c.intent;
        EXPECT_EQ(out[ETimeStamp::kHour], c.hour) << c.intent;
        EXPECT_EQ(out[ETimeStamp::kMinute], c.minute) << c.intent;
        EXPECT_EQ(out[ETimeStamp::kSecond], c.second) << c.intent;
        EXPECT_EQ(out[c.to], c.below) << c.intent;
    }
    int64_t out[ETimeStamp::kUnitCount] = {};
    ETimeStamp(stamp).Split(out, ETimeStamp::kHour, ETimeStamp::kMinute);
    EXPECT_EQ(out[ETimeStamp::kHour], 26) << "the top unit takes the whole count";
    EXPECT_EQ(out[ETimeStamp::kMinute], 3);
}

// At the ends of the 64-bit range the floored days, the rounding and the nanoseconds of the
// whole count lie beyond 64 bits: the parts stay right, and what cannot fit saturates.
TEST(TimeStamp, SplitAtTheEndsOfTheRange)
{
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    int64_t out[ETimeStamp::kUnitCount] = {};
    ETimeStamp(kMin).Split(out, ETimeStamp::kDays36524, ETimeStamp::kNanosecond);
    EXPECT_EQ(out[ETimeStamp::kDays36524], -293) << "floored, the floor times its unit beyond 64 bits";
    EXPECT_GE(out[ETimeStamp::kSecond], 0);
    EXPECT_EQ(out[ETimeStamp::kNanosecond], 522'419'200);

    ETimeStamp(kMax).Split(out, ETimeStamp::kDay, ETimeStamp::kHundredth);
    EXPECT_EQ(out[ETimeStamp::kDay], kMax / ETimeStamp::kTicksPerDay);
    EXPECT_EQ(out[ETimeStamp::kHour], 2);
    EXPECT_EQ(out[ETimeStamp::kMinute], 48);
    EXPECT_EQ(out[ETimeStamp::kSecond], 5);
    EXPECT_EQ(out[ETimeStamp::kHundredth], 48) << "rounded up past the last tick";

    ETimeStamp(kMax).Split(out, ETimeStamp::kNanosecond, ETimeStamp::kNanosecond);
    EXPECT_EQ(out[ETimeStamp::kNanosecond], kMax) << "the whole count in nanoseconds saturates";
    ETimeStamp(kMin).Split(out, ETimeStamp::kNanosecond, ETimeStamp::kNanosecond);
    EXPECT_EQ(out[ETimeStamp::kNanosecond], kMin);
    ETimeStamp(kMin).Split(out, ETimeStamp::kMillisecond, ETimeStamp::kMillisecond);
    EXPECT_EQ(out[ETimeStamp::kMillisecond], kMin / 10'000 - 1) << "rounded, nearer the lower millisecond";
}

TEST(TimeStamp, SecondsSince1970CountToTheLocalClock)
{
    // The test zone is an hour east of universal time, two in summer.
    EXPECT_EQ(Universal(Parts(2040, 6, 1, 12, 0, 0)).GetSecondsSince1970(), 2222164800 + 7200) << "summer";
    EXPECT_EQ(Universal(Parts(2040, 1, 1, 12, 0, 0)).GetSecondsSince1970(), 2209032000 + 3600) << "winter";
    EXPECT_EQ(Universal(Parts(1970, 1, 1)).GetSecondsSince1970(), 3600);
}

TEST(TimeStamp, FromADateAndATime)
{
    const ETimeZone paris(9);
    const ETimeStamp stamp(timetest::D(2018, 7, 1), timetest::T(14, 0, 0, 50), paris);
    EXPECT_EQ(stamp, Universal(Parts(2018, 7, 1, 12, 0, 0, 500'000'000)));
    EXPECT_EQ(timetest::DateText(stamp.GetDate(paris)), "2018-07-01");
    EXPECT_EQ(timetest::TimeText(stamp.GetTime(paris)), "14:00:00.50");
}

TEST(TimeStamp, FormatThroughAZone)
{
    const ETimeStamp stamp = Universal(Parts(2018, 3, 7, 9, 5, 0, 123'456'789));
    struct Case {
        const char* intent;
        int named;
        int zoneCode;
        const char* expected;
    };
    const Case cases[] = {
        {"RFC 822 in GMT", 4, 2, "Wed, 07 Mar 2018 09:05:00 GMT"},
        {"RFC 822 in Paris: local time and the zone's name", 4, 9, "Wed, 07 Mar 2018 10:05:00 ECT"},
        {"ISO with the offset at the stamp", 7, 9, "2018-03-07T10:05:00+01:00"},
        {"ISO in universal time", 7, 3, "2018-03-07T09:05:00Z"},
        {"milliseconds from the exact nanoseconds", 9, 3, "2018-03-07T09:05:00.123Z"},
        {"India keeps its name and half hour", 7, ETimeZone::CodeOfName("IST"), "2018-03-07T14:35:00+05:30"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(stamp.Format(EDateTimeFormat(c.named), ETimeZone(c.zoneCode)), c.expected) << c.intent;
    EXPECT_STREQ(stamp.Format(EDateTimeFormat(4), ETimeZone(ETimeZone::CodeOfName("IST"))),
                 "Wed, 07 Mar 2018 14:35:00 IST");
    EXPECT_TRUE(ETimeStamp().Format(EDateTimeFormat(4), ETimeZone(2)).IsEmpty()) << "the null stamp";
}

TEST(TimeStamp, Parse)
{
    struct Case {
        const char* intent;
        const char* text;
        bool ok;
        ETimeStamp expected;
    };
    const Case cases[] = {
        {"ISO with Z is universal time", "2018-01-01T10:30:00Z", true, Universal(Parts(2018, 1, 1, 10, 30, 0))},
        {"RFC 822 read in its zone", "Wed, 07 Mar 2018 09:05:00 GMT", true, Universal(Parts(2018, 3, 7, 9, 5, 0))},
        {"an offset", "2018-01-01 10:30+01:00", true, Universal(Parts(2018, 1, 1, 9, 30, 0))},
        {"IST read with its own offset", "2018-03-12 10:30 IST", true, Universal(Parts(2018, 3, 12, 5, 0, 0))},
        {"Eastern time in summer", "2018-07-12 10:30 EST", true, Universal(Parts(2018, 7, 12, 14, 30, 0))},
        {"an empty text is the null stamp", "", true, ETimeStamp()},
        {"no pattern fits", "12/2018", false, ETimeStamp()},
        {"a text with no date nor time", "GMT", false, ETimeStamp()},
    };
    for (const Case& c : cases) {
        ETimeStamp stamp(42);
        EXPECT_EQ(stamp.Parse(c.text), c.ok) << c.intent;
        EXPECT_EQ(stamp, c.expected) << c.intent;
    }

    // Without a zone the text is local time.
    ETimeStamp local;
    ASSERT_TRUE(local.Parse("2018-07-12 10:30"));
    DateTimeParts p;
    local.GetParts(p, true, true, ETimeZone::Local());
    EXPECT_EQ(p.hour, 10);
    EXPECT_EQ(p.minute, 30);
    EXPECT_EQ(local, Universal(Parts(2018, 7, 12, 8, 30, 0))) << "summer time of the test zone";

    EDateTimeFormat day;
    ASSERT_TRUE(day.Compile("yyyy-MM-dd", 1036, false));
    ETimeStamp stamp;
    EXPECT_TRUE(stamp.Parse("2018-02-30", day)) << "the date's validity is not consulted";
    EXPECT_EQ(stamp, Universal(Parts(2018, 3, 1, 23, 0, 0))) << "local midnight, an hour before it in universal time";
    EXPECT_EQ(timetest::DateText(stamp.GetDate(ETimeZone::Local())), "2018-03-02");
    EXPECT_EQ(timetest::TimeText(stamp.GetTime(ETimeZone::Local())), "00:00:00.00");
    EXPECT_FALSE(stamp.Parse("2018-02-28 and more", day)) << "text left over";
    EXPECT_FALSE(stamp.Parse("20180228", day));
    EXPECT_TRUE(stamp.IsNull());
}

TEST(TimeStamp, Fields)
{
    ETimeStamp stamp(42);
    EXPECT_FALSE(stamp.SetFields(DateTimeFields()));
    EXPECT_TRUE(stamp.IsNull()) << "an empty map gives the null stamp";
    stamp = ETimeStamp(42);
    EXPECT_FALSE(stamp.SetFields(timetest::Fields({{DTF_Year, 2018}, {DTF_TimeZone, 999}})));
    EXPECT_TRUE(stamp.IsNull()) << "a zone code not in the table";

    ASSERT_TRUE(stamp.SetFields(timetest::Fields(
        {{DTF_Day, 1}, {DTF_Month, 7}, {DTF_Year, 2018}, {DTF_Hour, 14}, {DTF_Fraction, 5}, {DTF_TimeZone, 9}})));
    EXPECT_EQ(stamp, Universal(Parts(2018, 7, 1, 12, 0, 0)));

    DateTimeFields out = timetest::Fields({{DTF_Day, 0}, {DTF_Hour, 0}, {DTF_Second, 0}, {DTF_ZoneOffset, 0}});
    ASSERT_TRUE(Universal(Parts(2018, 7, 1, 12, 0, 7, 123)).FillFields(out, ETimeZone(9)));
    EXPECT_EQ(dtfields::GetOr(out, DTF_Day, -1), 1);
    EXPECT_EQ(dtfields::GetOr(out, DTF_Hour, -1), 14);
    EXPECT_EQ(dtfields::GetOr(out, DTF_Second, -1), 7);
    EXPECT_EQ(dtfields::GetOr(out, DTF_ZoneOffset, -1), 120);
    EXPECT_EQ(dtfields::GetOr(out, DTF_Fraction, -1), 100) << "the exact nanoseconds of the ticks";
}
