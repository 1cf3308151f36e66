#include "fields/values/ErBufferDateTime.h"

#include "fields/values/ErResultTypes.h"
#include "fields/values/ErTextValue.h"
#include "foundation/locale/ELoc.h"
#include "foundation/time/EDateTimeFormat.h"
#include "foundation/time/ETimeZone.h"
#include "dico/DicoLimits.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Year, then month, then day: the order of the stored bytes read as one number.
uint32_t CalendarKey(const bdDate& date)
{
    return (uint32_t{date.year} << 16) | (uint32_t{date.month} << 8) | date.day;
}

int64_t SecondsOf(const bdTime& time) { return time.hour * 3600 + time.minute * 60 + time.second; }

// Hours, minutes, seconds, then hundredths.
uint64_t ClockKey(const bdTime& time) { return static_cast<uint64_t>(SecondsOf(time)) * 100 + time.hundredths; }

bdTime TimeOfSeconds(int64_t seconds, uint8_t hundredths)
{
    const int64_t s = (seconds % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
    bdTime time;
    time.hour = static_cast<uint8_t>(s / 3600);
    time.minute = static_cast<uint8_t>(s / 60 % 60);
    time.second = static_cast<uint8_t>(s % 60);
    time.hundredths = hundredths;
    return time;
}

ETimeStamp LocalMidnight(const bdDate& date) { return ETimeStamp(date, bdTime(), ETimeZone::Local()); }

} // namespace

// ---- Date ----

void ErBufferDate::Assign(const ErBuffer& other) { Store(other.GetDate()); }
void ErBufferDate::SetDate(const bdDate& date) { Store(date); }
void ErBufferDate::SetChaine(const Chaine& text) { Store(ervalue::ReadDate(text)); }

void ErBufferDate::SetInt64(int64_t value)
{
    bdDate date;
    date.SetJulianDay(static_cast<uint32_t>(value));
    Store(date);
}

void ErBufferDate::SetMax() { Store(DICO_MAX_DATE); }
void ErBufferDate::SetMin() { Store(DICO_MIN_DATE); }

bdDate ErBufferDate::GetDate() const { return Load(); }
double ErBufferDate::GetDouble() const { return static_cast<double>(GetInt64()); }
Chaine ErBufferDate::GetChaine() const { return ervalue::DateText(Load()); }
int64_t ErBufferDate::GetInt64() const { return Load().GetJulianDay(); }

bool ErBufferDate::IsEqual(const ErBuffer& other) const { return CalendarKey(Load()) == CalendarKey(other.GetDate()); }

bool ErBufferDate::IsLessOrEqual(const ErBuffer& other) const
{
    return CalendarKey(Load()) <= CalendarKey(other.GetDate());
}

bool ErBufferDate::IsGreaterOrEqual(const ErBuffer& other) const
{
    return CalendarKey(Load()) >= CalendarKey(other.GetDate());
}

void ErBufferDate::Add(const ErBuffer& other)
{
    bdDate date = Load();
    date.AddDays(static_cast<int32_t>(other.GetInt64()));
    Store(date);
}

void ErBufferDate::Subtract(const ErBuffer& other)
{
    bdDate date = Load();
    date.SubtractDays(static_cast<int32_t>(other.GetInt64()));
    Store(date);
}

bool ErBufferDate::IsEmpty() const { return Load().IsNull(); }

int16_t ErBufferDate::GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const
{
    return erresult::Date(op, other.GetType(), size);
}

// ---- Time ----

void ErBufferTime::Assign(const ErBuffer& other) { Store(other.GetTime()); }
void ErBufferTime::SetTime(const bdTime& time) { Store(time); }
void ErBufferTime::SetTimeStamp(const ETimeStamp& stamp) { Store(stamp.GetTime(ETimeZone::Local())); }
void ErBufferTime::SetChaine(const Chaine& text) { Store(ervalue::ReadTime(text)); }
void ErBufferTime::SetInt64(int64_t value) { Store(TimeOfSeconds(value, 0)); }
void ErBufferTime::SetMax() { Store(DICO_MAX_TIME); }
void ErBufferTime::SetMin() { Store(DICO_MIN_TIME); }

bdTime ErBufferTime::GetTime() const { return Load(); }
double ErBufferTime::GetDouble() const { return static_cast<double>(GetInt64()); }
Chaine ErBufferTime::GetChaine() const { return ervalue::TimeText(Load()); }
int64_t ErBufferTime::GetInt64() const { return SecondsOf(Load()); }

