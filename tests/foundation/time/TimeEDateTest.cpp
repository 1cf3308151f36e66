#include <gtest/gtest.h>

#include <string>

#include "tests/foundation/time/TimeTestValues.h"

using namespace timetest;

TEST(TimeEDate, DayNumbersOfKnownDates)
{
    struct Case {
        int y, m, d, number;
        const char* intent;
    } const cases[] = {
        {1, 1, 1, 0, "the first day"},
        {1970, 1, 1, EDate::kUnixDayNumber, "the Unix reference"},
        {2000, 12, 31, 730484, "the end of a leap century"},
        {2001, 1, 1, 730485, "and the day after"},
        {9999, 12, 31, 3652058, "the last day"},
        {-1, 12, 31, -1, "the day before the first"},
        {-1, 1, 1, -365, "year -1 is a common year"},
        {0, 5, 5, 0, "year 0 has no days"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(E(c.y, c.m, c.d).GetDayNumber(), c.number) << c.intent;
        EDate back;
        back.SetDayNumber(c.number);
        if (c.y != 0) {
            EXPECT_EQ(DateText(back), DateText(E(c.y, c.m, c.d))) << c.intent;
        }
    }
    EXPECT_EQ(E(0, 0, 0).GetDayNumber(), 0);
    EXPECT_EQ(E(1, 1, 1).GetWeekDay(), 1) << "day 0 is a Monday";
    EXPECT_EQ(E(2018, 3, 7).GetWeekDay(), 3);
    EXPECT_EQ(E(-1, 12, 31).GetWeekDay(), 7);
}

TEST(TimeEDate, EveryDaySurvivesItsNumber)
{
    EDate d;
    int failures = 0;
    // Every day of years 1 to 9999, and a whole 400-year cycle before year 1.
    for (int32_t n = -146097; n <= 3652058 && failures < 5; ++n) {
        d.SetDayNumber(n);
        if (!d.IsValid() || d.IsNull() || d.GetDayNumber() != n) {
            ADD_FAILURE() << n << " gives " << DateText(d) << " and back " << d.GetDayNumber();
            ++failures;
        }
    }
    d.SetDayNumber(-3652059);
    EXPECT_EQ(DateText(d), "-9999-01-01");
}

TEST(TimeEDate, Validity)
{
    struct Case {
        int y, m, d;
        bool valid;
        const char* intent;
    } const cases[] = {
        {0, 0, 0, true, "the null date"},
        {-44, 3, 15, true, "a year before 1"},
        {2016, 2, 29, true, "a leap day"},
        {1900, 2, 29, false, "no leap day in 1900"},
        {0, 3, 1, false, "year 0 with a real month"},
        {10000, 1, 1, false, "past 9999"},
        {2018, 0, 1, false, "month 0"},
        {2018, 4, 31, false, "31 April"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(E(c.y, c.m, c.d).IsValid(), c.valid) << c.intent;
}

TEST(TimeEDate, YearDays)
{
    EDate d;
    EXPECT_TRUE(d.SetYearDay(2016, 60));
    EXPECT_EQ(DateText(d), "2016-02-29");
    EXPECT_EQ(d.GetDayOfYear(), 60);
    EXPECT_TRUE(d.SetYearDay(2018, 365));
    EXPECT_EQ(DateText(d), "2018-12-31");
    EXPECT_FALSE(d.SetYearDay(2018, 366)) << "a common year has 365 days";
    EXPECT_FALSE(d.SetYearDay(2018, 0));
    EXPECT_FALSE(d.SetYearDay(2018, 365 + 256 + 5)) << "no wrap into a small day";
    EXPECT_FALSE(d.SetYearDay(70000, 1));
}

TEST(TimeEDate, NamedDatesFollowTheClock)
{
    const sys::ScopedFixedClock clock(Local(2016, 2, 10, 10));
    struct Case {
        int named;
        const char* expected;
        const char* intent;
    } const cases[] = {
        {1, "2016-02-10", "now"},
        {2, "2016-02-10", "start of today"},
        {3, "2016-02-10", "end of today"},
        {4, "2016-02-01", "start of this month"},
        {5, "2016-02-29", "end of a leap February"},
        {8, "2016-01-01", "start of this year"},
        {9, "2016-12-31", "end of this year"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateText(EDate(c.named)), c.expected) << c.intent;
    EXPECT_TRUE(EDate(0).IsNull());
    EXPECT_TRUE(EDate(10).IsNull());
}
