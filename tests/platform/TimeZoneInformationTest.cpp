#include "platform/win/TimeZoneInformation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/support/EnvOverride.h"
#include "tests/support/ScratchFolder.h"

namespace {

struct Rule {
    int month, weekDay, occurrence, hour, minute;
};

void ExpectRule(const sys::SystemTime& t, const Rule& r, const char* intent)
{
    EXPECT_EQ(t.wMonth, r.month) << intent;
    EXPECT_EQ(t.wDayOfWeek, r.weekDay) << intent;
    EXPECT_EQ(t.wDay, r.occurrence) << intent;
    EXPECT_EQ(t.wHour, r.hour) << intent;
    EXPECT_EQ(t.wMinute, r.minute) << intent;
}

std::string BigEndian32(uint32_t v)
{
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// A zone file with one local time type (offset `offset` seconds, designation `name`) in
// both data blocks, then the footer line.
std::string ZoneFile(char version, int32_t offset, const std::string& name, const std::string& footer)
{
    std::string header = std::string("TZif") + version + std::string(15, '\0');
    const std::string counts = BigEndian32(0) + BigEndian32(0) + BigEndian32(0) + BigEndian32(0) + BigEndian32(1) +
                               BigEndian32(static_cast<uint32_t>(name.size() + 1));
    const std::string data = BigEndian32(static_cast<uint32_t>(offset)) + std::string(1, '\0') + std::string(1, '\0') +
                             name + std::string(1, '\0');
    std::string bytes = header + counts + data;
    if (version >= '2')
        bytes += header + counts + data + "\n" + footer + "\n";
    return bytes;
}

class TimeZoneFiles : public ::testing::Test {
protected:
    TimeZoneFiles() : m_saved(win::GetZoneFiles())
    {
        win::SetZoneFiles({m_scratch.Native("localtime"), m_scratch.Native("zones")});
    }
    ~TimeZoneFiles() override { win::SetZoneFiles(m_saved); }

    ScratchFolder m_scratch;

private:
    win::ZoneFiles m_saved;
};

} // namespace

TEST(TimeZoneInformation, PosixRulesInWindowsForm)
{
    struct Case {
        const char* intent;
        const char* rule;
        int32_t bias, daylightBias;
        Rule daylight, standard;
    };
    const Case cases[] = {
        {"Paris: last Sundays of March at 02:00 and October at 03:00", "CET-1CEST,M3.5.0,M10.5.0/3", -60, -60,
         {3, 0, 5, 2, 0}, {10, 0, 5, 3, 0}},
        {"Sydney: daylight time first in October, standard time in April", "AEST-10AEDT,M10.1.0,M4.1.0/3", -600, -60,
         {10, 0, 1, 2, 0}, {4, 0, 1, 3, 0}},
        {"daylight name without rules takes the usual American ones", "EST5EDT", 300, -60, {3, 0, 2, 2, 0},
         {11, 0, 1, 2, 0}},
        {"an explicit daylight offset and minutes in the times", "NZST-12NZDT-13,M9.5.0/2:45,M4.1.0/3", -720, -60,
         {9, 0, 5, 2, 45}, {4, 0, 1, 3, 0}},
        {"a rule time past midnight keeps its hours", "IST-2IDT,M3.4.4/26,M10.5.0", -120, -60, {3, 4, 4, 26, 0},
         {10, 0, 5, 2, 0}},
        {"quoted names and a half-hour offset, no daylight time", "<+0330>-3:30", -210, 0, {0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0}},
        {"a rule time before midnight has no recurring form: standard time only", "<-02>2<-01>,M3.5.0/-1,M10.5.0/0",
         120, 0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {"days of the year have no recurring form: standard time only", "XST3XDT,J60,J300", 180, 0, {0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0}},
        {"universal time", "UTC0", 0, 0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        win::TimeZoneInformation info;
        ASSERT_TRUE(win::ParsePosixTimeZone(c.rule, info)) << c.intent;
        EXPECT_EQ(info.Bias, c.bias) << c.intent;
        EXPECT_EQ(info.DaylightBias, c.daylightBias) << c.intent;
        EXPECT_EQ(info.StandardBias, 0) << c.intent;
        ExpectRule(info.DaylightDate, c.daylight, c.intent);
        ExpectRule(info.StandardDate, c.standard, c.intent);
    }
    win::TimeZoneInformation info;
    ASSERT_TRUE(win::ParsePosixTimeZone("<+0330>-3:30<+0430>,M3.4.4/24,J264", info));
    EXPECT_EQ(info.StandardName, "+0330");
    EXPECT_EQ(info.DaylightName, "+0430");
}

TEST(TimeZoneInformation, RefusesWhatIsNoRule)
{
    const char* const refused[] = {
        "",                              // nothing
        "CET",                           // no offset
        "CE-1",                          // a name of two letters
        "<AB>1",                         // a quoted name of two characters
        "CET-1CEST,M3.5.0",              // one rule alone
        "CET-1CEST,M13.5.0,M10.5.0/3",   // month 13
        "CET-1CEST,M3.6.0,M10.5.0/3",    // week 6
        "CET-1CEST,M3.5.7,M10.5.0/3",    // week day 7
        "CET-1CEST,M3.5.0,M10.5.0/3 x",  // text after the rules
        "CET-25",                        // an offset beyond a day
        "Europe/Paris",                  // a zone file's name
    };
    for (const char* rule : refused) {
        win::TimeZoneInformation info;
        info.Bias = 12345;
        EXPECT_FALSE(win::ParsePosixTimeZone(rule, info)) << rule;
        EXPECT_EQ(info.Bias, 12345) << "untouched on refusal: " << rule;
    }
}

TEST(TimeZoneInformation, ZoneFileFooters)
{
    EXPECT_EQ(win::ZoneFileFooter(ZoneFile('2', 3600, "CET", "CET-1CEST,M3.5.0,M10.5.0/3")),
              "CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(win::ZoneFileFooter(ZoneFile('3', 0, "UTC", "UTC0")), "UTC0");
    EXPECT_EQ(win::ZoneFileFooter(ZoneFile('1', 3600, "CET", "")), std::nullopt) << "version 1 has no footer";
    EXPECT_EQ(win::ZoneFileFooter(ZoneFile('2', 0, "UTC", "")), std::nullopt) << "an empty footer";
    std::string cut = ZoneFile('2', 3600, "CET", "CET-1CEST,M3.5.0,M10.5.0/3");
    cut.pop_back();
    EXPECT_EQ(win::ZoneFileFooter(cut), std::nullopt) << "a footer must end the file with its line end";
    EXPECT_EQ(win::ZoneFileFooter("CET-1CEST\n"), std::nullopt) << "not a zone file";
    EXPECT_EQ(win::ZoneFileFooter(ZoneFile('2', 0, "UTC", std::string("UTC\x01", 4))), std::nullopt)
        << "control characters are no rule";
}

TEST_F(TimeZoneFiles, TheMachineZoneFromTZOrTheZoneFile)
{
    m_scratch.Write("localtime", ZoneFile('2', 36000, "AEST", "AEST-10AEDT,M10.1.0,M4.1.0/3"));
    m_scratch.Write("zones/Europe/Paris", ZoneFile('2', 3600, "CET", "CET-1CEST,M3.5.0,M10.5.0/3"));
    m_scratch.Write("zones/Old", ZoneFile('1', 3600, "CET", ""));
    struct Case {
        const char* intent;
        std::optional<std::string> tz;
        int32_t bias;
        int daylightMonth;
    };
    const Case cases[] = {
        {"no TZ: the footer of the local zone file", std::nullopt, -600, 10},
        {"a rule in TZ", std::string("EST5EDT,M3.2.0,M11.1.0"), 300, 3},
        {"a zone file named in TZ, relative to the zone folder", std::string("Europe/Paris"), -60, 3},
        {"the same with a colon", std::string(":Europe/Paris"), -60, 3},
        {"an absolute zone file name", ":" + m_scratch.Native("zones/Europe/Paris"), -60, 3},
        {"a colon alone: the local zone file", std::string(":"), -600, 10},
        {"an empty TZ is universal time", std::string(""), 0, 0},
        {"a missing zone file is universal time", std::string("Nowhere/Zone"), 0, 0},
        {"a zone file without footer is universal time", std::string("Old"), 0, 0},
    };
    for (const Case& c : cases) {
        const EnvOverride tz("TZ", c.tz);
        const win::TimeZoneInformation info = win::GetTimeZoneInformation();
        EXPECT_EQ(info.Bias, c.bias) << c.intent;
        EXPECT_EQ(info.DaylightDate.wMonth, c.daylightMonth) << c.intent;
    }
}

// Opening a pipe for reading waits for a writer, and a device can be read for ever: TZ
// naming either must not hang the zone loading, which reads regular files only.
TEST_F(TimeZoneFiles, TZNamingAPipeADeviceOrAFolderIsUniversalTime)
{
    m_scratch.Write("zones/Europe/Paris", ZoneFile('2', 3600, "CET", "CET-1CEST,M3.5.0,M10.5.0/3"));
    const std::string pipe = m_scratch.Native("zones/pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& tz : {":" + pipe, std::string(":pipe"), std::string(":/dev/zero"), std::string(":Europe")}) {
        const EnvOverride override("TZ", tz);
        const win::TimeZoneInformation info = win::GetTimeZoneInformation();
        EXPECT_EQ(info.Bias, 0) << tz;
        EXPECT_EQ(info.StandardName, "UTC") << tz;
    }
}
