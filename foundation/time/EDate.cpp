#include "foundation/time/EDate.h"

#include "foundation/locale/ELanguage.h"
#include "foundation/time/EDateTimeFormat.h"
#include "platform/sys/Clock.h"

namespace {

constexpr int kMonthLength[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kDaysBefore[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr int32_t kDays400 = 146097;

bool IsLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int MonthLength(int month, int year)
{
    if (month < 1 || month > 12)
        return 0;
    return kMonthLength[month] + (month == 2 && IsLeap(year) ? 1 : 0);
}

int YearLength(int year)
{
    return IsLeap(year) ? 366 : 365;
}

// The days of years 1 to n, which are also the days of years -1 to -n.
int64_t DaysOfYears(int64_t n)
{
    return 365 * n + n / 4 - n / 100 + n / 400;
}

int64_t DayNumberOf(int year, int month, int day)
{
    if (year == 0 || month < 1 || month > 12)
        return 0;
    const int dayOfYear = day + kDaysBefore[month] + (month >= 3 && IsLeap(year) ? 1 : 0);
    if (year > 0)
        return DaysOfYears(year - 1) + dayOfYear - 1;
    return dayOfYear - 1 - DaysOfYears(-static_cast<int64_t>(year));
}

// Years and the remaining day of a non-negative count from the start of year 1.
void SplitDays(int64_t n, int64_t& years, int64_t& rest)
{
    const int64_t q400 = n / kDays400;
    int64_t r = n % kDays400;
    int64_t q100 = r / 36524;
    if (q100 > 3)
        q100 = 3;
    r -= 36524 * q100;
    const int64_t q4 = r / 1461;
    r %= 1461;
    int64_t q1 = r / 365;
    if (q1 > 3)
        q1 = 3;
    r -= 365 * q1;
    years = 400 * q400 + 100 * q100 + 4 * q4 + q1;
    rest = r;
}

int WeekdayIndex(int64_t dayNumber)
{
    const int index = static_cast<int>(dayNumber % 7);
    return index < 0 ? index + 7 : index;
}

// First day of week 1 of a year, as a day number.
int64_t FirstWeekStart(int year, const ELanguage& language)
{
    int anchorDay = 1;
    switch (language.GetFirstWeekOfYear()) {
    case 1: anchorDay = 7; break; // the first full week
    case 2: anchorDay = 4; break; // the first week of four days or more
    default: break;
    }
    const int64_t anchor = DayNumberOf(year, 1, anchorDay);
    return anchor - WeekdayIndex(anchor) + language.GetFirstDayOfWeek();
}

} // namespace

EDate::EDate(int named)
{
    if (named < 1 || named > 9)
        return;
    const sys::SystemTime now = sys::GetLocalTime();
    year = static_cast<int16_t>(now.wYear);
    month = static_cast<uint8_t>(now.wMonth);
    day = static_cast<uint8_t>(now.wDay);
    ApplyNamed(named);
}

bool EDate::ApplyNamed(int named)
{
    if (named == 0) {
        *this = EDate();
        return true;
    }
    if (IsNull())
        return true;
    switch (named) {
    case 4: day = 1; break;
    case 5: day = static_cast<uint8_t>(GetDaysInMonth()); break;
    case 6:
    case 7: {
        const int64_t n = GetDayNumber();
        const int64_t start =
            n - WeekdayIndex(n) + ELanguage().GetFirstDayOfWeek();
        SetDayNumber(static_cast<int32_t>(named == 6 ? start : start + 6));
        break;
    }
    case 8: day = 1; month = 1; break;
    case 9: day = 31; month = 12; break;
    default: break;
    }
    return true;
}

bool EDate::IsValid() const
{
    if (IsNull())
        return true;
    return year != 0 && year >= -9999 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= GetDaysInMonth();
}

bool EDate::IsLeapYear() const
{
    return IsLeap(year);
}

int EDate::GetDaysInMonth() const
{
    return MonthLength(month, year);
}

int EDate::GetDayOfYear() const
{
    if (month < 1 || month > 12)
        return 0;
    return day + kDaysBefore[month] + (month >= 3 && IsLeap(year) ? 1 : 0);
}

int EDate::GetWeekDay() const
{
    return WeekdayIndex(GetDayNumber()) + 1;
}

int32_t EDate::GetDayNumber() const
{
    return static_cast<int32_t>(DayNumberOf(year, month, day));
}

void EDate::SetDayNumber(int32_t n)
{
    int64_t years = 0, rest = 0;
    if (n >= 0) {
        SplitDays(n, years, rest);
        SetYearDay(static_cast<int>(years + 1), static_cast<int>(rest + 1));
        return;
    }
    // Backwards from 31 December of year -1, whose years have the lengths of 1, 2, ...
    SplitDays(-static_cast<int64_t>(n) - 1, years, rest);
    const int y = -static_cast<int>(years + 1);
    SetYearDay(y, YearLength(y) - static_cast<int>(rest));
}

bool EDate::SetYearDay(int y, int dayOfYear)
{
    if (y < INT16_MIN || y > INT16_MAX || dayOfYear < 1 || dayOfYear > YearLength(y)) {
        *this = EDate();
        return false;
    }
    int m = 1;
    while (dayOfYear > MonthLength(m, y)) {
        dayOfYear -= MonthLength(m, y);
        ++m;
    }
    return Assign(y, m, dayOfYear);
}

bool EDate::SetWeekDate(int y, int week, int dayInWeek, int language)
{
    const ELanguage lang(static_cast<uint32_t>(language));
    const int64_t n = FirstWeekStart(y, lang) + 7 * (static_cast<int64_t>(week) - 1) +
                      (static_cast<int64_t>(dayInWeek) - 1);
    if (n < INT32_MIN || n > INT32_MAX) {
        *this = EDate();
        return false;
    }
    SetDayNumber(static_cast<int32_t>(n));
    return IsValid();
}

int EDate::GetWeek(int* dayInWeek, int* weekYear) const
{
    const ELanguage lang;
    const int64_t n = GetDayNumber();
    int y = year;
    int64_t start = FirstWeekStart(y, lang);
    if (n < start) {
        --y;
        start = FirstWeekStart(y, lang);
    }
    const int64_t offset = n - start;
    if (dayInWeek)
        *dayInWeek = static_cast<int>(offset % 7) + 1;
    if (weekYear)
        *weekYear = y;
    return static_cast<int>(offset / 7) + 1;
}

bool EDate::FillFields(DateTimeFields& fields) const
{
    DateTimeValues values;
    values.Set(DTF_Day, day);
    values.Set(DTF_Month, month);
    values.Set(DTF_Year, year);
    values.Set(DTF_DayOfYear, GetDayOfYear());
    values.Set(DTF_WeekDay, GetWeekDay());
    dtfields::Update(fields, values);
    // The week needs the language's week rules: only when asked.
    if (dtfields::Has(fields, DTF_Week)) {
        int dayInWeek = 0, weekYear = 0;
        dtfields::Update(fields, DTF_Week, GetWeek(&dayInWeek, &weekYear));
        dtfields::Set(fields, DTF_DayInWeek, dayInWeek);
        dtfields::Set(fields, DTF_Year, weekYear);
    }
    return true;
}

bool EDate::SetFields(const DateTimeFields& fields)
{
    const DateTimeValues v = dtfields::Gather(fields);
    const bool hasYear = v.Has(DTF_Year);
    const int y = v.GetOr(DTF_Year, 0);
    if (v.Has(DTF_Month)) {
        if (hasYear && v.Has(DTF_Day))
            return Assign(y, v.Get(DTF_Month), v.Get(DTF_Day));
    } else if (v.Has(DTF_Week)) {
        if (hasYear)
            return SetWeekDate(y, v.Get(DTF_Week), v.GetOr(DTF_DayInWeek, 1),
                               v.GetOr(DTF_Language, -1));
    } else if (v.Has(DTF_DayOfYear)) {
        if (hasYear)
            return SetYearDay(y, v.Get(DTF_DayOfYear));
    }
    *this = EDate();
    return false;
}

Chaine EDate::Format(const EDateTimeFormat& pattern) const
{
    if (IsNull())
        return Chaine();
    DateTimeFields fields = pattern.MakeFieldMap();
    FillFields(fields);
    return pattern.Format(fields);
}

bool EDate::Assign(int y, int m, int d)
{
    year = static_cast<int16_t>(y);
    month = static_cast<uint8_t>(m);
    day = static_cast<uint8_t>(d);
    // A value that did not fit its field would otherwise pass as another, valid, date.
    return year == y && month == m && day == d && IsValid();
}
