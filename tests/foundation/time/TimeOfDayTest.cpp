#include <gtest/gtest.h>

#include <string>

#include "foundation/time/ETime.h"
#include "tests/foundation/time/TimeTestValues.h"

using namespace timetest;

TEST(TimeOfDay, FromTextReadsColonSeparatedParts)
{
    struct Case {
        const char* text;
        const char* expected;
        const char* intent;
    } const cases[] = {
        {"8:5", "08:05:00.00", "one-digit parts"},
        {"08:05:30", "08:05:30.00", "two-digit parts"},
        {"8:05:30:25", "08:05:30.25", "hundredths as a fourth part"},
        {"", "00:00:00.00", "an empty text is midnight"},
        {"12", "12:00:00.00", "an hour alone"},
        {"12:3", "12:03:00.00", "a short last part"},
        {"1230", "12:00:00.00", "a separator is passed over whatever it is"},
        {"25:00", "00:00:00.00", "an hour past the day is refused"},
        {"10:61", "00:00:00.00", "a minute past the hour is refused"},
        {"1x:30", "00:00:00.00", "a part that is not a number is refused"},
    };
    for (const Case& c : cases) {
        bdTime t;
        t.hour = 9; // FromText starts from midnight
        EXPECT_EQ(TimeText(t.FromText(c.text)), c.expected) << c.intent << ": " << c.text;
    }
}

TEST(TimeOfDay, TwelveHourFieldsGiveTheDayHour)
{
    struct Case {
        DateTimeFields fields;
        bool accepted;
        const char* expected;
        const char* intent;
    } const cases[] = {
        {Fields({{DTF_Hour12, 3}, {DTF_AmPm, 2}}), true, "15:00:00.00", "the second designator adds 12"},
        {Fields({{DTF_Hour12, 3}, {DTF_Minute, 15}, {DTF_AmPm, 2}}), true, "15:15:00.00", "3:15 PM"},
        {Fields({{DTF_Hour12, 3}}), true, "03:00:00.00", "no designator"},
        {Fields({{DTF_Hour12, 3}, {DTF_AmPm, 1}}), true, "03:00:00.00", "the first designator keeps it"},
        {Fields({{DTF_Hour12, 12}, {DTF_AmPm, 1}}), true, "00:00:00.00", "12 AM is midnight"},
        {Fields({{DTF_Hour12, 12}, {DTF_AmPm, 2}}), true, "12:00:00.00", "12 PM is noon"},
        {Fields({{DTF_Hour, 20}, {DTF_Hour12, 3}}), true, "20:00:00.00", "the day hour wins"},
        {Fields({{DTF_Hour, 7}, {DTF_Fraction, 250'000'000}}), true, "07:00:00.25", "fraction to hundredths"},
        {Fields({}), true, "00:00:00.00", "no field is midnight"},
        {Fields({{DTF_Hour12, 13}, {DTF_AmPm, 2}}), false, "", "13 PM is no hour"},
        {Fields({{DTF_Hour, 24}}), false, "", "24:00 is past the day"},
        {Fields({{DTF_Hour, 23}, {DTF_Minute, 60}}), false, "", "minute 60"},
        {Fields({{DTF_Hour, 23}, {DTF_Second, 60}}), false, "", "second 60"},
        {Fields({{DTF_Hour, -1}}), false, "", "a negative hour"},
    };
    for (const Case& c : cases) {
        bdTime t;
        t.hour = 9;
        t.minute = 9;
        EXPECT_EQ(t.SetFields(c.fields), c.accepted) << c.intent;
        EXPECT_EQ(TimeText(t), c.accepted ? c.expected : "09:09:00.00")
            << c.intent << (c.accepted ? "" : ": a refused time is not stored");
    }
}

TEST(TimeOfDay, GetFieldsWritesOnlyThePresentKeys)
{
    bdTime t;
    t.hour = 12;
    t.minute = 30;
    t.hundredths = 7;
    DateTimeFields fields = Fields({{DTF_Hour12, -1}, {DTF_AmPm, -1}, {DTF_Fraction, -1}});
    t.GetFields(fields);
    EXPECT_EQ(dtfields::GetOr(fields, DTF_Hour12, -1), 0);
    EXPECT_EQ(dtfields::GetOr(fields, DTF_AmPm, -1), 1);
    EXPECT_EQ(dtfields::GetOr(fields, DTF_Fraction, -1), 70'000'000);
    EXPECT_FALSE(dtfields::Has(fields, DTF_Hour));
    EXPECT_FALSE(dtfields::Has(fields, DTF_Minute));

    t.hour = 0;
    t.GetFields(fields);
    EXPECT_EQ(dtfields::GetOr(fields, DTF_Hour12, -1), 0);
    EXPECT_EQ(dtfields::GetOr(fields, DTF_AmPm, -1), 0);
}

