#include <gtest/gtest.h>

#include <string>

#include "foundation/time/EDate.h"
#include "foundation/time/EDateTimeFormat.h"
#include "foundation/time/ETimeStamp.h"
#include "foundation/time/ETimeZone.h"
#include "foundation/time/bdTime.h"
#include "tests/foundation/time/TimeTestValues.h"
#include "tests/support/ChainePrinter.h"

namespace {

constexpr int kFrench = 1036;
constexpr int kEnglishUS = 1033;

// The tokens written with the pattern letters; "ii" is the 12-hour hour, "ww" the week
// with its "W"; literals holding letters are quoted.
std::string Letters(int field, int style)
{
    const auto run = [&](char c, int n) { return std::string(static_cast<size_t>(n), c); };
    switch (field) {
    case 0: return "";
    case 1: return run('d', style);
    case 2: return run('M', style == 5 ? 3 : style == 6 ? 4 : style);
    case 3: return run('y', style);
    case 4: return run('w', style);
    case 5: return run('D', style);
    case 6: return style == 5 ? "ddd" : "dddd";
    case 7: return run('W', style);
    case 8: return run('h', style);
    case 9: return run('i', style);
    case 10: return run('m', style);
    case 11: return run('s', style);
    case 12: return run('n', style == 1 ? 1 : style == 2 ? 3 : style == 3 ? 6 : 9);
    case 13: return "t";
    case 14: return "Z";
    case 15: return style == 4 ? "zz" : "z";
    default: return "?";
    }
}

std::string Pattern(const EDateTimeFormat& pattern)
{
    std::string out;
    for (int i = 0; i < pattern.GetTokenCount(); ++i) {
        const EDateTimeFormat::Token& t = pattern.GetToken(i);
        out += Letters(t.field, t.style);
        std::string literal = t.literal.GetString();
        bool letters = false;
        for (const char c : literal)
            letters = letters || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        out += letters ? "'" + literal + "'" : literal;
    }
    return out;
}

// The deduced pattern and its language, then the fields it reads back from the text.
std::string Deduced(const char* text, int language)
{
    EDateTimeFormat pattern;
    pattern.Compile("dd", 1036, false);
    if (!pattern.Deduce(text, language))
        return pattern.IsEmpty() ? "refused" : "refused, tokens left";
    std::string out = Pattern(pattern) + " @" + std::to_string(pattern.GetLanguage()) + " |";
    Chaine rest(text);
    DateTimeFields fields;
    if (!pattern.Parse(rest, fields))
        return out + " unreadable";
    for (unsigned i = 0; i < fields.Size(); ++i)
        out += " " + std::to_string(fields.KeyAt(i)) + "=" + std::to_string(fields.GetAt(i).value);
    if (!rest.IsEmpty())
        out += " left \"" + std::string(rest.GetString()) + "\"";
    return out;
}

} // namespace

