#include <gtest/gtest.h>

#include <string>

#include "foundation/time/EDate.h"
#include "foundation/time/EDateTimeFormat.h"
#include "foundation/time/bdDate.h"
#include "foundation/time/bdTime.h"
#include "tests/foundation/time/TimeTestValues.h"
#include "tests/support/ChainePrinter.h"

// Dates and times in the current language: French here (day-month-year, '/' between date
// parts, ':' between time parts, weeks from Monday, week 1 the first of four days or more).

using namespace timetest;

namespace {

EDateTimeFormat Compiled(const char* text)
{
    EDateTimeFormat pattern;
    pattern.Compile(text, -1, true);
    return pattern;
}

class TimeInFrench : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!FrenchFormatting())
            GTEST_SKIP() << "the process already formats in another language; run this test alone";
    }
};

} // namespace

TEST_F(TimeInFrench, NumericDatePatterns)
{
    // Under the French formatting locale of the tests: day-month-year, '/' between.
    struct Case {
        int preset;
        const char* tokens;
    } const cases[] = {
        {1, "1/2'/' 2/2'/' 3/2''"}, {2, "1/2'' 2/2'' 3/2''"},   {3, "1/2'/' 2/2'/' 3/4''"},
        {4, "1/2'' 2/2'' 3/4''"},   {5, "3/4'' 2/2'' 1/2''"},   {6, "2/2'' 3/4''"},
        {7, "2/2'/' 3/4''"},        {8, "3/4'/' 2/2'/' 1/2''"}, {9, "1/2' ' 2/6' ' 3/4''"},
        {10, "1/2'' 2/2'' 3/1''"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Dump(EDateTimeFormat::NumericDate(c.preset)), c.tokens) << c.preset;
    EXPECT_EQ(EDateTimeFormat::NumericDate(5).GetLanguage(), 2047);
    EXPECT_TRUE(EDateTimeFormat::NumericDate(0).IsEmpty());
    EXPECT_TRUE(EDateTimeFormat::NumericDate(11).IsEmpty());

    EXPECT_EQ(Dump(EDateTimeFormat::NumericTime(1)), "8/2':' 10/2''");
    EXPECT_EQ(Dump(EDateTimeFormat::NumericTime(2)), "8/2'' 10/2''");
    EXPECT_EQ(Dump(EDateTimeFormat::NumericTime(3)), "8/2':' 10/2':' 11/2''");
    EXPECT_EQ(Dump(EDateTimeFormat::NumericTime(4)), "8/2'' 10/2'' 11/2''");
    EXPECT_TRUE(EDateTimeFormat::NumericTime(5).IsEmpty());
}

TEST_F(TimeInFrench, DatePresetsFormat)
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

TEST_F(TimeInFrench, DatePresetsParse)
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
        {"7", -1, false, "0000-00-00", "a lone number fits no pattern"},
        {"2018-03-07", -1, true, "2018-03-07", "a pattern guessed from the text"},
    };
    for (const Case& c : cases) {
        bdDate d = D(2018, 1, 1);
        EXPECT_EQ(d.Parse(c.text, c.preset), c.ok) << c.intent;
        EXPECT_EQ(DateText(d), c.expected) << c.intent;
    }
}

TEST_F(TimeInFrench, TimePresets)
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

TEST_F(TimeInFrench, WeekDates)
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

TEST_F(TimeInFrench, WeekFieldsBothWays)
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

TEST_F(TimeInFrench, NamedLocalePatterns)
{
    const EDate d = E(2018, 3, 7);
    struct Case {
        int named;
        const char* text;
    } const cases[] = {
        {0, "07/03/2018"},
        {1, "mercredi 7 mars 2018"},
        {2, "07/03/2018 00:00:00"},
        {3, "00:00:00"},
    };
    for (const Case& c : cases) {
        const EDateTimeFormat pattern(c.named);
        EXPECT_EQ(pattern.GetLanguage(), 1036) << c.named;
        DateTimeFields fields = pattern.MakeFieldMap();
        d.FillFields(fields);
        EXPECT_STREQ(pattern.Format(fields), c.text) << c.named;
    }
}

TEST_F(TimeInFrench, NamedWeekDates)
{
    // Wednesday 7 March 2018: its week runs from Monday the 5th to Sunday the 11th.
    const sys::ScopedFixedClock clock(Local(2018, 3, 7, 10));
    EXPECT_EQ(DateText(EDate(6)), "2018-03-05");
    EXPECT_EQ(DateText(EDate(7)), "2018-03-11");
    EDate d = E(2018, 1, 3);
    EXPECT_TRUE(d.ApplyNamed(6));
    EXPECT_EQ(DateText(d), "2018-01-01");
    EXPECT_TRUE(d.ApplyNamed(7));
    EXPECT_EQ(DateText(d), "2018-01-07");
}
