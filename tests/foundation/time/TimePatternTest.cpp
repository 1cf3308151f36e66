#include <gtest/gtest.h>

#include <string>

#include "foundation/locale/ELanguage.h"
#include "foundation/time/EDateTimeFormat.h"
#include "foundation/time/bdDate.h"
#include "foundation/time/bdTime.h"
#include "tests/foundation/time/TimeTestValues.h"
#include "tests/support/ChainePrinter.h"

using namespace timetest;

namespace {

constexpr int kEnglishUS = 1033;
constexpr int kFrench = 1036;
constexpr int kInternet = 2047;

EDateTimeFormat Compiled(const char* text, int language = kEnglishUS, bool extended = true)
{
    EDateTimeFormat pattern;
    pattern.Compile(text, language, extended);
    return pattern;
}

std::string Format(const char* pattern, std::initializer_list<std::pair<DateTimeField, int>> entries,
                   int language = kEnglishUS)
{
    return Compiled(pattern, language).Format(Fields(entries)).GetString();
}

// Parses a text; the read fields (language left out) as "field=value ...", then "|" and the
// text that is left.
std::string Parsed(const char* pattern, const char* text, int language = kEnglishUS)
{
    Chaine rest(text);
    DateTimeFields fields;
    const bool ok = Compiled(pattern, language).Parse(rest, fields);
    std::string out = ok ? "" : "failed";
    for (unsigned i = 0; i < fields.Size(); ++i) {
        const auto pair = fields.GetAt(i);
        if (pair.key == DTF_Language || pair.key == DTF_None)
            continue;
        out += (out.empty() ? "" : " ") + std::to_string(pair.key) + "=" + std::to_string(pair.value);
    }
    return out + "|" + rest.GetString();
}

} // namespace

