#pragma once
// The system's instant in time: a signed count of 100 ns ticks since 0001-01-01 00:00:00
// universal time, turned into calendar parts and back through a time zone.
#include <cstdint>

#include "foundation/strings/Chaine.h"
#include "foundation/time/DateTimeFields.h"

class bdDate;
class bdTime;
class EDateTimeFormat;
class ETimeZone;

// The calendar parts through which stamps are built and split.
struct DateTimeParts {
    int16_t year = 0;
    uint16_t month = 0;
    uint16_t day = 0;
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint32_t nanoseconds = 0;
};

class ETimeStamp {
public:
    // The units of the tick count.
    enum Unit : int {
        kNanosecond = 0,
        kTick = 1,
        kMillisecond = 2,
        kHundredth = 3,
        kSecond = 4,
        kMinute = 5,
        kHour = 6,
        kDay = 7,
        kYear365 = 8,
        kDays36524 = 9,
    };
    static constexpr int kUnitCount = 10;
    // Ticks per unit; -k for a unit that is 1/k of a tick (the nanosecond gives -100).
    static int64_t TicksPerUnit(int unit);

    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 864'000'000'000;
    // 1970-01-01 00:00:00 universal time.
    static constexpr int64_t kUnixTicks = 719'162 * kTicksPerDay;

    ETimeStamp() = default;
    explicit ETimeStamp(int64_t ticks) : m_ticks(ticks) {}
    ETimeStamp(const bdDate& date, const bdTime& time, const ETimeZone& zone);

    int64_t GetTicks() const { return m_ticks; }
    void SetTicks(int64_t ticks) { m_ticks = ticks; }
    bool IsNull() const { return m_ticks == 0; }

    // The stamp becomes n units; nanoseconds are divided by 100, truncating. The tick count
    // wraps around as a 64-bit integer.
    void SetUnits(int unit, int32_t n);
    void AddUnits(int unit, int32_t n);
    // Ticks = x units, truncated toward zero; held within the 64-bit range.
    void FromDouble(int unit, double x);
    // The stamp in whole units: rounded to two decimals, then to the nearest whole unit.
    int64_t Divide(int unit) const;
    // A count of one unit in another, truncated toward zero.
    static int64_t ConvertUnits(int64_t value, int from, int to);
    // out[unit] for each unit from fromUnit down to toUnit: days, hours, minutes and seconds
    // cut by division; below the second only toUnit itself, the rest of the second rounded
    // to the nearest toUnit (nanoseconds exact). The stamp is rounded first, so a rounded
    // rest never reaches a whole second. Days are floored: the rest is never negative.
    void Split(int64_t out[kUnitCount], int fromUnit, int toUnit) const;

    // The parts are wall-clock time of the zone; the stamp is universal time.
    bool Set(const bdDate& date, const bdTime& time, const ETimeZone& zone);
    bool Set(const DateTimeParts& parts, const ETimeZone& zone);
    void GetParts(DateTimeParts& parts, bool date, bool time, const ETimeZone& zone) const;
    bdDate GetDate(const ETimeZone& zone) const;
    bdTime GetTime(const ETimeZone& zone) const;

    // The Unix reference plus n seconds.
    bool SetSecondsSince1970(int64_t n);
    // Seconds from 1970 to the local wall-clock reading of the stamp (not the inverse of
    // SetSecondsSince1970, which counts universal time).
    int64_t GetSecondsSince1970() const;

    bool FillFields(DateTimeFields& fields, const ETimeZone& zone) const;
    bool SetFields(const DateTimeFields& fields);
    Chaine Format(const EDateTimeFormat& pattern, const ETimeZone& zone) const;
    // Reads with a pattern deduced from the text; an empty text gives the null stamp and
    // success.
    bool Parse(const Chaine& text);
    // Success only when the pattern read the whole text.
    bool Parse(const Chaine& text, const EDateTimeFormat& pattern);

    int Compare(const ETimeStamp& other) const { return (m_ticks > other.m_ticks) - (m_ticks < other.m_ticks); }
    friend bool operator==(const ETimeStamp& a, const ETimeStamp& b) { return a.m_ticks == b.m_ticks; }
    friend auto operator<=>(const ETimeStamp& a, const ETimeStamp& b) { return a.m_ticks <=> b.m_ticks; }

private:
    int64_t m_ticks = 0;
};
