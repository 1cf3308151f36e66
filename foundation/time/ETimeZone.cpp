#include "foundation/time/ETimeZone.h"

#include <cstring>
#include <limits>
#include <mutex>

#include "foundation/process/EInitInfos.h"
#include "foundation/time/EDate.h"
#include "foundation/time/ETimeZoneTable.h"
#include "platform/win/TimeZoneInformation.h"

namespace {

constexpr int64_t kTicksPerMinute = 60 * ETimeStamp::kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;

int64_t MinutesToTicks(int64_t minutes)
{
    return minutes * kTicksPerMinute;
}

// Floor division, so that instants before year 1 still find their day.
int64_t DayOf(int64_t ticks)
{
    int64_t day = ticks / ETimeStamp::kTicksPerDay;
    if (ticks % ETimeStamp::kTicksPerDay < 0)
        --day;
    return day;
}

EDate DateOf(int year, int month, int day)
{
    EDate date;
    date.year = static_cast<int16_t>(year);
    date.month = static_cast<uint8_t>(month);
    date.day = static_cast<uint8_t>(day);
    return date;
}

int64_t DayNumberOf(int year, int month, int day)
{
    return DateOf(year, month, day).GetDayNumber();
}

// The calendar year of a reading taken as universal time.
int YearOf(int64_t ticks)
{
    EDate date;
    date.SetDayNumber(static_cast<int32_t>(DayOf(ticks)));
    return date.year;
}

// Daylight rules are worked out for readings this far inside the 64-bit range, so that the
// year's bounds and its transitions moved by biases (zones with rules have biases of 32-bit
// minutes) fit; readings beyond keep standard time.
constexpr int64_t kLargestBias = (int64_t{1} << 31) * 60 * ETimeStamp::kTicksPerSecond;
constexpr int64_t kRuleMargin = 2 * 366 * ETimeStamp::kTicksPerDay + 2 * kLargestBias;
constexpr int64_t kRuleMax = std::numeric_limits<int64_t>::max() - kRuleMargin;

bool WithinRules(int64_t ticks) { return -kRuleMax <= ticks && ticks <= kRuleMax; }

// 0 = Sunday; day 0 (0001-01-01) is a Monday.
int SundayWeekday(int64_t dayNumber)
{
    const int w = static_cast<int>((dayNumber + 1) % 7);
    return w < 0 ? w + 7 : w;
}

} // namespace

ETimeZone::ETimeZone()
{
    SetFromTZI(win::GetTimeZoneInformation());
    m_code = kLocalCode;
    m_name = "Local";
}

ETimeZone::ETimeZone(const win::TimeZoneInformation* info)
{
    if (info)
        SetFromTZI(*info);
}

ETimeZone::ETimeZone(int code)
{
    SetCode(code);
}

ETimeZone::ETimeZone(const ETimeZone& other)
{
    CopyRules(other);
}

ETimeZone& ETimeZone::operator=(const ETimeZone& other)
{
    if (this != &other) {
        CopyRules(other);
        ClearCache();
    }
    return *this;
}

void ETimeZone::CopyRules(const ETimeZone& other)
{
    m_code = other.m_code;
    m_name = other.m_name;
    m_bias = other.m_bias;
    m_standardBias = other.m_standardBias;
    m_daylightBias = other.m_daylightBias;
    m_standardDate = other.m_standardDate;
    m_daylightDate = other.m_daylightDate;
}

void ETimeZone::SetUniversal()
{
    m_code = 0;
    m_name.Empty();
    m_bias = m_standardBias = m_daylightBias = 0;
    m_standardDate = m_daylightDate = sys::SystemTime{};
    ClearCache();
}

void ETimeZone::ClearCache()
{
    sys::SingleLock lock(m_cacheLock);
    m_cache.Free();
}

void ETimeZone::SetFromTZI(const win::TimeZoneInformation& info)
{
    m_bias = MinutesToTicks(info.Bias);
    m_standardBias = MinutesToTicks(info.StandardBias);
    m_daylightBias = MinutesToTicks(info.DaylightBias);
    m_standardDate = info.StandardDate;
    m_daylightDate = info.DaylightDate;
    m_code = 0;
    m_name.Empty();
    ClearCache();
}

bool ETimeZone::SetCode(int code)
{
    const ETimeZoneRow* row = ETimeZoneTable::FindCode(code);
    if (!row)
        return false;
    m_code = row->code;
    m_name = row->name;
    m_bias = MinutesToTicks(row->bias);
    m_standardBias = MinutesToTicks(row->standardBias);
    m_daylightBias = MinutesToTicks(row->daylightBias);
    m_standardDate = row->standardDate;
    m_daylightDate = row->daylightDate;
    ClearCache();
    return true;
}

void ETimeZone::SetFixedOffset(const Chaine& name, int64_t biasTicks)
{
    SetUniversal();
    m_name = name;
    m_bias = biasTicks;
}

int ETimeZone::FindNameCode(Chaine& text)
{
    return ETimeZoneTable::FindNameCode(text);
}

int ETimeZone::CodeOfName(const Chaine& text)
{
    int length = 0;
    const int code = ETimeZoneTable::MatchNameAt(text, length);
    return code != 0 && length == text.GetLength() ? code : 0;
}

bool ETimeZone::HasDaylightRules() const
{
    // A month outside the calendar would be no rule at all.
    return m_standardDate.wMonth >= 1 && m_standardDate.wMonth <= 12 && m_daylightDate.wMonth >= 1 &&
           m_daylightDate.wMonth <= 12;
}

