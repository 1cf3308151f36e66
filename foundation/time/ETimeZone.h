#pragma once
// A time zone: the offsets between universal time stamps and the wall-clock time of the
// machine's zone, of a row of the zone table, of a fixed offset, or of universal time,
// with daylight-saving transitions worked out per calendar year.
#include <cstdint>

#include "foundation/collections/EAssociative.h"
#include "foundation/strings/Chaine.h"
#include "foundation/time/DateTimeFields.h"
#include "foundation/time/ETimeStamp.h"
#include "platform/sys/Clock.h"
#include "platform/sys/CriticalSection.h"

namespace win {
struct TimeZoneInformation;
}

class ETimeZone {
public:
    static constexpr int kLocalCode = 1;
    // Records kept per zone; later years are computed on every call.
    static constexpr unsigned kMaxCachedYears = 50;

    // The transitions of one calendar year, as wall-clock readings of the zone.
    struct CacheYear {
        ETimeStamp start; // 1 January 00:00
        // Set when daylight time begins first in the year (northern style).
        bool daylightFirst = false;
        // Universal readings (standard time) are in [t1, t3) the daylight span when
        // daylightFirst, else the standard span; wall-clock readings the same in [t2, t4).
        ETimeStamp t1, t2, t3, t4;
        ETimeStamp end; // 31 December 00:00, the key of the record
    };

    // The machine's zone: code 1, name "Local".
    ETimeZone();
    // From Windows data; null gives the universal zone.
    explicit ETimeZone(const win::TimeZoneInformation* info);
    // A row of the zone table; any other code gives the universal zone with code 0.
    explicit ETimeZone(int code);
    // Copies start with an empty year cache.
    ETimeZone(const ETimeZone& other);
    ETimeZone& operator=(const ETimeZone& other);

    // Code 0, no name; the year cache is emptied.
    void SetFromTZI(const win::TimeZoneInformation& info);
    // The first table row with that code; false, nothing changed, when there is none.
    bool SetCode(int code);
    // Code 0, that name and bias (ticks; universal = local + bias), no daylight rules.
    void SetFixedOffset(const Chaine& name, int64_t biasTicks);

    // The first table row whose name begins the text (case counts): the name is removed
    // and the code returned; 0, text unchanged, when none.
    static int FindNameCode(Chaine& text);
    // The code when the whole text is a table name, else 0.
    static int CodeOfName(const Chaine& text);

    // Ticks to add to a universal stamp to read this zone's wall clock.
    int64_t GetOffsetToLocal(const ETimeStamp& universal) const;
    // Ticks to add to a wall-clock reading to get universal time. The hour skipped in
    // spring reads as standard time, the hour repeated in autumn as daylight time.
    int64_t GetOffsetFromLocal(const ETimeStamp& local) const;

    // From the offset field (a fixed offset), else the zone field (a table row), else the
    // local zone. False for a zone code not in the table.
    bool SetFromFields(const DateTimeFields& fields);
    // The zone code and the offset at the stamp in minutes, for the keys the map holds.
    void FillFields(DateTimeFields& fields, const ETimeStamp& stamp) const;

    // The process-wide local and universal zones.
    static const ETimeZone& Local();
    static const ETimeZone& Utc();

    int GetCode() const { return m_code; }
    const Chaine& GetName() const { return m_name; }
    int64_t GetBias() const { return m_bias; }
    int64_t GetStandardBias() const { return m_standardBias; }
    int64_t GetDaylightBias() const { return m_daylightBias; }
    const sys::SystemTime& GetStandardDate() const { return m_standardDate; }
    const sys::SystemTime& GetDaylightDate() const { return m_daylightDate; }
    bool HasDaylightRules() const;
    // A bias or a daylight bias: conversions through the zone change the reading.
    bool HasOffset() const { return m_bias != 0 || m_daylightBias != 0; }
    // The record of the year of a wall-clock reading (from the cache or computed).
    CacheYear GetYearRecord(const ETimeStamp& local) const;
    unsigned GetCachedYearCount() const;

private:
    void CopyRules(const ETimeZone& other);
    void SetUniversal();
    void ClearCache();
    CacheYear ComputeYear(int year) const;
    int64_t RuleMoment(const sys::SystemTime& rule, int year) const;

    int32_t m_code = 0;
    Chaine m_name;
    int64_t m_bias = 0;
    int64_t m_standardBias = 0;
    int64_t m_daylightBias = 0;
    sys::SystemTime m_standardDate{};
    sys::SystemTime m_daylightDate{};

    // Conversions from several threads share a zone (the process-wide ones above all), so
    // the cache is read and written under its own lock.
    mutable sys::CriticalSection m_cacheLock;
    mutable FSortedMap<ETimeStamp, CacheYear> m_cache;
};
