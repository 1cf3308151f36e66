#include "foundation/time/ETimeStamp.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/time/ETimeZone.h"

namespace {

const ETimeZone kUniversal(static_cast<const win::TimeZoneInformation*>(nullptr));

DateTimeParts Parts(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, uint32_t ns = 0)
{
    DateTimeParts p;
    p.year = static_cast<int16_t>(y);
    p.month = static_cast<uint16_t>(mo);
    p.day = static_cast<uint16_t>(d);
    p.hour = static_cast<uint16_t>(h);
    p.minute = static_cast<uint16_t>(mi);
    p.second = static_cast<uint16_t>(s);
    p.nanoseconds = ns;
    return p;
}

ETimeStamp Universal(const DateTimeParts& parts)
{
    ETimeStamp stamp;
    stamp.Set(parts, kUniversal);
    return stamp;
}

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
        stamp.GetParts(p, true, false, kUniversal);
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
    stamp.GetParts(p, true, true, kUniversal);
    EXPECT_EQ(p.year, 2000);
    EXPECT_EQ(p.month, 2);
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.hour, 12);
    EXPECT_EQ(p.minute, 34);
    EXPECT_EQ(p.second, 56);
    EXPECT_EQ(p.nanoseconds, 789'000'000u);
    DateTimeParts dateOnly = Parts(0, 0, 0, 7, 7, 7, 7);
    stamp.GetParts(dateOnly, true, false, kUniversal);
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
    stamp.GetParts(p, true, true, kUniversal);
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

TEST(TimeStamp, SecondsSince1970CountToTheLocalClock)
{
    const ETimeStamp stamp = Universal(Parts(2040, 6, 1, 12, 0, 0));
    const int64_t offsetSeconds = ETimeZone::Local().GetOffsetToLocal(stamp) / ETimeStamp::kTicksPerSecond;
    ETimeStamp base;
    base.SetSecondsSince1970(0);
    EXPECT_EQ(stamp.GetSecondsSince1970(),
              (stamp.GetTicks() - base.GetTicks()) / ETimeStamp::kTicksPerSecond + offsetSeconds);
}
