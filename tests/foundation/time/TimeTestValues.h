#pragma once
// Small builders and printers of dates, times and field maps for the time tests.
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "foundation/locale/ELoc.h"
#include "foundation/time/DateTimeFields.h"
#include "foundation/time/EDateTimeFormat.h"
#include "foundation/time/EDate.h"
#include "foundation/time/ETimeStamp.h"
#include "foundation/time/ETimeZone.h"
#include "foundation/time/bdDate.h"
#include "foundation/time/bdTime.h"
#include "platform/sys/Clock.h"
#include "platform/win/Locale.h"

namespace timetest {

inline bdDate D(int y, int m, int d)
{
    bdDate date;
    date.year = static_cast<uint16_t>(y);
    date.month = static_cast<uint8_t>(m);
    date.day = static_cast<uint8_t>(d);
    return date;
}

inline EDate E(int y, int m, int d)
{
    EDate date;
    date.year = static_cast<int16_t>(y);
    date.month = static_cast<uint8_t>(m);
    date.day = static_cast<uint8_t>(d);
    return date;
}

inline bdTime T(int h, int m, int s, int hundredths = 0)
{
    bdTime t;
    t.hour = static_cast<uint8_t>(h);
    t.minute = static_cast<uint8_t>(m);
    t.second = static_cast<uint8_t>(s);
    t.hundredths = static_cast<uint8_t>(hundredths);
    return t;
}

// "yyyy-mm-dd" of either date type.
template <class Date>
std::string DateText(const Date& d)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

// "hh:mm:ss.hh" of either time type.
template <class Time>
std::string TimeText(const Time& t)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", t.hour, t.minute, t.second,
                  t.hundredths);
    return text;
}

// The tokens of a pattern as "field/style'literal'", one after the other.
inline std::string Dump(const EDateTimeFormat& pattern)
{
    std::string text;
    for (int i = 0; i < pattern.GetTokenCount(); ++i) {
        const EDateTimeFormat::Token& t = pattern.GetToken(i);
        text += (i ? " " : "") + std::to_string(t.field) + "/" + std::to_string(t.style) + "'" +
                t.literal.GetString() + "'";
    }
    return text;
}

inline DateTimeFields Fields(std::initializer_list<std::pair<DateTimeField, int>> entries)
{
    DateTimeFields fields;
    for (const auto& [key, value] : entries)
        dtfields::Set(fields, key, value);
    return fields;
}

inline sys::SystemTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    sys::SystemTime t;
    t.wYear = static_cast<uint16_t>(y);
    t.wMonth = static_cast<uint16_t>(mo);
    t.wDay = static_cast<uint16_t>(d);
    t.wHour = static_cast<uint16_t>(h);
    t.wMinute = static_cast<uint16_t>(mi);
    t.wSecond = static_cast<uint16_t>(s);
    t.wMilliseconds = static_cast<uint16_t>(ms);
    return t;
}

// Makes French (1036) the formatting language, the "current language" of dates and times.
// It is fixed when the locale state is first made, from the thread's locale, so it can be
// chosen only before that: ctest runs each test alone in its process. False when the
// process already formats in another language.
inline bool FrenchFormatting()
{
    const win::LCID previous = win::GetThreadLocale();
    win::SetThreadLocale(1036);
    const bool french = ELoc::GetDefaultLCID() == 1036;
    win::SetThreadLocale(previous);
    return french;
}

inline DateTimeParts Parts(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, uint32_t ns = 0)
{
    DateTimeParts p;
    p.year = static_cast<int16_t>(y);
    p.month = static_cast<uint16_t>(mo);
    p.day = static_cast<uint16_t>(d);
    p.hour = static_cast<uint16_t>(h);
    p.minute = static_cast<uint16_t>(mi);
    p.second = static_cast<uint16_t>(s);
    p.nanoseconds = ns;
    return p;
}

// The stamp of the parts read as universal time.
inline ETimeStamp Universal(const DateTimeParts& parts)
{
    ETimeStamp stamp;
    stamp.Set(parts, ETimeZone::Utc());
    return stamp;
}

inline ETimeStamp Universal(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, uint32_t ns = 0)
{
    return Universal(Parts(y, mo, d, h, mi, s, ns));
}

} // namespace timetest
