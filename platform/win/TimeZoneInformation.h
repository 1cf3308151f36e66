#pragma once
// The machine's time zone in the form Windows gives it: biases in minutes and the two
// recurring transition rules. On Linux it is built from a POSIX TZ rule, the one in $TZ or
// in the footer line of the zone file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sys/Clock.h"

namespace win {

struct TimeZoneInformation {
    // Universal time = local standard time + Bias; in daylight time + DaylightBias as well.
    int32_t Bias = 0;
    std::string StandardName;
    // The local time at which standard time, and daylight time, begins: wMonth, wDayOfWeek
    // (0 = Sunday), wDay the occurrence 1 to 5 (5 the last one), then the time of day.
    // wMonth 0 in StandardDate: no daylight saving. wHour may exceed 23 (a rule taking
    // effect on a later day, as POSIX allows).
    sys::SystemTime StandardDate{};
    int32_t StandardBias = 0;
    std::string DaylightName;
    sys::SystemTime DaylightDate{};
    int32_t DaylightBias = 0;
};

// Reads a POSIX TZ rule such as "CET-1CEST,M3.5.0,M10.5.0/3". False when the text is not
// one. A daylight rule that the recurring form cannot express (a day of the year, a time
// before midnight of the rule's day) leaves the zone on its standard time all year.
bool ParsePosixTimeZone(std::string_view rule, TimeZoneInformation& info);

// The POSIX rule that ends a zone file of version 2 or later; nothing for other bytes or an
// empty footer.
std::optional<std::string> ZoneFileFooter(std::string_view bytes);

// The machine's zone: $TZ (a rule, or ":name" / a name of a zone file, relative names in the
// zone folder), else the footer of the local zone file; universal time when neither gives a
// rule.
TimeZoneInformation GetTimeZoneInformation();

// Where the zone files are; tests point them at files of their own.
struct ZoneFiles {
    std::string localZoneFile = "/etc/localtime";
    std::string zoneFolder = "/usr/share/zoneinfo";
};
void SetZoneFiles(const ZoneFiles& files);
ZoneFiles GetZoneFiles();

} // namespace win