TEST(TimeOfDay, ParseWithoutPatternReadsALoneHour)
{
    struct Case {
        const char* text;
        bool ok;
        const char* expected;
        const char* intent;
    } const cases[] = {
        {"7", true, "07:00:00.00", "a lone hour"},
        {" 23 ", true, "23:00:00.00", "between blanks"},
        {"", true, "00:00:00.00", "an empty text is midnight"},
        {"24", false, "00:00:00.00", "not an hour, and no pattern fits"},
        {"10:30", true, "10:30:00.00", "read with a pattern guessed from the text"},
        {"10h", false, "00:00:00.00", "no pattern fits"},
        // Runs of digits beyond 64 bits are refused without overflowing on the way.
        {"99999999999999999999", false, "00:00:00.00", "twenty digits are no hour"},
        {"12:99999999999999999999", false, "00:00:00.00", "nor a minute"},
        {"99999999999999999999h30", false, "00:00:00.00", "nor an hour before a mark"},
    };
    for (const Case& c : cases) {
        bdTime t;
        t.hour = 9;
        EXPECT_EQ(t.Parse(c.text, -1), c.ok) << c.intent;
        EXPECT_EQ(TimeText(t), c.expected) << c.intent;
    }
}

TEST(TimeOfDay, SecondsSince1970CountTheLocalWallClock)
{
    bdTime t;
    {
        const sys::ScopedFixedClock clock(Local(1970, 1, 2, 15, 0, 0), 60);
        EXPECT_EQ(t.GetSecondsSince1970(), 86400);
        t.hour = 1;
        t.minute = 2;
        t.second = 3;
        t.hundredths = 99;
        EXPECT_EQ(t.GetSecondsSince1970(), 86400 + 3723) << "hundredths are dropped";
    }
    const sys::ScopedFixedClock clock(Local(2106, 2, 8, 0, 0, 0));
    EXPECT_GT(t.GetSecondsSince1970(), int64_t{UINT32_MAX}) << "past 32 bits";
    const sys::ScopedFixedClock later(Local(2101, 3, 1, 0, 0, 0));
    bdTime midnight;
    // 2100 is not a leap year: 131 years with 32 leap days, then January and February.
    EXPECT_EQ(midnight.GetSecondsSince1970(), (131LL * 365 + 32 + 31 + 28) * 86400);
}

TEST(TimeOfDay, NamedTimes)
{
    const sys::ScopedFixedClock clock(Local(2018, 3, 7, 9, 5, 7, 456));
    EXPECT_EQ(TimeText(ETime(1)), "09:05:07.45") << "now";
    for (int named : {0, 2, 4, 6, 8})
        EXPECT_EQ(TimeText(ETime(named)), "00:00:00.00") << named;
    for (int named : {3, 5, 7, 9})
        EXPECT_EQ(TimeText(ETime(named)), "23:59:59.99") << named;
}

TEST(TimeOfDay, ETimeAcceptsTheEndOfTheDay)
{
    struct Case {
        DateTimeFields fields;
        bool accepted;
        const char* intent;
    } const cases[] = {
        {Fields({{DTF_Hour, 24}}), true, "24:00:00.00"},
        {Fields({{DTF_Hour, 24}, {DTF_Second, 1}}), false, "24:00:01.00"},
        {Fields({{DTF_Hour, 24}, {DTF_Fraction, 10'000'000}}), false, "24:00:00.01"},
        {Fields({{DTF_Hour, 23}, {DTF_Minute, 60}}), false, "23:60:00.00"},
        {Fields({{DTF_Hour, 23}, {DTF_Minute, 59}, {DTF_Second, 59}, {DTF_Fraction, 999'999'999}}),
         true, "23:59:59.99"},
        {Fields({{DTF_Hour12, 12}, {DTF_AmPm, 1}}), true, "12 AM"},
    };
    for (const Case& c : cases) {
        ETime t;
        EXPECT_EQ(t.SetFields(c.fields), c.accepted) << c.intent;
    }
    ETime t;
    ASSERT_TRUE(t.SetFields(Fields({{DTF_Hour12, 3}, {DTF_Minute, 15}, {DTF_AmPm, 2}})));
    EXPECT_EQ(TimeText(t), "15:15:00.00");
    ASSERT_TRUE(t.SetFields(Fields({{DTF_Hour, 24}})));
    EXPECT_EQ(TimeText(t), "24:00:00.00");
}
