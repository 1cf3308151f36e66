#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/win/Locale.h"

namespace {

std::string Item(win::LCID lcid, win::LCTYPE type)
{
    char buffer[80];
    const int n = win::GetLocaleInfoA(lcid, type, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n - 1)) : "<none>";
}

} // namespace

TEST(LocaleInfo, PinnedValuesOfEachLocale)
{
    struct Case {
        win::LCID lcid;
        win::LCTYPE type;
        const char* text;
    };
    const Case cases[] = {
        {1033, win::LOCALE_SSHORTDATE, "M/d/yyyy"},           // month first in the US
        {1033, win::LOCALE_STIMEFORMAT, "h:mm:ss tt"},        // 12-hour clock
        {1033, win::LOCALE_IFIRSTDAYOFWEEK, "6"},             // weeks start on Sunday
        {2057, win::LOCALE_SCURRENCY, "\xA3"},                // pound sign in code page 1252
        {2057, win::LOCALE_SSHORTDATE, "dd/MM/yyyy"},
        {1036, win::LOCALE_SDECIMAL, ","},
        {1036, win::LOCALE_STHOUSAND, "\xA0"},                // no-break space
        {1036, win::LOCALE_SCURRENCY, "\x80"},                // euro sign in code page 1252
        {1036, win::LOCALE_SMONTHNAME1 + 1, "f\xE9vrier"},
        {1036, win::LOCALE_SABBREVMONTHNAME1 + 11, "d\xE9" "c."},
        {1036, win::LOCALE_SDAYNAME1, "lundi"},               // day names start on Monday
        {4108, win::LOCALE_STHOUSAND, "'"},
        {4108, win::LOCALE_SSHORTDATE, "dd.MM.yyyy"},
        {1031, win::LOCALE_SMONTHNAME1 + 2, "M\xE4rz"},
        {2055, win::LOCALE_SDECIMAL, "."},
        {2055, win::LOCALE_SCURRENCY, "Fr."},
        {1043, win::LOCALE_SSHORTDATE, "d-M-yyyy"},
        {1043, win::LOCALE_SABBREVDAYNAME1 + 6, "zo"},
        {1036, win::LOCALE_S1159, ""},                        // 24-hour locales have no designators
    };
    for (const Case& c : cases)
        EXPECT_EQ(Item(c.lcid, c.type), c.text) << c.lcid << " item " << c.type;
}

TEST(LocaleInfo, CallContract)
{
    EXPECT_EQ(win::GetLocaleInfoA(1036, win::LOCALE_SDAYNAME1, nullptr, 0), 6) << "size with terminator";
    char small[3];
    EXPECT_EQ(win::GetLocaleInfoA(1036, win::LOCALE_SDAYNAME1, small, sizeof small), 0) << "buffer too small";
    EXPECT_EQ(Item(3084, win::LOCALE_SDECIMAL), "<none>") << "a locale the table does not know";
    EXPECT_EQ(Item(1036, 0x7777), "<none>") << "an item the table does not know";
    EXPECT_EQ(Item(1036, win::LOCALE_IDATE | win::LOCALE_RETURN_NUMBER), "<none>");
    EXPECT_EQ(Item(1036, win::LOCALE_SDECIMAL | win::LOCALE_NOUSEROVERRIDE), ",");
    EXPECT_EQ(Item(win::LOCALE_USER_DEFAULT, win::LOCALE_SDECIMAL), Item(win::GetUserDefaultLCID(), win::LOCALE_SDECIMAL));
}

TEST(LocaleInfo, CalendarItems)
{
    char buffer[8];
    EXPECT_EQ(win::GetCalendarInfoA(1036, win::CAL_GREGORIAN, win::CAL_ITWODIGITYEARMAX, buffer, 8, nullptr), 5);
    EXPECT_STREQ(buffer, "2029");
    EXPECT_EQ(win::GetCalendarInfoA(1036, 9, win::CAL_ITWODIGITYEARMAX, buffer, 8, nullptr), 0) << "no such calendar";
    EXPECT_EQ(win::GetCalendarInfoA(2047, win::CAL_GREGORIAN, win::CAL_ICALINTVALUE, buffer, 8, nullptr), 0)
        << "not a Windows locale";
}

TEST(LocaleInfo, DefaultLocaleConversion)
{
    win::SetDefaultLocales(2057, 2055);
    EXPECT_EQ(win::ConvertDefaultLocale(win::LOCALE_USER_DEFAULT), 2057u);
    EXPECT_EQ(win::ConvertDefaultLocale(win::LOCALE_SYSTEM_DEFAULT), 2055u);
    EXPECT_EQ(win::ConvertDefaultLocale(0x0C), 1036u) << "a neutral sublanguage takes the default one";
    EXPECT_EQ(win::ConvertDefaultLocale(4108), 4108u);
    EXPECT_EQ(win::GetSystemDefaultLangID(), 2055);
    win::SetDefaultLocales(1033, 1033);
}

TEST(LocaleInfo, ThreadLocaleBelongsToEachThread)
{
    ASSERT_TRUE(win::SetThreadLocale(2055));
    EXPECT_FALSE(win::SetThreadLocale(3084)) << "unknown locales are refused";
    EXPECT_EQ(win::GetThreadLocale(), 2055u);
    win::LCID other = 0;
    std::thread([&] { other = win::GetThreadLocale(); }).join();
    EXPECT_EQ(other, win::GetUserDefaultLCID()) << "a new thread starts at the user default";
    win::SetThreadLocale(win::GetUserDefaultLCID());
}
