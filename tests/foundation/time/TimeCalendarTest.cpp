#include <gtest/gtest.h>

#include <cstring>

#include "tests/foundation/time/TimeTestValues.h"

using namespace timetest;

TEST(TimeCalendar, BytesAreDayMonthYear)
{
    const unsigned char bytes[4] = {7, 3, 0xE2, 0x07}; // 2018 little-endian
    bdDate d = D(1, 1, 1);
    std::memcpy(&d, bytes, sizeof d);
    EXPECT_EQ(DateText(d), "2018-03-07");
}

TEST(TimeCalendar, TodayComesFromTheClock)
{
    sys::SystemTime now;
    now.wYear = 2018;
    now.wMonth = 3;
    now.wDay = 7;
    const sys::ScopedFixedClock clock(now);
    EXPECT_EQ(DateText(bdDate()), "2018-03-07");
    bdDate d = D(1999, 1, 1);
    d.SetToday();
    EXPECT_EQ(DateText(d), "2018-03-07");
}

TEST(TimeCalendar, LeapYearsAndValidity)
{
    struct Case {
        int y, m, d;
        bool leap, valid;
        const char* intent;
    } const cases[] = {
        {2000, 2, 29, true, true, "divisible by 400"},
        {2016, 2, 29, true, true, "divisible by 4"},
        {1900, 2, 29, false, false, "a century that is not a leap year"},
        {2100, 2, 28, false, true, "the next such century"},
        {2018, 4, 31, false, false, "April has 30 days"},
        {2018, 13, 1, false, false, "no month 13"},
        {2018, 1, 0, false, false, "no day 0"},
        {0, 1, 1, true, false, "year 0 is not a date"},
        {0, 0, 0, true, false, "the null date is not valid"},
    };
    for (const Case& c : cases) {
        const bdDate d = D(c.y, c.m, c.d);
        EXPECT_EQ(d.IsLeapYear(), c.leap) << c.intent;
        EXPECT_EQ(d.IsValid(), c.valid) << c.intent;
    }
    EXPECT_EQ(D(2016, 2, 1).GetDaysInMonth(), 29);
    EXPECT_EQ(D(2018, 2, 1).GetDaysInMonth(), 28);
    EXPECT_EQ(D(0, 0, 0).GetDaysInMonth(), 0) << "no month, no length";
}

TEST(TimeCalendar, JulianDaysOfKnownDates)
{
    EXPECT_EQ(D(1, 1, 1).GetJulianDay(), 1721426u);
    EXPECT_EQ(D(2000, 1, 1).GetJulianDay(), 2451545u);
    EXPECT_EQ(D(9999, 12, 31).GetJulianDay(), 5373484u);
    EXPECT_EQ(D(0, 0, 0).GetJulianDay(), 0u);
    bdDate d = D(2018, 3, 7);
    d.SetJulianDay(0);
    EXPECT_TRUE(d.IsNull());
    EXPECT_EQ(D(2000, 1, 3).GetWeekDay(), 1) << "a Monday";
    EXPECT_EQ(D(2018, 3, 7).GetWeekDay(), 3) << "a Wednesday";
}

TEST(TimeCalendar, EveryDateSurvivesItsJulianDay)
{
    uint32_t expected = 1721426;
    bdDate back = D(1, 1, 1);
    int failures = 0;
    for (int y = 1; y <= 9999 && failures < 5; ++y)
        for (int m = 1; m <= 12; ++m) {
            const int length = D(y, m, 1).GetDaysInMonth();
            for (int day = 1; day <= length; ++day, ++expected) {
                const bdDate d = D(y, m, day);
                const uint32_t jd = d.GetJulianDay();
                back.SetJulianDay(jd);
                if (jd != expected || back.year != d.year || back.month != d.month ||
                    back.day != d.day) {
                    ADD_FAILURE() << DateText(d) << " gives " << jd << " and back " << DateText(back);
                    ++failures;
                }
            }
        }
    EXPECT_EQ(expected, 5373485u);
}

