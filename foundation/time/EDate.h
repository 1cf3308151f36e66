#pragma once
// The date part of time stamps: a calendar date with a signed year, counted in days from
// 1 January of year 1, with day of year, week day and week numbers.
#include <cstdint>

#include "foundation/strings/Chaine.h"
#include "foundation/time/DateTimeFields.h"

class EDateTimeFormat;

class EDate {
public:
    static constexpr int kUnixDayNumber = 719162; // 1970-01-01

    // Named dates: 0 null; 1, 2, 3 today; 4 and 5 the first and last day of this month; 6
    // and 7 of this week; 8 and 9 of this year. Other values give the null date.
    explicit EDate(int named = 0);
    // Moves a stored date the same way: 0 null, 4 to 9 as above; other values leave it.
    bool ApplyNamed(int named);

    bool IsNull() const { return day == 0 && month == 0 && year == 0; }
    // The null date is valid; otherwise years -9999 to 9999 without 0.
    bool IsValid() const;
    bool IsLeapYear() const;
    // 28 to 31; 0 for a month outside 1-12.
    int GetDaysInMonth() const;
    int GetDayOfYear() const;
    // 1 = Monday to 7 = Sunday.
    int GetWeekDay() const;

    // Days since 0001-01-01 (day 0, a Monday); 0 for the null date and for year 0. Earlier
    // years count backwards from day -1, 31 December of year -1.
    int32_t GetDayNumber() const;
    void SetDayNumber(int32_t n);
    // False, the date null, when the day is not one of that year.
    bool SetYearDay(int year, int dayOfYear);

    // Week dates follow the language's first day of week and first week of year.
    bool SetWeekDate(int year, int week, int dayInWeek, int language);
    // The week number in the current language; the day within the week and the year the
    // week belongs to when asked.
    int GetWeek(int* dayInWeek, int* weekYear) const;

    // Writes day, month, year, day of year, week day and the week keys the map holds; a week
    // key also sets the day within the week and the week's year.
    bool FillFields(DateTimeFields& fields) const;
    // From month, day and year; else from week and year; else from day of year and year.
    bool SetFields(const DateTimeFields& fields);

    Chaine Format(const EDateTimeFormat& pattern) const;

    uint8_t day = 0;
    uint8_t month = 0;
    int16_t year = 0;

private:
    bool Assign(int y, int m, int d);
};
static_assert(sizeof(EDate) == 4, "day, month and a 16-bit year");