TEST(TimeDeduce, PatternsAndWhatTheyRead)
{
    struct Case {
        const char* intent;
        const char* text;
        int language;
        const char* expected;
    };
    const Case cases[] = {
        {"French order", "12/03/2018 10:30", kFrench, "dd/MM/yyyy hh:mm @1036 | 1=12 2=3 3=2018 8=10 10=30 16=1036"},
        {"US order", "12/03/2018 10:30", kEnglishUS, "MM/dd/yyyy hh:mm @1033 | 1=3 2=12 3=2018 8=10 10=30 16=1033"},
        {"25 cannot be a month", "25/12/2018", kEnglishUS, "dd/MM/yyyy @1033 | 1=25 2=12 3=2018 16=1033"},
        {"ISO with T and Z", "2018-01-01T10:30:00Z", kEnglishUS,
         "yyyy-MM-dd'T'hh:mm:ssz @1033 | 1=1 2=1 3=2018 8=10 10=30 11=0 15=0 16=1033"},
        {"RFC 822 in a French locale", "Wed, 07 Mar 2018 09:05:00 GMT", kFrench,
         "ddd, dd MMM yyyy hh:mm:ss Z @2047 | 1=7 2=3 3=2018 6=3 8=9 10=5 11=0 14=2 16=2047"},
        {"asctime", "Thu Mar  8 10:20:30 2018", kEnglishUS,
         "ddd MMM  d hh:mm:ss yyyy @1033 | 1=8 2=3 3=2018 6=4 8=10 10=20 11=30 16=1033"},
        {"eight digits, day first", "31122018", kFrench, "ddMMyyyy @1036 | 1=31 2=12 3=2018 16=1036"},
        {"eight digits, year first", "20181231", kFrench, "yyyyMMdd @1036 | 1=31 2=12 3=2018 16=1036"},
        {"six digits", "311218", kFrench, "ddMMyy @1036 | 1=31 2=12 3=2018 16=1036"},
        {"week date", "2018-W05-3", kFrench, "yyyy-ww-W @1036 | 3=2018 4=5 7=3 16=1036"},
        {"ordinal date", "2018-123", kFrench, "yyyy-DDD @1036 | 3=2018 5=123 16=1036"},
        {"French hours", "15h30", kFrench, "hh'h'mm @1036 | 8=15 10=30 16=1036"},
        {"French hours with blanks", "15 h 30", kFrench, "hh' h 'mm @1036 | 8=15 10=30 16=1036"},
        {"12-hour clock", "3:15 PM", kEnglishUS, "i:mm t @1033 | 9=3 10=15 13=2 16=1033"},
        {"seconds and fraction", "10:30:15.250", kFrench,
         "hh:mm:ss.nnn @1036 | 8=10 10=30 11=15 12=250000000 16=1036"},
        {"offset after the time", "2018-01-01 10:30+05:30", kFrench,
         "yyyy-MM-dd hh:mmzz @1036 | 1=1 2=1 3=2018 8=10 10=30 15=330 16=1036"},
        {"compact offset", "2018-01-01 10:30 -0530", kFrench,
         "yyyy-MM-dd hh:mm z @1036 | 1=1 2=1 3=2018 8=10 10=30 15=-330 16=1036"},
        {"ISO basic", "20180101T103000Z", kFrench,
         "yyyyMMdd'T'hhmmssz @1036 | 1=1 2=1 3=2018 8=10 10=30 11=0 15=0 16=1036"},
        {"French month name", "12 mars 2018", kFrench, "dd MMMM yyyy @1036 | 1=12 2=3 3=2018 16=1036"},
        {"zone name after a time", "12/03/2018 10:30 IST", kFrench,
         "dd/MM/yyyy hh:mm Z @1036 | 1=12 2=3 3=2018 8=10 10=30 14=34 16=1036"},
        {"a leading word", "Le 12/03/2018", kFrench, "'Le 'dd/MM/yyyy @1036 | 0=0 1=12 2=3 3=2018 16=1036"},
        {"seven digits: year and day of year", "2018123", kFrench, "yyyyDDD @1036 | 3=2018 5=123 16=1036"},
        {"a time alone", "10:30", kFrench, "hh:mm @1036 | 8=10 10=30 16=1036"},
        {"month and year only", "12/2018", kFrench, "refused"},
        {"the time before the date", "10:30 12/03/2018", kFrench, "refused"},
        {"nine digits", "123456789", kFrench, "refused"},
        {"five digits", "12345", kFrench, "refused"},
        {"nothing", "", kFrench, "refused"},
        {"a lone number", "30", kFrench, "refused"},
        {"a zone alone", "GMT", kFrench, "refused"},
        {"a month name and a day of year", "mars 123", kFrench, "refused"},
        {"two hours", "10:30 11:45", kFrench, "refused"},
        {"an impossible day of year", "2018-400", kFrench, "refused"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Deduced(c.text, c.language), c.expected) << c.intent << ": " << c.text;
}

TEST(TimeDeduce, TheCurrentLanguageByDefault)
{
    EDateTimeFormat pattern;
    ASSERT_TRUE(pattern.Deduce("2018-03-12 10:30"));
    EXPECT_EQ(pattern.GetLanguage(), -1);
    EXPECT_EQ(Pattern(pattern), "yyyy-MM-dd hh:mm");
}

TEST(TimeDeduce, ValuesReadWithoutAPattern)
{
    // Week and ordinal dates in French: weeks begin on Monday, week 1 holds 4 January.
    EDateTimeFormat week;
    ASSERT_TRUE(week.Deduce("2018-W05-3", kFrench));
    EDate date;
    Chaine text("2018-W05-3");
    DateTimeFields fields;
    ASSERT_TRUE(week.Parse(text, fields));
    ASSERT_TRUE(date.SetFields(fields));
    EXPECT_EQ(timetest::DateText(date), "2018-01-31");

    bdTime time;
    ASSERT_TRUE(time.Parse("3:15 PM", -1));
    EXPECT_EQ(timetest::TimeText(time), "15:15:00.00");
    EDateTimeFormat twelve;
    ASSERT_TRUE(twelve.Deduce("3:15 PM", kEnglishUS));
    ASSERT_TRUE(time.Parse("3:15 PM", twelve));
    EXPECT_EQ(timetest::TimeText(time), "15:15:00.00");
    ASSERT_TRUE(time.Parse("15h30", -1));
    EXPECT_EQ(timetest::TimeText(time), "15:30:00.00");

    bdDate day = timetest::D(2000, 1, 1);
    EXPECT_FALSE(day.Parse("2018-123", -1)) << "a plain date takes no day of year";
    EXPECT_EQ(timetest::DateText(day), "0000-00-00");
    EXPECT_TRUE(day.Parse("20181231", -1));
    EXPECT_EQ(timetest::DateText(day), "2018-12-31");
    EXPECT_FALSE(day.Parse("12/2018", -1));
    EXPECT_EQ(timetest::DateText(day), "0000-00-00");
}