TEST(TimeCalendar, AddMovesByMonthsWithClamping)
{
    struct Case {
        int y, m, d, days, months, years;
        const char* expected;
        const char* intent;
    } const cases[] = {
        {2018, 1, 31, 0, 1, 0, "2018-02-28", "31 January plus a month in a common year"},
        {2016, 1, 31, 0, 1, 0, "2016-02-29", "and in a leap year"},
        {2018, 3, 31, 0, -1, 0, "2018-02-28", "31 March minus a month"},
        {2018, 2, 31, 0, 0, 0, "2018-02-28", "a stored day past the month's end is pulled back"},
        {2018, 11, 15, 0, 3, 0, "2019-02-15", "months across the year end"},
        {2018, 2, 15, 0, -14, 0, "2016-12-15", "months backwards across two years"},
        {2016, 2, 29, 0, 0, 1, "2017-02-28", "a year from a leap day"},
        {2018, 12, 31, 1, 0, 0, "2019-01-01", "a day across the year end"},
        {2018, 3, 1, -1, 0, 0, "2018-02-28", "a day back into February"},
        {2018, 1, 15, -400, 0, 0, "2016-12-11", "days backwards across two years"},
        {2016, 12, 31, 366, 0, 0, "2018-01-01", "days forwards across two years"},
        {2018, 1, 31, 1, 1, 0, "2018-03-01", "months before days"},
    };
    for (const Case& c : cases) {
        bdDate d = D(c.y, c.m, c.d);
        d.Add(c.days, c.months, c.years);
        EXPECT_EQ(DateText(d), c.expected) << c.intent;
    }
    bdDate d = D(2018, 3, 1);
    d.SubtractDays(1);
    EXPECT_EQ(DateText(d), "2018-02-28");
    d.AddDays(1);
    EXPECT_EQ(DateText(d), "2018-03-01");
}

TEST(TimeCalendar, AddAgreesWithJulianDays)
{
    bdDate d = D(1970, 1, 1);
    const uint32_t start = d.GetJulianDay();
    d.AddDays(1000000);
    EXPECT_EQ(d.GetJulianDay(), start + 1000000);
    d.SubtractDays(1500000);
    EXPECT_EQ(d.GetJulianDay(), start - 500000);
}

TEST(TimeCalendar, NullDateStaysNullUnderAdd)
{
    bdDate d = D(0, 0, 0);
    d.Add(10, 2, 1);
    EXPECT_TRUE(d.IsNull());
    d.SubtractDays(1);
    EXPECT_TRUE(d.IsNull());
}

TEST(TimeCalendar, ThousandsOfMonthsStepWholeYears)
{
    bdDate d = D(2018, 1, 31);
    d.Add(0, 12 * 1000, 0);
    EXPECT_EQ(DateText(d), "3018-01-31");
    d.Add(0, -12 * 1000, 0);
    EXPECT_EQ(DateText(d), "2018-01-31");
}

TEST(TimeCalendar, SetFieldsNeedsDayMonthAndYear)
{
    bdDate d = D(2018, 1, 1);
    EXPECT_TRUE(d.SetFields(Fields({{DTF_Day, 29}, {DTF_Month, 2}, {DTF_Year, 2016}})));
    EXPECT_EQ(DateText(d), "2016-02-29");
    EXPECT_FALSE(d.SetFields(Fields({{DTF_Day, 29}, {DTF_Month, 2}, {DTF_Year, 2018}})))
        << "stored, but not a date";
    EXPECT_EQ(DateText(d), "2018-02-29");
    EXPECT_FALSE(d.SetFields(Fields({{DTF_Day, 7}, {DTF_Month, 3}})));
    EXPECT_TRUE(d.IsNull()) << "a missing year gives the null date";
    EXPECT_FALSE(d.SetFields(Fields({{DTF_Day, 7}, {DTF_Month, 256 + 3}, {DTF_Year, 2018}})))
        << "a month that does not fit its byte is not March";
}
