#include "foundation/time/bdDate.h"

#include "foundation/time/EDateTimeFormat.h"
#include "platform/sys/Clock.h"

namespace {

constexpr uint8_t kCommonYear[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr uint8_t kLeapYear[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsLeap(uint16_t year)
{
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

int MonthLength(int month, uint16_t year)
{
    if (month < 1 || month > 12)
        return 0;
    return IsLeap(year) ? kLeapYear[month] : kCommonYear[month];
}

} // namespace

bdDate::bdDate()
{
    SetToday();
}

void bdDate::SetToday()
{
    const sys::SystemTime now = sys::GetLocalTime();
    day = static_cast<uint8_t>(now.wDay);
    month = static_cast<uint8_t>(now.wMonth);
    year = now.wYear;
}

bool bdDate::IsLeapYear() const
{
    return IsLeap(year);
}

bool bdDate::IsValid() const
{
    return month >= 1 && month <= 12 && day >= 1 && year != 0 && day <= GetDaysInMonth();
}

int bdDate::GetDaysInMonth() const
{
    return MonthLength(month, year);
}

int bdDate::GetWeekDay() const
{
    return static_cast<int>(GetJulianDay() % 7) + 1;
}

uint32_t bdDate::GetJulianDay() const
{
    if (IsNull())
        return 0;
    // Years start in March, so the leap day ends the counted year.
    const int64_t a = month <= 2 ? 1 : 0;
    const int64_t y = year - a;
    const int64_t m = a ? month + 9 : month - 3;
    const int64_t c = y / 100;
    const int64_t ya = y - 100 * c;
    return static_cast<uint32_t>((146097 * c) / 4 + (1461 * ya) / 4 + (153 * m + 2) / 5 + day +
                                 1721119);
}

void bdDate::SetJulianDay(uint32_t n)
{
    if (n == 0) {
        day = month = 0;
        year = 0;
        return;
    }
    int64_t j = 4 * static_cast<int64_t>(n) - 6884477;
    const int64_t y = j / 146097;
    int64_t d = (j - 146097 * y) / 4;
    j = (4 * d + 3) / 1461;
    d = 4 * d + 3 - 1461 * j;
    d = (d + 4) / 4;
    int64_t m = (5 * d - 3) / 153;
    d = 5 * d - 3 - 153 * m;
    d = (d + 5) / 5;
    int64_t fullYear = 100 * y + j;
    if (m < 10) {
        m += 3;
    } else {
        m -= 9;
        ++fullYear;
    }
    day = static_cast<uint8_t>(d);
    month = static_cast<uint8_t>(m);
    year = static_cast<uint16_t>(fullYear);
}

void bdDate::Add(int days, int months, int years)
{
    // Without a month there is no month length to clamp to or to step through.
    if (month < 1 || month > 12)
        return;
    uint16_t y = static_cast<uint16_t>(year + years);

    // Stepping one month at a time with the year wrapping on 16 bits is the same as one
    // division over the month count.
    int64_t index = static_cast<int64_t>(month - 1) + months;
    int64_t yearStep = index / 12;
    index %= 12;
    if (index < 0) {
        index += 12;
        --yearStep;
    }
    y = static_cast<uint16_t>(y + static_cast<uint16_t>(yearStep & 0xFFFF));
    int m = static_cast<int>(index) + 1;

    int64_t d = day;
    if (d > MonthLength(m, y))
        d = MonthLength(m, y);

    if (days != 0) {
        d += days;
        while (d < 1) {
            if (--m < 1) {
                m = 12;
                --y;
            }
            d += MonthLength(m, y);
        }
        while (d > MonthLength(m, y)) {
            d -= MonthLength(m, y);
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
    }
    day = static_cast<uint8_t>(d);
    month = static_cast<uint8_t>(m);
    year = y;
}

void bdDate::SubtractDays(int n)
{
    // -INT_MIN does not fit: take the count in two steps.
    if (n == INT32_MIN) {
        Add(INT32_MAX, 0, 0);
        Add(1, 0, 0);
        return;
    }
    Add(-n, 0, 0);
}

DateTimeValues bdDate::Values() const
{
    DateTimeValues values;
    values.Set(DTF_Day, day);
    values.Set(DTF_Month, month);
    values.Set(DTF_Year, year);
    values.Set(DTF_WeekDay, GetWeekDay());
    return values;
}

bool bdDate::FillFields(DateTimeFields& fields) const
{
    dtfields::Update(fields, Values());
    return true;
}

bool bdDate::SetFields(const DateTimeFields& fields)
{
    return SetValues(dtfields::Gather(fields));
}

bool bdDate::SetValues(const DateTimeValues& values)
{
    if (!values.Has(DTF_Month) || !values.Has(DTF_Year) || !values.Has(DTF_Day)) {
        day = month = 0;
        year = 0;
        return false;
    }
    const int d = values.Get(DTF_Day), m = values.Get(DTF_Month), y = values.Get(DTF_Year);
    day = static_cast<uint8_t>(d);
    month = static_cast<uint8_t>(m);
    year = static_cast<uint16_t>(y);
    // A value that did not fit its byte would otherwise pass as another, valid, date.
    return d == day && m == month && IsValid();
}

Chaine bdDate::Format(const EDateTimeFormat& pattern) const
{
    if (IsNull())
        return Chaine();
    // The pattern's fields, those a date does not know left at 0.
    DateTimeValues values = pattern.MakeFieldValues();
    values.Fill(Values());
    return pattern.Format(values);
}

Chaine bdDate::Format(int preset) const
{
    return Format(EDateTimeFormat::NumericDate(preset));
}

bool bdDate::Parse(const Chaine& text, int preset)
{
    EDateTimeFormat pattern;
    if (preset == -1) {
        if (!pattern.Deduce(text)) {
            day = month = 0;
            year = 0;
            return text.IsEmpty();
        }
    } else if (preset == 0) {
        return false;
    } else {
        pattern = EDateTimeFormat::NumericDate(preset);
    }
    Chaine rest(text);
    DateTimeValues values;
    pattern.Parse(rest, values);
    return SetValues(values);
}
