#include <gtest/gtest.h>

#include <string>

#include "foundation/time/EDate.h"
#include "foundation/time/EDateTimeFormat.h"
#include "foundation/time/bdDate.h"
#include "foundation/time/bdTime.h"
#include "tests/foundation/time/TimeTestValues.h"

// Dates and times written and read through their presets, under the tests' French
// formatting locale (day-month-year, '/' between date parts, ':' between time parts).

using namespace timetest;

namespace {

EDateTimeFormat Compiled(const char* text)
{
    EDateTimeFormat pattern;
    pattern.Compile(text, -1, true);
    return pattern;
}

} // namespace

TEST(TimeDateText, FormatPresets)
{
    const bdDate d = D(2018, 3, 7);
    struct Case {
        int preset;
        const char* expected;
    } const cases[] = {
        {1, "07/03/18"},   {2, "070318"},  {3, "07/03/2018"},  {4, "07032018"},
        {5, "20180307"},   {6, "032018"},  {7, "03/2018"},     {8, "2018/03/07"},
        {9, "07 mars 2018"}, {10, "07038"}, {0, ""},           {11, ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(d.Format(c.preset), c.expected) << c.preset;
    EXPECT_STREQ(D(0, 0, 0).Format(3), "") << "the null date is empty text";
    EXPECT_STREQ(d.Format(Compiled("dd HH DDD")), "07 00 000")
        << "fields a date does not fill are written from 0";
}

TEST(TimeDateText, ParsePresets)
{
    struct Case {
        const char* text;
        int preset;
        bool ok;
        const char* expected;
        const char* intent;
    } const cases[] = {
        {"07/03/2018", 3, true, "2018-03-07", "the preset's own form"},
        {"7/3/2018", 3, true, "2018-03-07", "fewer digits"},
        {"07/03/18", 1, true, "2018-03-07", "a two-digit year"},
        {"07/03/45", 1, true, "1945-03-07", "on the far side of the window"},
        {"20180307", 5, true, "2018-03-07", "the fixed Internet order"},
        {"07 MARS 2018", 9, true, "2018-03-07", "a month name without case"},
        {"07/03/2018 et la suite", 3, true, "2018-03-07", "text after the date is no error"},
        {"31/02/2018", 3, false, "2018-02-31", "read, but not a date"},
        {"03/2018", 7, false, "0000-00-00", "no day: no date"},
        {"12/2018", 3, false, "0000-00-00", "unreadable: the null date"},
        {"07/03/2018", 0, false, "2018-01-01", "preset 0 reads nothing"},
        {"07/03/2018", 11, false, "0000-00-00", "an unknown preset reads nothing"},
        {"", -1, true, "0000-00-00", "an empty text without pattern"},
        {"7", -1, false, "0000-00-00", "no pattern is guessed yet"},
    };
    for (const Case& c : cases) {
        bdDate d = D(2018, 1, 1);
        EXPECT_EQ(d.Parse(c.text, c.preset), c.ok) << c.intent;
        EXPECT_EQ(DateText(d), c.expected) << c.intent;
    }
}

TEST(TimeOfDayText, FormatAndParse)
{
    EXPECT_STREQ(T(8, 5, 30).Format(1), "08:05");
    EXPECT_STREQ(T(8, 5, 30).Format(2), "0805");
    EXPECT_STREQ(T(8, 5, 30).Format(3), "08:05:30");
    EXPECT_STREQ(T(8, 5, 30).Format(4), "080530");
    EXPECT_STREQ(T(8, 5, 30).Format(5), "");
    EXPECT_STREQ(T(0, 0, 0).Format(1), "00:00") << "midnight is a time like any other";
    EXPECT_STREQ(T(13, 5, 0, 25).Format(Compiled("h:mm:ss.nnn")), "13:05:00.250");

    struct Case {
        const char* text;
        int preset;
        bool ok;
        const char* expected;
        const char* intent;
    } const cases[] = {
        {"08:05:30", 3, true, "08:05:30", "the preset's own form"},
        {"0805", 2, true, "08:05:00", "without separator"},
        {"xx", 3, true, "00:00:00", "an unreadable text is midnight"},
        {"25:00:00", 3, false, "09:09:09", "an hour past the day is refused"},
        {"23:60", 1, false, "09:09:09", "minute 60 is refused"},
    };
    for (const Case& c : cases) {
        bdTime t = T(9, 9, 9);
        EXPECT_EQ(t.Parse(c.text, c.preset), c.ok) << c.intent;
        EXPECT_STREQ(t.Format(3), c.expected) << c.intent;
    }
}

TEST(TimeEDateText, WeekDates)
{
    // The French locale starts weeks on Monday; week 1 is the first with four days.
    struct Case {
        int y, m, d, week, dayInWeek, weekYear;
        const char* intent;
    } const cases[] = {
        {2018, 1, 1, 1, 1, 2018, "a Monday on 1 January"},
        {2018, 1, 7, 1, 7, 2018, "the first Sunday"},
        {2018, 1, 8, 2, 1, 2018, "the second week"},
        {2016, 1, 1, 53, 5, 2015, "a Friday in the last week of the year before"},
        {2018, 12, 31, 53, 1, 2018, "the last days of December keep their year"},
    };
    for (const Case& c : cases) {
        const EDate date = E(c.y, c.m, c.d);
        int dayInWeek = 0, weekYear = 0;
        EXPECT_EQ(date.GetWeek(&dayInWeek, &weekYear), c.week) << c.intent;
        EXPECT_EQ(dayInWeek, c.dayInWeek) << c.intent;
        EXPECT_EQ(weekYear, c.weekYear) << c.intent;

        EDate back;
        EXPECT_TRUE(back.SetWeekDate(c.weekYear, c.week, c.dayInWeek, -1)) << c.intent;
        EXPECT_EQ(back.GetDayNumber(), date.GetDayNumber()) << c.intent;
    }
    EDate d;
    EXPECT_TRUE(d.SetWeekDate(2018, 5, 3, -1));
    EXPECT_EQ(d.GetDayNumber() - EDate::kUnixDayNumber, 17562) << "2018-01-31";
}

TEST(TimeEDateText, WeekFieldsBothWays)
{
    const EDate d = E(2016, 1, 1);
    EXPECT_STREQ(d.Format(Compiled("yyyy|w|W")), "2015||5")
        << "a week key brings the week's year and the day within the week";
    DateTimeFields filled = Compiled("w").MakeFieldMap();
    d.FillFields(filled);
    EXPECT_EQ(dtfields::GetOr(filled, DTF_Week, 0), 53);
    EXPECT_EQ(dtfields::GetOr(filled, DTF_DayInWeek, 0), 5);
    EXPECT_EQ(dtfields::GetOr(filled, DTF_Year, 0), 2015);
    Chaine text("2015-W53-5");
    DateTimeFields fields;
    ASSERT_TRUE(Compiled("yyyy-'W'w-W").Parse(text, fields));
    EDate back;
    EXPECT_TRUE(back.SetFields(fields));
    EXPECT_EQ(back.GetDayNumber(), d.GetDayNumber());

    Chaine ordinal("2018-045");
    ASSERT_TRUE(Compiled("yyyy-DDD").Parse(ordinal, fields));
    EXPECT_TRUE(back.SetFields(fields));
    EXPECT_STREQ(back.Format(Compiled("dd/MM/yyyy")), "14/02/2018");
}
