#include "foundation/time/ETimeZone.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/TimeZoneInformation.h"
#include "tests/foundation/time/TimeTestValues.h"
#include "tests/support/ChainePrinter.h"
#include "tests/support/EnvOverride.h"
#include "tests/support/TestZone.h"

namespace {


constexpr int64_t kMinute = 60 * ETimeStamp::kTicksPerSecond;

std::string Text(const ETimeStamp& stamp)
{
    DateTimeParts p;
    stamp.GetParts(p, true, true, ETimeZone::Utc());
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                  p.second);
    return text;
}

std::string ToLocal(const ETimeZone& zone, const ETimeStamp& universal)
{
    return Text(ETimeStamp(universal.GetTicks() + zone.GetOffsetToLocal(universal)));
}

std::string FromLocal(const ETimeZone& zone, const ETimeStamp& local)
{
    return Text(ETimeStamp(local.GetTicks() + zone.GetOffsetFromLocal(local)));
}

ETimeZone FromRule(const char* rule)
{
    win::TimeZoneInformation info;
    EXPECT_TRUE(win::ParsePosixTimeZone(rule, info)) << rule;
    return ETimeZone(&info);
}

struct Conversion {
    const char* intent;
    ETimeStamp from;
    const char* expected;
};

void ExpectConversions(const ETimeZone& zone, const char* zoneName, const std::vector<Conversion>& toLocal,
                       const std::vector<Conversion>& fromLocal)
{
    for (const Conversion& c : toLocal)
        EXPECT_EQ(ToLocal(zone, c.from), c.expected) << zoneName << ": " << c.intent;
    for (const Conversion& c : fromLocal)
        EXPECT_EQ(FromLocal(zone, c.from), c.expected) << zoneName << ": " << c.intent;
}

} // namespace

TEST(TimeZone, Paris2018BothWaysFromTheTableAndFromARule)
{
    const std::vector<Conversion> toLocal = {
        {"last second of winter time", timetest::Universal(2018, 3, 25, 0, 59, 59), "2018-03-25 01:59:59"},
        {"the spring change skips 02:00", timetest::Universal(2018, 3, 25, 1, 0, 0), "2018-03-25 03:00:00"},
        {"last second of summer time", timetest::Universal(2018, 10, 28, 0, 59, 59), "2018-10-28 02:59:59"},
        {"the autumn change repeats 02:00", timetest::Universal(2018, 10, 28, 1, 0, 0), "2018-10-28 02:00:00"},
        {"midsummer", timetest::Universal(2018, 7, 1, 12, 0, 0), "2018-07-01 14:00:00"},
        {"midwinter", timetest::Universal(2018, 1, 1, 12, 0, 0), "2018-01-01 13:00:00"},
    };
    const std::vector<Conversion> fromLocal = {
        {"the skipped hour reads as standard time", timetest::Universal(2018, 3, 25, 2, 30, 0), "2018-03-25 01:30:00"},
        {"first reading of daylight time", timetest::Universal(2018, 3, 25, 3, 0, 0), "2018-03-25 01:00:00"},
        {"the repeated hour reads as daylight time", timetest::Universal(2018, 10, 28, 2, 30, 0), "2018-10-28 00:30:00"},
        {"03:00 in autumn happens once, in standard time", timetest::Universal(2018, 10, 28, 3, 0, 0), "2018-10-28 02:00:00"},
        {"midsummer", timetest::Universal(2018, 7, 1, 14, 0, 0), "2018-07-01 12:00:00"},
    };
    const ETimeZone table(9);
    EXPECT_EQ(table.GetName(), "ECT");
    ExpectConversions(table, "ECT", toLocal, fromLocal);
    ExpectConversions(FromRule("CET-1CEST,M3.5.0,M10.5.0/3"), "CET rule", toLocal, fromLocal);
}

