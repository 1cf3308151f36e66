#pragma once
// The field codes through which dates, times and time stamps are formatted and parsed: the
// keys of the field maps that patterns exchange with the date and time types.
#include <cstdint>

enum DateTimeField : int32_t {
    DTF_None = 0,      // literal-only token
    DTF_Day = 1,       // day of month, 1-31
    DTF_Month = 2,     // 1-12
    DTF_Year = 3,      // full year
    DTF_Week = 4,      // week number, 1-53
    DTF_DayOfYear = 5, // 1-366
    DTF_WeekDay = 6,   // 1 = Monday .. 7 = Sunday
    DTF_DayInWeek = 7, // 1-7
    DTF_Hour = 8,      // 0-24
    DTF_Hour12 = 9,    // hour as written beside a designator
    DTF_Minute = 10,
    DTF_Second = 11,
    DTF_Fraction = 12, // nanoseconds
    DTF_AmPm = 13,     // formatting: 0 first designator, else second; parsing: 1 or 2
    DTF_TimeZone = 14, // code of the zone table
    DTF_ZoneOffset = 15, // minutes east of universal time
    DTF_Language = 16, // set by parsing to the pattern's language
};