TEST(TimePatternCompile, TokensOfPatterns)
{
    struct Case {
        const char* pattern;
        bool extended;
        const char* tokens;
        const char* intent;
    } const cases[] = {
        {"dd/MM/yyyy", false, "1/2'/' 2/2'/' 3/4''", "day, month, year with their separators"},
        {"'Le 'd MMMM", false, "0/0'Le ' 1/1' ' 2/6''", "a leading literal token"},
        {"hh'h'mm", false, "8/2'h' 10/2''", "a quoted letter is literal"},
        {"'It''s' h", false, "0/0'It's ' 8/1''", "a doubled quote inside quotes"},
        {"h''mm", false, "8/1'' 10/2''", "two quotes outside a quoted run give nothing"},
        {"'open", false, "0/0'open'", "an unclosed quote runs to the end"},
        {"DD.MM", false, "0/0'DD.' 2/2''", "D is literal in the plain set"},
        {"DD.MM", true, "5/2'.' 2/2''", "and a field in the extended set"},
        {"ddd dddd ddddd", false, "6/5' ' 6/6' ' 6/6''", "week day names"},
        {"y yy yyy yyyyy", false, "3/1' ' 3/2' ' 3/4' ' 3/4''", "year runs"},
        {"H HH hhh", false, "8/1' ' 8/2' ' 8/2''", "both hour letters are the day hour"},
        {"hH", false, "8/1'' 8/1''", "a run is one letter repeated"},
        {"t tt", false, "13/5' ' 13/6''", "designators"},
        {"D DD DDD w W WW", true, "5/1' ' 5/2' ' 5/3' ' 4/1' ' 7/1' ' 7/2''", "extended date letters"},
        {"z zz Z", true, "15/2' ' 15/4' ' 14/5''", "offsets and zone names"},
        {"n nn nnn nnnn nnnnnn nnnnnnn", true, "12/1' ' 12/1' ' 12/2' ' 12/3' ' 12/3' ' 12/4''",
         "fraction runs"},
        {"z", false, "0/0'z'", "z is literal in the plain set"},
        {"abc", false, "0/0'abc'", "a pattern of literal text only"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Dump(Compiled(c.pattern, kEnglishUS, c.extended)), c.tokens) << c.intent;
}

TEST(TimePatternCompile, EmptyResultsAreFalse)
{
    EDateTimeFormat pattern;
    EXPECT_FALSE(pattern.Compile("", kEnglishUS, true));
    EXPECT_TRUE(pattern.IsEmpty());
    EXPECT_FALSE(pattern.Compile("''", kEnglishUS, true)) << "nothing but an empty quote";
    EXPECT_TRUE(pattern.Compile("d", kFrench, false));
    EXPECT_EQ(pattern.GetLanguage(), kFrench);
}

TEST(TimePatternCompile, NamedInternetPatterns)
{
    struct Case {
        int named;
        const char* tokens;
    } const cases[] = {
        {4, "6/5', ' 1/2' ' 2/5' ' 3/4' ' 8/2':' 10/2':' 11/2' ' 14/5''"},
        {5, "6/6', ' 1/2'-' 2/5'-' 3/2' ' 8/2':' 10/2':' 11/2' ' 14/5''"},
        {6, "6/5' ' 2/5'  ' 1/1'  ' 8/2':' 10/2':' 11/2' ' 3/4''"},
        {7, "3/4'-' 2/2'-' 1/2'T' 8/2':' 10/2':' 11/2'' 15/4''"},
        {8, "3/4'' 2/2'' 1/2'T' 8/2'' 10/2'' 11/2'' 15/2''"},
        {9, "3/4'-' 2/2'-' 1/2'T' 8/2':' 10/2':' 11/2'.' 12/2'' 15/4''"},
    };
    for (const Case& c : cases) {
        const EDateTimeFormat pattern(c.named);
        EXPECT_EQ(Dump(pattern), c.tokens) << c.named;
        EXPECT_EQ(pattern.GetLanguage(), kInternet) << c.named;
    }
    EXPECT_TRUE(EDateTimeFormat(10).IsEmpty());
    EXPECT_TRUE(EDateTimeFormat(-1).IsEmpty());
}

TEST(TimePatternFormat, NumbersAndLiterals)
{
    struct Case {
        const char* pattern;
        std::initializer_list<std::pair<DateTimeField, int>> fields;
        const char* expected;
        const char* intent;
    } const cases[] = {
        {"d/M/yyyy", {{DTF_Day, 7}, {DTF_Month, 3}, {DTF_Year, 2018}}, "7/3/2018", "shortest numbers"},
        {"dd.MM.yyyy", {{DTF_Day, 7}, {DTF_Month, 3}, {DTF_Year, 18}}, "07.03.0018", "padded numbers"},
        {"yyyy", {{DTF_Year, -44}}, "-0044", "a year before 1"},
        {"y", {{DTF_Year, 2018}}, "8", "the last digit of the year"},
        {"'It''s' h:mm", {{DTF_Hour, 9}, {DTF_Minute, 5}}, "It's 9:05", "a leading literal"},
        {"HH:mm:ss", {{DTF_Hour, 24}, {DTF_Minute, 0}, {DTF_Second, 0}}, "24:00:00", "the end of the day"},
        {"DDD", {{DTF_DayOfYear, 45}}, "045", "day of year"},
        {"D|DD|w|WW|tt", {{DTF_DayOfYear, 45}, {DTF_Week, 5}, {DTF_DayInWeek, 3}, {DTF_AmPm, 1}},
         "||||", "letters that write nothing"},
        {"W", {{DTF_DayInWeek, 3}}, "3", "day within the week"},
        {"n", {{DTF_Fraction, 5'000'000}}, "00", "two fraction digits"},
        {"nnn", {{DTF_Fraction, 5'000'000}}, "005", "three fraction digits"},
        {"nnnnnn", {{DTF_Fraction, 123'456'789}}, "123456", "six digits, cut not rounded"},
        {"nnnnnnn", {{DTF_Fraction, 7}}, "000000007", "nine digits"},
        {"dd/MM/yyyy", {{DTF_Day, 7}, {DTF_Month, 3}}, "", "a field the map lacks empties the text"},
        {"dd/MM/yyyy", {}, "", "an empty map formats as empty text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.pattern, c.fields), c.expected) << c.intent;
}

TEST(TimePatternFormat, Offsets)
{
    struct Case {
        const char* pattern;
        int minutes;
        const char* expected;
    } const cases[] = {
        {"z", 0, "Z"},        {"zz", 0, "Z"},         {"z", 60, "+0100"},    {"zz", 60, "+01:00"},
        {"z", -330, "-0530"}, {"zz", -330, "-05:30"}, {"z", -30, "-0030"},   {"zz", 765, "+12:45"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.pattern, {{DTF_ZoneOffset, c.minutes}}), c.expected)
            << c.pattern << " " << c.minutes;
}

TEST(TimePatternParse, Offsets)
{
    struct Case {
        const char* pattern;
        const char* text;
        const char* expected;
    } const cases[] = {
        {"z", "-0530", "15=-330|"},   {"z", "+0100", "15=60|"},   {"zz", "+01:00", "15=60|"},
        {"zz", "-05:30", "15=-330|"}, {"z", "Z", "15=0|"},        {"zz", "Z!", "15=0|!"},
        {"z", "+01", "15=60|"},       {"z", "0530", "15=330|"},   {"z", "x", "15=0|x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parsed(c.pattern, c.text), c.expected) << c.pattern << " on " << c.text;
}

TEST(TimePatternParse, DigitLimits)
{
    struct Case {
        const char* pattern;
        const char* text;
        const char* expected;
        const char* intent;
    } const cases[] = {
        {"d/M/yyyy", "7/3/2018", "1=7 2=3 3=2018|", "one digit each"},
        {"d/M/yyyy", "07/03/2018", "1=7 2=3 3=2018|", "two digits before a literal"},
        {"dMyyyy", "732018", "1=7 2=3 3=2018|", "one digit without a literal"},
        {"yyyy", "18", "failed|18", "a four-digit year needs three digits"},
        {"yyyy", "201", "3=201|", "three digits are enough"},
        {"dd/MM/yyyy", "12/2018", "failed|12/2018", "the month reads 20 and its / does not follow"},
        {"dd/MM/yyyy", "07/03/2018 10:30", "1=7 2=3 3=2018| 10:30", "the rest stays in the text"},
        {"nnn", "123", "12=123000000|", "fraction digits count from the left"},
        {"n", "5", "12=500000000|", "one fraction digit"},
        {"yyyy-w", "2018-53", "3=2018 4=5|3", "a last token without literal reads one digit"},
        {"DDD", "045", "5=45|", "day of year"},
        {"hh:mm", "9:5", "8=9 10=5|", "fewer digits than the style"},
        {"hh:mm", "09-05", "failed|09-05", "a literal must follow exactly"},
        {"'at 'h", "AT 9", "failed|AT 9", "literals keep their case"},
        {"'at 'h", "", "failed|", "an empty text gives no field"},
        {"dd/MM/yyyy", "", "failed|", "an empty text fails a field token"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parsed(c.pattern, c.text), c.expected) << c.intent;
}

TEST(TimePatternParse, FailureLeavesTheTextAndAnEmptyMap)
{
    Chaine text("12/2018");
    const Chaine before = text;
    DateTimeFields fields = Fields({{DTF_Day, 3}});
    EXPECT_FALSE(Compiled("dd/MM/yyyy").Parse(text, fields));
    EXPECT_TRUE(fields.IsEmpty());
    EXPECT_EQ(text, before);
    EXPECT_FALSE(EDateTimeFormat().Parse(text, fields)) << "an empty pattern reads nothing";
    EXPECT_EQ(text, before);
}

TEST(TimePatternParse, SetsThePatternLanguage)
{
    Chaine text("2018");
    DateTimeFields fields;
    ASSERT_TRUE(Compiled("yyyy", kFrench).Parse(text, fields));
    EXPECT_EQ(dtfields::GetOr(fields, DTF_Language, 0), kFrench);
}

TEST(TimePatternLanguage, Rfc822BothWays)
{
    const EDateTimeFormat rfc822(4);
    const DateTimeFields fields = Fields({{DTF_WeekDay, 3}, {DTF_Day, 7}, {DTF_Month, 3},
                                          {DTF_Year, 2018}, {DTF_Hour, 9}, {DTF_Minute, 5},
                                          {DTF_Second, 0}, {DTF_TimeZone, 2}});
    EXPECT_STREQ(rfc822.Format(fields), "Wed, 07 Mar 2018 09:05:00 GMT");

    Chaine text("wed, 07 MAR 2018 09:05:00 GMT");
    DateTimeFields read;
    ASSERT_TRUE(rfc822.Parse(text, read)) << "names are read without case";
    EXPECT_EQ(dtfields::GetOr(read, DTF_WeekDay, 0), 3);
    EXPECT_EQ(dtfields::GetOr(read, DTF_Month, 0), 3);
    EXPECT_EQ(dtfields::GetOr(read, DTF_TimeZone, 0), 2);
    EXPECT_EQ(dtfields::GetOr(read, DTF_Language, 0), kInternet);

    Chaine lower("Wed, 07 Mar 2018 09:05:00 gmt");
    EXPECT_FALSE(rfc822.Parse(lower, read)) << "zone names keep their case";
    EXPECT_STREQ(lower, "Wed, 07 Mar 2018 09:05:00 gmt");
}

TEST(TimePatternLanguage, ZoneNames)
{
    EXPECT_EQ(Format("Z", {{DTF_TimeZone, 9}}), "ECT");
    EXPECT_EQ(Format("Z", {{DTF_TimeZone, 99}}), "") << "a code without a row";
    EXPECT_EQ(Parsed("Z", "EST5EDT"), "14=5|5EDT") << "the name is consumed";
    EXPECT_EQ(Parsed("Z", "est"), "failed|est");

    // "IST" reads as a code that writes "IST" back, not the name of another row.
    Chaine text("IST");
    DateTimeFields fields;
    ASSERT_TRUE(Compiled("Z").Parse(text, fields));
    EXPECT_EQ(Compiled("Z").Format(fields), Chaine("IST"));
}

TEST(TimePatternLanguage, TwoDigitYearWindow)
{
    // The languages here keep the calendar's default window, ending in 2029.
    struct Case {
        int year;
        const char* expected;
    } const cases[] = {{2018, "18"}, {2028, "28"}, {2029, "2029"}, {1930, "30"},
                       {1929, "1929"}, {1850, "1850"}, {2005, "05"}};
    for (const Case& c : cases)
        EXPECT_EQ(Format("yy", {{DTF_Year, c.year}}), c.expected) << c.year;

    EXPECT_EQ(Parsed("yy", "28"), "3=2028|");
    EXPECT_EQ(Parsed("yy", "29"), "3=1929|");
    EXPECT_EQ(Parsed("yy", "00"), "3=2000|");
    EXPECT_EQ(Parsed("yy", "99"), "3=1999|");
    EXPECT_EQ(Parsed("y", "7"), "3=2007|") << "a one-digit year is expanded as well";
}

TEST(TimePatternLanguage, MonthAndDayNames)
{
    EXPECT_EQ(Format("dddd d MMMM yyyy", {{DTF_WeekDay, 3}, {DTF_Day, 7}, {DTF_Month, 3},
                                          {DTF_Year, 2018}}, kFrench),
              "mercredi 7 mars 2018");
    EXPECT_EQ(Format("MMM", {{DTF_Month, 13}}), "") << "a value without a name";
    EXPECT_EQ(Format("ddd", {{DTF_WeekDay, 0}}), "");

    EXPECT_EQ(Parsed("MMMM yyyy", "juillet 2018", kFrench), "2=7 3=2018|");
    EXPECT_EQ(Parsed("MMMM yyyy", "JUILLET 2018", kFrench), "2=7 3=2018|") << "without case";
    EXPECT_EQ(Parsed("MMMM yyyy", "juil 2018", kFrench), "failed|juil 2018")
        << "an abbreviation is not the full name";
    EXPECT_EQ(Parsed("MMMM", "F\xC9VRIER", kFrench), "2=2|") << "accented capitals fold too";
    EXPECT_EQ(Parsed("dddd", "Sunday"), "6=7|");
}

TEST(TimePatternLanguage, Designators)
{
    EXPECT_EQ(Format("h:mm t", {{DTF_Hour, 9}, {DTF_Minute, 5}, {DTF_AmPm, 0}}), "9:05 AM");
    EXPECT_EQ(Format("h:mm t", {{DTF_Hour, 15}, {DTF_Minute, 5}, {DTF_AmPm, 1}}), "15:05 PM");
    EXPECT_EQ(Parsed("h:mm t", "3:15 pm"), "8=3 10=15 13=2|");
    EXPECT_EQ(Parsed("h:mm tt", "3:15 AM"), "8=3 10=15 13=1|");
    EXPECT_EQ(Parsed("h:mm t", "3:15 xm"), "failed|3:15 xm");
}

TEST(TimePatternLanguage, CompiledByTheLanguageCache)
{
    const ELanguage english(kEnglishUS);
    EXPECT_EQ(Dump(english.GetShortDatePattern()), "2/1'/' 1/1'/' 3/4''");
    EXPECT_EQ(Dump(english.GetTimePattern()), "8/1':' 10/2':' 11/2' ' 13/6''");
    EXPECT_EQ(Dump(english.GetShortTimePattern()), "8/1':' 10/2' ' 13/6''");
    EXPECT_EQ(Dump(english.GetShortDateTimePattern()),
              "2/1'/' 1/1'/' 3/4' ' 8/1':' 10/2':' 11/2' ' 13/6''");
    EXPECT_EQ(Dump(english.GetLongDateTimePattern()),
              "6/6', ' 2/6' ' 1/2', ' 3/4' ' 8/1':' 10/2':' 11/2' ' 13/6''");
    EXPECT_EQ(english.GetLongDatePattern().GetLanguage(), kEnglishUS);
    EXPECT_EQ(Dump(ELanguage(kInternet).GetShortDatePattern()), "3/4'' 2/2'' 1/2''");
}