TEST(TimeZone, SouthernHemisphereChanges)
{
    // Daylight time comes first in the calendar here: it begins in October and ends in April.
    const ETimeZone sydney = FromRule("AEST-10AEDT,M10.1.0,M4.1.0/3");
    ExpectConversions(sydney, "Sydney",
                      {
                          {"last second of standard time", timetest::Universal(2018, 10, 6, 15, 59, 59), "2018-10-07 01:59:59"},
                          {"the October change skips 02:00", timetest::Universal(2018, 10, 6, 16, 0, 0), "2018-10-07 03:00:00"},
                          {"the first hour of daylight time", timetest::Universal(2018, 10, 6, 16, 30, 0), "2018-10-07 03:30:00"},
                          {"last second of daylight time", timetest::Universal(2018, 3, 31, 15, 59, 59), "2018-04-01 02:59:59"},
                          {"the April change repeats 02:00", timetest::Universal(2018, 3, 31, 16, 0, 0), "2018-04-01 02:00:00"},
                          {"southern summer", timetest::Universal(2018, 1, 15, 0, 0, 0), "2018-01-15 11:00:00"},
                          {"southern winter", timetest::Universal(2018, 7, 15, 0, 0, 0), "2018-07-15 10:00:00"},
                      },
                      {
                          {"the skipped hour reads as standard time", timetest::Universal(2018, 10, 7, 2, 30, 0), "2018-10-06 16:30:00"},
                          {"first reading of daylight time", timetest::Universal(2018, 10, 7, 3, 0, 0), "2018-10-06 16:00:00"},
                          {"the repeated hour reads as daylight time", timetest::Universal(2018, 4, 1, 2, 30, 0), "2018-03-31 15:30:00"},
                          {"03:00 in April happens once, in standard time", timetest::Universal(2018, 4, 1, 3, 0, 0), "2018-03-31 17:00:00"},
                      });
    // The table row keeps its own rule: the last Sunday of October.
    const ETimeZone aet(21);
    EXPECT_EQ(ToLocal(aet, timetest::Universal(2018, 10, 27, 15, 59, 59)), "2018-10-28 01:59:59");
    EXPECT_EQ(ToLocal(aet, timetest::Universal(2018, 10, 27, 16, 0, 0)), "2018-10-28 03:00:00");
}

TEST(TimeZone, ZonesWithoutRulesHaveConstantOffsets)
{
    struct Case {
        const char* intent;
        const char* name;
        int64_t offsetMinutes;
    };
    const Case cases[] = {
        {"Greenwich", "GMT", 0},
        {"universal", "UTC", 0},
        {"India keeps its half hour under its own code", "IST", 330},
        {"Hawaii", "HST", -600},
        {"Japan", "JST", 540},
    };
    for (const Case& c : cases) {
        const ETimeZone zone(ETimeZone::CodeOfName(c.name));
        EXPECT_EQ(zone.GetName(), c.name) << c.intent;
        for (const ETimeStamp& at : {timetest::Universal(2018, 1, 10, 10, 0, 0), timetest::Universal(2018, 7, 10, 10, 0, 0)}) {
            EXPECT_EQ(zone.GetOffsetToLocal(at), c.offsetMinutes * kMinute) << c.intent;
            EXPECT_EQ(zone.GetOffsetFromLocal(at), -c.offsetMinutes * kMinute) << c.intent;
        }
    }
    EXPECT_NE(ETimeZone::CodeOfName("IST"), ETimeZone::CodeOfName("HST"));
}