int64_t ETimeZone::RuleMoment(const sys::SystemTime& rule, int year) const
{
    const int month = rule.wMonth;
    const int weekday = rule.wDayOfWeek % 7;
    int64_t day;
    if (rule.wDay >= 5) {
        const int64_t last = DayNumberOf(year, month, DateOf(year, month, 1).GetDaysInMonth());
        day = last - (SundayWeekday(last) - weekday + 7) % 7;
    } else {
        const int occurrence = rule.wDay < 1 ? 1 : rule.wDay;
        const int64_t first = DayNumberOf(year, month, 1);
        day = first + (weekday - SundayWeekday(first) + 7) % 7 + 7 * (occurrence - 1);
    }
    return day * ETimeStamp::kTicksPerDay + rule.wHour * kTicksPerHour + rule.wMinute * kTicksPerMinute +
           rule.wSecond * ETimeStamp::kTicksPerSecond + rule.wMilliseconds * int64_t{10'000};
}

ETimeZone::CacheYear ETimeZone::ComputeYear(int year) const
{
    CacheYear record;
    record.start = ETimeStamp(DayNumberOf(year, 1, 1) * ETimeStamp::kTicksPerDay);
    record.end = ETimeStamp(DayNumberOf(year, 12, 31) * ETimeStamp::kTicksPerDay);
    // Daylight time begins at its rule read on the standard clock and ends at the standard
    // rule read on the daylight clock. Both spans are half-open, and the southern order
    // (standard time first in the year) mirrors the northern one.
    const int64_t d = m_daylightBias;
    const int64_t daylightStart = RuleMoment(m_daylightDate, year);
    const int64_t standardStart = RuleMoment(m_standardDate, year);
    record.daylightFirst = m_standardDate.wMonth > m_daylightDate.wMonth;
    if (record.daylightFirst) {
        record.t1 = ETimeStamp(daylightStart);
        record.t2 = ETimeStamp(daylightStart - d);
        record.t3 = ETimeStamp(standardStart + d);
        record.t4 = ETimeStamp(standardStart);
    } else {
        record.t1 = ETimeStamp(standardStart + d);
        record.t2 = ETimeStamp(standardStart);
        record.t3 = ETimeStamp(daylightStart);
        record.t4 = ETimeStamp(daylightStart - d);
    }
    return record;
}

ETimeZone::CacheYear ETimeZone::GetYearRecord(const ETimeStamp& local) const
{
    sys::SingleLock lock(m_cacheLock);
    const int i = m_cache.Find(local, kFindNextGreater);
    if (i >= 0) {
        const CacheYear& record = m_cache.GetAt(static_cast<unsigned>(i)).value;
        if (record.start <= local && local <= record.end)
            return record;
    }
    const CacheYear record = ComputeYear(YearOf(local.GetTicks()));
    if (m_cache.Size() < kMaxCachedYears)
        m_cache[static_cast<unsigned>(m_cache.Find(record.end, kFindOrAdd))].value = record;
    return record;
}

unsigned ETimeZone::GetCachedYearCount() const
{
    sys::SingleLock lock(m_cacheLock);
    return m_cache.Size();
}

int64_t ETimeZone::GetOffsetToLocal(const ETimeStamp& universal) const
{
    const int64_t offset = -m_bias;
    if (!HasDaylightRules() || !WithinRules(universal.GetTicks()))
        return offset;
    const ETimeStamp standard(universal.GetTicks() - m_bias);
    const CacheYear record = GetYearRecord(standard);
    const bool inside = record.t1 <= standard && standard < record.t3;
    return inside == record.daylightFirst ? offset - m_daylightBias : offset;
}

int64_t ETimeZone::GetOffsetFromLocal(const ETimeStamp& local) const
{
    if (!HasDaylightRules() || !WithinRules(local.GetTicks()))
        return m_bias;
    const CacheYear record = GetYearRecord(local);
    const bool inside = record.t2 <= local && local < record.t4;
    return inside == record.daylightFirst ? m_bias + m_daylightBias : m_bias;
}

bool ETimeZone::SetFromFields(const DateTimeFields& fields)
{
    int value = 0;
    if (dtfields::Get(fields, DTF_ZoneOffset, value)) {
        SetFixedOffset(Chaine(), -MinutesToTicks(value));
        return true;
    }
    if (!dtfields::Get(fields, DTF_TimeZone, value)) {
        // The machine's settings are read once, by the process-wide local zone.
        *this = Local();
        return true;
    }
    return SetCode(value);
}

void ETimeZone::FillFields(DateTimeFields& fields, const ETimeStamp& stamp) const
{
    dtfields::Update(fields, DTF_TimeZone, m_code);
    if (dtfields::Has(fields, DTF_ZoneOffset)) {
        const int64_t offset = GetOffsetToLocal(stamp);
        const int64_t half = offset < 0 ? -kTicksPerMinute / 2 : kTicksPerMinute / 2;
        dtfields::Update(fields, DTF_ZoneOffset, static_cast<int>((offset + half) / kTicksPerMinute));
    }
}

namespace {

template <class Make>
const ETimeZone& ProcessZone(std::once_flag& once, ETimeZone*& zone, int line, Make make)
{
    std::call_once(once, [&] {
        zone = make();
        EInitInfos(EInitInfos::DeleteAtLevel4<ETimeZone>, zone, "ETimeZone", "", line).Register();
    });
    return *zone;
}

std::once_flag g_localOnce, g_utcOnce;
ETimeZone* g_local = nullptr;
ETimeZone* g_utc = nullptr;

} // namespace

const ETimeZone& ETimeZone::Local()
{
    return ProcessZone(g_localOnce, g_local, 361, [] { return new ETimeZone(); });
}

const ETimeZone& ETimeZone::Utc()
{
    return ProcessZone(g_utcOnce, g_utc, 356, [] { return new ETimeZone(static_cast<const win::TimeZoneInformation*>(nullptr)); });
}