bool ErBufferTime::IsEqual(const ErBuffer& other) const { return SecondsOf(Load()) == SecondsOf(other.GetTime()); }
bool ErBufferTime::IsLessOrEqual(const ErBuffer& other) const { return ClockKey(Load()) <= ClockKey(other.GetTime()); }

bool ErBufferTime::IsGreaterOrEqual(const ErBuffer& other) const
{
    return ClockKey(Load()) >= ClockKey(other.GetTime());
}

// Round the clock in whole seconds, so that a count of either sign carries and borrows
// across midnight; hundredths beyond a second carry into it first.
void ErBufferTime::AddSeconds(int64_t seconds)
{
    const bdTime time = Load();
    Store(TimeOfSeconds(SecondsOf(time) + time.hundredths / 100 + seconds, time.hundredths % 100));
}

void ErBufferTime::Add(const ErBuffer& other) { AddSeconds(static_cast<int32_t>(other.GetInt64())); }
void ErBufferTime::Subtract(const ErBuffer& other) { AddSeconds(-int64_t{static_cast<int32_t>(other.GetInt64())}); }

bool ErBufferTime::IsEmpty() const { return ClockKey(Load()) == 0; }

int16_t ErBufferTime::GetResultType(int16_t op, const ErBuffer&, int32_t* size) const
{
    return erresult::Time(op, size);
}

// ---- Time stamp ----

void ErBufferTimeStamp::Assign(const ErBuffer& other)
{
    switch (other.GetType()) {
    case ErType::Date: Store(LocalMidnight(other.GetDate())); break;
    case ErType::Time: {
        bdDate noDate;
        noDate.SetJulianDay(0);
        Store(ETimeStamp(noDate, other.GetTime(), ETimeZone::Local()));
        break;
    }
    default: Store(other.GetTimeStamp()); break;
    }
}

void ErBufferTimeStamp::SetTimeStamp(const ETimeStamp& stamp) { Store(stamp); }
void ErBufferTimeStamp::SetDate(const bdDate& date) { Store(LocalMidnight(date)); }

void ErBufferTimeStamp::SetChaine(const Chaine& text)
{
    ETimeStamp stamp;
    if (!stamp.Parse(text, ELoc::GetLanguage().GetShortDateTimePattern()) && !stamp.Parse(text))
        stamp = ETimeStamp();
    Store(stamp);
}

void ErBufferTimeStamp::SetInt64(int64_t value)
{
    ETimeStamp stamp;
    stamp.SetSecondsSince1970(value);
    Store(stamp);
}

void ErBufferTimeStamp::SetMax() { Store(LocalMidnight(DICO_MAX_DATE)); }
void ErBufferTimeStamp::SetMin() { Store(ETimeStamp()); }

bdDate ErBufferTimeStamp::GetDate() const { return Load().GetDate(ETimeZone::Local()); }
ETimeStamp ErBufferTimeStamp::GetTimeStamp() const { return Load(); }
bdTime ErBufferTimeStamp::GetTime() const { return Load().GetTime(ETimeZone::Local()); }
double ErBufferTimeStamp::GetDouble() const { return static_cast<double>(GetInt64()); }

Chaine ErBufferTimeStamp::GetChaine() const
{
    return Load().Format(ELoc::GetLanguage().GetShortDateTimePattern(), ETimeZone::Local());
}

int64_t ErBufferTimeStamp::GetInt64() const { return Load().GetSecondsSince1970(); }

bool ErBufferTimeStamp::IsEqual(const ErBuffer& other) const
{
    return CalendarKey(GetDate()) == CalendarKey(other.GetDate());
}

bool ErBufferTimeStamp::IsLessOrEqual(const ErBuffer& other) const
{
    return CalendarKey(GetDate()) <= CalendarKey(other.GetDate());
}

bool ErBufferTimeStamp::IsGreaterOrEqual(const ErBuffer& other) const
{
    return CalendarKey(GetDate()) >= CalendarKey(other.GetDate());
}

bool ErBufferTimeStamp::IsEmpty() const { return Load().IsNull(); }

int16_t ErBufferTimeStamp::GetResultType(int16_t, const ErBuffer&, int32_t* size) const { return erresult::None(size); }