// Near the ends of the 64-bit range the year's transitions and the bias do not fit: the
// zone keeps its standard offset there instead of overflowing.
TEST(TimeZone, StampsAtTheEndsOfTheRangeKeepStandardTime)
{
    const ETimeZone paris = FromRule("CET-1CEST,M3.5.0,M10.5.0/3");
    win::TimeZoneInformation extreme = {};
    EXPECT_TRUE(win::ParsePosixTimeZone("CET-1CEST,M3.5.0,M10.5.0/3", extreme));
    extreme.Bias = std::numeric_limits<int32_t>::min(); // the largest biases a zone file could give
    extreme.DaylightBias = std::numeric_limits<int32_t>::min();
    const ETimeZone farWest(&extreme);
    const ETimeStamp summer2018(ETimeStamp::kUnixTicks + 1'530'000'000 * ETimeStamp::kTicksPerSecond);
    EXPECT_EQ(paris.GetOffsetToLocal(summer2018), 2 * 60 * kMinute) << "daylight time as usual";
    for (const int64_t ticks : {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min() + 1,
                                std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max() - 1}) {
        const ETimeStamp end(ticks);
        EXPECT_EQ(paris.GetOffsetToLocal(end), 60 * kMinute) << ticks;
        EXPECT_EQ(paris.GetOffsetFromLocal(end), -60 * kMinute) << ticks;
        EXPECT_EQ(farWest.GetOffsetToLocal(end), -farWest.GetBias()) << ticks;
        EXPECT_EQ(farWest.GetOffsetFromLocal(end), farWest.GetBias()) << ticks;
    }
}

TEST(TimeZone, NamesOfTheTable)
{
    Chaine text("EST5EDT");
    EXPECT_EQ(ETimeZone::FindNameCode(text), 5);
    EXPECT_EQ(text, "5EDT") << "the name is consumed";
    Chaine lower("est");
    EXPECT_EQ(ETimeZone::FindNameCode(lower), 0) << "case counts";
    EXPECT_EQ(lower, "est");
    EXPECT_EQ(ETimeZone::CodeOfName("EST"), 5);
    EXPECT_EQ(ETimeZone::CodeOfName("EST5"), 0) << "the whole text must be a name";
    EXPECT_EQ(ETimeZone::CodeOfName(""), 0);
}

TEST(TimeZone, CodesAndFixedOffsets)
{
    ETimeZone zone(9);
    EXPECT_FALSE(zone.SetCode(999));
    EXPECT_EQ(zone.GetName(), "ECT") << "an unknown code changes nothing";
    const ETimeZone unknown(999);
    EXPECT_EQ(unknown.GetCode(), 0);
    EXPECT_TRUE(unknown.GetName().IsEmpty());
    EXPECT_FALSE(unknown.HasOffset());

    zone.SetFixedOffset("Fixed", -90 * kMinute);
    EXPECT_EQ(zone.GetCode(), 0);
    EXPECT_EQ(zone.GetName(), "Fixed");
    EXPECT_FALSE(zone.HasDaylightRules());
    EXPECT_EQ(ToLocal(zone, timetest::Universal(2018, 7, 1, 10, 0, 0)), "2018-07-01 11:30:00");
}

TEST(TimeZone, FromAndToFields)
{
    struct Case {
        const char* intent;
        std::vector<std::pair<DateTimeField, int>> fields;
        bool ok;
        int code;
        int64_t bias;
    };
    const Case cases[] = {
        {"an offset of 60 minutes", {{DTF_ZoneOffset, 60}}, true, 0, -60 * kMinute},
        {"the offset wins over a zone code", {{DTF_ZoneOffset, -330}, {DTF_TimeZone, 9}}, true, 0, 330 * kMinute},
        {"a zone code of the table", {{DTF_TimeZone, 9}}, true, 9, -60 * kMinute},
        {"a code not in the table", {{DTF_TimeZone, 999}}, false, 0, 0},
        {"neither: the local zone (the test zone)", {}, true, ETimeZone::kLocalCode, -60 * kMinute},
    };
    for (const Case& c : cases) {
        DateTimeFields fields;
        for (const auto& [key, value] : c.fields)
            dtfields::Set(fields, key, value);
        ETimeZone zone(static_cast<const win::TimeZoneInformation*>(nullptr));
        EXPECT_EQ(zone.SetFromFields(fields), c.ok) << c.intent;
        if (!c.ok)
            continue;
        EXPECT_EQ(zone.GetCode(), c.code) << c.intent;
        EXPECT_EQ(zone.GetBias(), c.bias) << c.intent;
    }

    DateTimeFields offset;
    dtfields::Set(offset, DTF_ZoneOffset, 60);
    ETimeZone plusOne(0);
    ASSERT_TRUE(plusOne.SetFromFields(offset));
    EXPECT_EQ(ToLocal(plusOne, timetest::Universal(2018, 1, 10, 10, 0, 0)), "2018-01-10 11:00:00");
    EXPECT_EQ(ToLocal(plusOne, timetest::Universal(2018, 7, 10, 10, 0, 0)), "2018-07-10 11:00:00") << "in every season";

    const ETimeZone paris(9);
    DateTimeFields out;
    dtfields::Set(out, DTF_TimeZone, 0);
    dtfields::Set(out, DTF_ZoneOffset, 0);
    paris.FillFields(out, timetest::Universal(2018, 7, 1, 0, 0, 0));
    EXPECT_EQ(dtfields::GetOr(out, DTF_TimeZone, -1), 9);
    EXPECT_EQ(dtfields::GetOr(out, DTF_ZoneOffset, -1), 120);
    paris.FillFields(out, timetest::Universal(2018, 1, 1, 0, 0, 0));
    EXPECT_EQ(dtfields::GetOr(out, DTF_ZoneOffset, -1), 60);
    DateTimeFields codeOnly;
    dtfields::Set(codeOnly, DTF_TimeZone, 0);
    paris.FillFields(codeOnly, timetest::Universal(2018, 1, 1, 0, 0, 0));
    EXPECT_FALSE(dtfields::Has(codeOnly, DTF_ZoneOffset)) << "only the keys the map holds are written";
}

TEST(TimeZone, TheLocalZoneReadsTheMachineSettings)
{
    struct Case {
        const char* intent;
        const char* tz; // nothing: the test programs' own zone
        std::vector<Conversion> toLocal;
    };
    const Case cases[] = {
        {"the test zone, northern summer and winter", nullptr,
         {{"summer", timetest::Universal(2018, 7, 1, 12, 0, 0), "2018-07-01 14:00:00"},
          {"winter", timetest::Universal(2018, 1, 1, 12, 0, 0), "2018-01-01 13:00:00"},
          {"the spring change", timetest::Universal(2018, 3, 25, 1, 0, 0), "2018-03-25 03:00:00"}}},
        {"Sydney: daylight time from October to April", "AEST-10AEDT,M10.1.0,M4.1.0/3",
         {{"the October change", timetest::Universal(2018, 10, 6, 16, 0, 0), "2018-10-07 03:00:00"},
          {"southern summer", timetest::Universal(2018, 1, 15, 0, 0, 0), "2018-01-15 11:00:00"},
          {"southern winter", timetest::Universal(2018, 7, 15, 0, 0, 0), "2018-07-15 10:00:00"}}},
        {"three hours west, no summer time", "<-03>3",
         {{"January", timetest::Universal(2018, 1, 15, 12, 0, 0), "2018-01-15 09:00:00"},
          {"July", timetest::Universal(2018, 7, 15, 1, 0, 0), "2018-07-14 22:00:00"}}},
        {"a southern rule at 24:00 of a Saturday", "<-04>4<-03>,M9.1.6/24,M4.1.6/24",
         {{"the last second before the change", timetest::Universal(2018, 9, 2, 3, 59, 59), "2018-09-01 23:59:59"},
          {"the September change skips midnight", timetest::Universal(2018, 9, 2, 4, 0, 0), "2018-09-02 01:00:00"},
          {"southern summer", timetest::Universal(2018, 1, 15, 12, 0, 0), "2018-01-15 09:00:00"},
          {"southern winter", timetest::Universal(2018, 7, 15, 12, 0, 0), "2018-07-15 08:00:00"}}},
    };
    for (const Case& c : cases) {
        std::optional<EnvOverride> tz;
        if (c.tz)
            tz.emplace("TZ", c.tz);
        const ETimeZone local;
        EXPECT_EQ(local.GetCode(), ETimeZone::kLocalCode) << c.intent;
        EXPECT_EQ(local.GetName(), "Local") << c.intent;
        ExpectConversions(local, c.intent, c.toLocal, {});
    }
    EXPECT_EQ(ToLocal(ETimeZone::Local(), timetest::Universal(2018, 7, 1, 12, 0, 0)), "2018-07-01 14:00:00")
        << "the process-wide local zone is the test zone";
    EXPECT_EQ(&ETimeZone::Local(), &ETimeZone::Local());
    EXPECT_FALSE(ETimeZone::Utc().HasOffset());
}

TEST(TimeZone, TheYearCacheHoldsFiftyYears)
{
    ETimeZone zone(9);
    for (int year = 1990; year < 2040; ++year)
        EXPECT_EQ(ToLocal(zone, timetest::Universal(year, 7, 1, 0, 0, 0)), std::to_string(year) + "-07-01 02:00:00");
    EXPECT_EQ(zone.GetCachedYearCount(), ETimeZone::kMaxCachedYears);
    // The 51st year is computed on every call, and still right.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ToLocal(zone, timetest::Universal(2050, 7, 1, 0, 0, 0)), "2050-07-01 02:00:00");
        EXPECT_EQ(ToLocal(zone, timetest::Universal(2050, 12, 1, 0, 0, 0)), "2050-12-01 01:00:00");
    }
    EXPECT_EQ(zone.GetCachedYearCount(), ETimeZone::kMaxCachedYears);
    ETimeZone copy(zone);
    EXPECT_EQ(copy.GetCachedYearCount(), 0u) << "copies start with an empty cache";
    zone.SetCode(10);
    EXPECT_EQ(zone.GetCachedYearCount(), 0u) << "new rules empty the cache";
    // 31 December past midnight lies beyond its year's key and is recomputed.
    EXPECT_EQ(ToLocal(zone, timetest::Universal(2018, 12, 31, 12, 0, 0)), "2018-12-31 14:00:00");
}

