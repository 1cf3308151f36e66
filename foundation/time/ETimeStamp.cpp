#include "foundation/time/ETimeStamp.h"

#include <cmath>
#include <limits>

#include "foundation/time/EDate.h"
#include "foundation/time/EDateTimeFormat.h"
#include "foundation/time/ETime.h"
#include "foundation/time/ETimeZone.h"
#include "foundation/time/bdDate.h"
#include "foundation/time/bdTime.h"

namespace {

constexpr int64_t kTicksPerUnit[ETimeStamp::kUnitCount] = {
    -100,                   // nanosecond
    1,                      // tick
    10'000,                 // millisecond
    100'000,                // hundredth
    10'000'000,             // second
    600'000'000,            // minute
    36'000'000'000,         // hour
    864'000'000'000,        // day
    315'360'000'000'000,    // 365 days
    31'556'736'000'000'000, // 36,524 days
};

bool ValidUnit(int unit)
{
    return unit >= 0 && unit < ETimeStamp::kUnitCount;
}

// n units in ticks, wrapping around as the 64-bit count does.
int64_t UnitsToTicks(int unit, int64_t n)
{
    if (!ValidUnit(unit))
        return 0;
    if (unit == ETimeStamp::kNanosecond)
        return n / 100;
    return static_cast<int64_t>(static_cast<uint64_t>(n) * static_cast<uint64_t>(kTicksPerUnit[unit]));
}

int64_t Wrap(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

// A double held within the 64-bit range before it becomes an integer.
int64_t ToInt64(double x)
{
    if (std::isnan(x))
        return 0;
    constexpr double kLimit = 9223372036854775807.0;
    if (x >= kLimit)
        return std::numeric_limits<int64_t>::max();
    if (x <= -kLimit)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(x);
}

// Nanoseconds in one unit.
__int128 NanosecondsPerUnit(int unit)
{
    return unit == ETimeStamp::kNanosecond ? 1 : static_cast<__int128>(kTicksPerUnit[unit]) * 100;
}

int64_t Saturated(__int128 x)
{
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    return x > kMax ? kMax : x < kMin ? kMin : static_cast<int64_t>(x);
}

// The date types (day, month, year) and the time types (hour, minute, second,
// hundredths) meet the parts the same way.
template <class Date, class Time>
DateTimeParts PartsOf(const Date& date, const Time& time, uint32_t nanoseconds)
{
    DateTimeParts parts;
    parts.year = static_cast<int16_t>(date.year);
    parts.month = date.month;
    parts.day = date.day;
    parts.hour = time.hour;
    parts.minute = time.minute;
    parts.second = time.second;
    parts.nanoseconds = nanoseconds;
    return parts;
}

template <class Date>
Date DateOf(const DateTimeParts& parts)
{
    Date date;
    date.year = static_cast<decltype(date.year)>(parts.year);
    date.month = static_cast<uint8_t>(parts.month);
    date.day = static_cast<uint8_t>(parts.day);
    return date;
}

template <class Time>
Time TimeOf(const DateTimeParts& parts)
{
    Time time;
    time.hour = static_cast<uint8_t>(parts.hour);
    time.minute = static_cast<uint8_t>(parts.minute);
    time.second = static_cast<uint8_t>(parts.second);
    time.hundredths = static_cast<uint8_t>(parts.nanoseconds / 10'000'000);
    return time;
}

} // namespace

int64_t ETimeStamp::TicksPerUnit(int unit)
{
    return ValidUnit(unit) ? kTicksPerUnit[unit] : 0;
}

void ETimeStamp::SetUnits(int unit, int32_t n)
{
    m_ticks = UnitsToTicks(unit, n);
}

void ETimeStamp::AddUnits(int unit, int32_t n)
{
    m_ticks = Wrap(m_ticks, UnitsToTicks(unit, n));
}

void ETimeStamp::FromDouble(int unit, double x)
{
    if (!ValidUnit(unit))
        m_ticks = 0;
    else if (unit == kNanosecond)
        m_ticks = ToInt64(std::trunc(x / 100.0));
    else
        m_ticks = ToInt64(std::trunc(x * static_cast<double>(kTicksPerUnit[unit])));
}

int64_t ETimeStamp::Divide(int unit) const
{
    if (!ValidUnit(unit))
        return 0;
    const double x = unit == kNanosecond ? static_cast<double>(m_ticks) * 100.0
                                         : static_cast<double>(m_ticks) / static_cast<double>(kTicksPerUnit[unit]);
    return ToInt64(std::round(std::round(x * 100.0) / 100.0));
}

int64_t ETimeStamp::ConvertUnits(int64_t value, int from, int to)
{
    if (!ValidUnit(from) || !ValidUnit(to))
        return 0;
    const __int128 result = static_cast<__int128>(value) * NanosecondsPerUnit(from) / NanosecondsPerUnit(to);
    if (result > std::numeric_limits<int64_t>::max())
        return std::numeric_limits<int64_t>::max();
    if (result < std::numeric_limits<int64_t>::min())
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(result);
}

void ETimeStamp::Split(int64_t out[kUnitCount], int fromUnit, int toUnit) const
{
    if (!ValidUnit(fromUnit) || !ValidUnit(toUnit) || toUnit > fromUnit)
        return;
    // In 128 bits: at the ends of the 64-bit range a rounded stamp, a floored unit times
    // its size or the nanoseconds of the whole stamp do not fit in 64.
    __int128 ticks = m_ticks;
    // Rounding the whole count first keeps a rounded rest from reaching a full second.
    if (toUnit >= kTick && toUnit < kSecond) {
        const int64_t unitTicks = kTicksPerUnit[toUnit];
        __int128 q = (ticks + unitTicks / 2) / unitTicks;
        if ((ticks + unitTicks / 2) % unitTicks < 0)
            --q;
        ticks = q * unitTicks;
    }
    const int lowest = toUnit > kSecond ? toUnit : kSecond;
    __int128 rest = ticks;
    for (int unit = fromUnit; unit >= lowest; --unit) {
        __int128 q = rest / kTicksPerUnit[unit];
        if (unit == fromUnit && rest % kTicksPerUnit[unit] < 0)
            --q;
        out[unit] = static_cast<int64_t>(q); // below the range's count of days, years...
        rest -= q * kTicksPerUnit[unit];
    }
    if (toUnit == kNanosecond)
        out[toUnit] = Saturated(rest * 100);
    else if (toUnit < kSecond)
        out[toUnit] = Saturated(rest / kTicksPerUnit[toUnit]);
}

bool ETimeStamp::Set(const DateTimeParts& parts, const ETimeZone& zone)
{
    const bool firstInstant = parts.year == 1 && parts.month == 1 && parts.day == 1 && parts.hour == 0 &&
                              parts.minute == 0 && parts.second == 0 && parts.nanoseconds == 0;
    m_ticks = firstInstant ? 1 : 0;
    m_ticks = Wrap(m_ticks, int64_t{DateOf<EDate>(parts).GetDayNumber()} * kTicksPerDay);
    AddUnits(kHour, parts.hour);
    AddUnits(kMinute, parts.minute);
    AddUnits(kSecond, parts.second);
    m_ticks = Wrap(m_ticks, static_cast<int64_t>(parts.nanoseconds / 100));
    if (zone.HasOffset() && m_ticks != 0)
        m_ticks = Wrap(m_ticks, zone.GetOffsetFromLocal(*this));
    return true;
}

void ETimeStamp::GetParts(DateTimeParts& parts, bool date, bool time, const ETimeZone& zone) const
{
    ETimeStamp s(m_ticks);
    if (zone.HasOffset())
        s.m_ticks = Wrap(s.m_ticks, zone.GetOffsetToLocal(*this));
    int64_t split[kUnitCount] = {};
    s.Split(split, kDay, time ? kNanosecond : kHour);
    if (date) {
        EDate day;
        day.SetDayNumber(static_cast<int32_t>(split[kDay]));
        parts.year = day.year;
        parts.month = day.month;
        parts.day = day.day;
    }
    if (time) {
        parts.hour = static_cast<uint16_t>(split[kHour]);
        parts.minute = static_cast<uint16_t>(split[kMinute]);
        parts.second = static_cast<uint16_t>(split[kSecond]);
        parts.nanoseconds = static_cast<uint32_t>(split[kNanosecond]);
    }
}

bool ETimeStamp::SetSecondsSince1970(int64_t n)
{
    m_ticks = Wrap(kUnixTicks, UnitsToTicks(kSecond, n));
    return true;
}

int64_t ETimeStamp::GetSecondsSince1970() const
{
    const ETimeStamp local(Wrap(m_ticks, ETimeZone::Local().GetOffsetToLocal(*this) - kUnixTicks));
    return local.Divide(kSecond);
}

ETimeStamp::ETimeStamp(const bdDate& date, const bdTime& time, const ETimeZone& zone)
{
    Set(date, time, zone);
}

bool ETimeStamp::Set(const bdDate& date, const bdTime& time, const ETimeZone& zone)
{
    return Set(PartsOf(date, time, time.hundredths * 10'000'000u), zone);
}

bdDate ETimeStamp::GetDate(const ETimeZone& zone) const
{
    DateTimeParts parts;
    GetParts(parts, true, false, zone);
    return DateOf<bdDate>(parts);
}

bdTime ETimeStamp::GetTime(const ETimeZone& zone) const
{
    DateTimeParts parts;
    GetParts(parts, false, true, zone);
    return TimeOf<bdTime>(parts);
}

bool ETimeStamp::FillFields(DateTimeFields& fields, const ETimeZone& zone) const
{
    DateTimeParts parts;
    GetParts(parts, true, true, zone);
    TimeOf<ETime>(parts).FillFields(fields);
    DateOf<EDate>(parts).FillFields(fields);
    zone.FillFields(fields, *this);
    // The time's hundredths give way to the exact nanoseconds.
    dtfields::Set(fields, DTF_Fraction, static_cast<int>(parts.nanoseconds));
    return true;
}

bool ETimeStamp::SetFields(const DateTimeFields& fields)
{
    ETimeZone zone(static_cast<const win::TimeZoneInformation*>(nullptr));
    if (dtfields::IsEmpty(fields) || !zone.SetFromFields(fields)) {
        m_ticks = 0;
        return false;
    }
    EDate date;
    date.SetFields(fields);
    ETime time;
    time.SetFields(fields);
    return Set(PartsOf(date, time, static_cast<uint32_t>(dtfields::GetOr(fields, DTF_Fraction, 0))), zone);
}

Chaine ETimeStamp::Format(const EDateTimeFormat& pattern, const ETimeZone& zone) const
{
    if (IsNull())
        return Chaine();
    DateTimeFields fields = pattern.MakeFieldMap();
    FillFields(fields, zone);
    return pattern.Format(fields);
}

bool ETimeStamp::Parse(const Chaine& text)
{
    EDateTimeFormat pattern;
    if (!pattern.Deduce(text)) {
        m_ticks = 0;
        return text.IsEmpty();
    }
    return Parse(text, pattern);
}

bool ETimeStamp::Parse(const Chaine& text, const EDateTimeFormat& pattern)
{
    Chaine rest(text);
    DateTimeFields fields;
    pattern.Parse(rest, fields);
    return SetFields(fields) && rest.IsEmpty();
}