TEST(TimeZoneThreads, ParallelConversionsThroughSharedZones)
{
    const ETimeZone paris(9);
    const ETimeZone sydney = FromRule("AEST-10AEDT,M10.1.0,M4.1.0/3");
    // Expected values from private zones, one thread.
    struct Probe {
        ETimeStamp at;
        int64_t paris, sydney, local;
    };
    std::vector<Probe> probes;
    const ETimeZone parisAlone(9), sydneyAlone = FromRule("AEST-10AEDT,M10.1.0,M4.1.0/3");
    // The local zone is the test zone, read here from its rule.
    const ETimeZone localAlone = FromRule(testzone::kRule);
    for (int year = 1960; year < 2080; year += 3)
        for (int month = 1; month <= 12; month += 5) {
            const ETimeStamp at = timetest::Universal(year, month, 28, 1, 30, 0);
            probes.push_back({at, parisAlone.GetOffsetToLocal(at), sydneyAlone.GetOffsetFromLocal(at),
                              localAlone.GetOffsetToLocal(at)});
        }
    std::vector<int> failures(8, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round)
                for (size_t i = 0; i < probes.size(); ++i) {
                    const Probe& p = probes[(i * 7 + static_cast<size_t>(t) * 13) % probes.size()];
                    failures[static_cast<size_t>(t)] += paris.GetOffsetToLocal(p.at) != p.paris;
                    failures[static_cast<size_t>(t)] += sydney.GetOffsetFromLocal(p.at) != p.sydney;
                    failures[static_cast<size_t>(t)] += ETimeZone::Local().GetOffsetToLocal(p.at) != p.local;
                    failures[static_cast<size_t>(t)] += ETimeZone::Utc().GetOffsetToLocal(p.at) != 0;
                }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(failures[static_cast<size_t>(t)], 0) << "thread " << t;
}
