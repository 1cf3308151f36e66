#pragma once
// The plain calendar date {day, month, year} of date fields. The data dictionary library
// publishes its date limits in this very type, so the four-byte layout is binding.
#include <cstddef>
#include <cstdint>

#include "foundation/strings/Chaine.h"
#include "foundation/time/DateTimeFields.h"

class EDateTimeFormat;

class bdDate {
public:
    // Today's local date.
    bdDate();
    void SetToday();

    bool IsNull() const { return day == 0 && month == 0 && year == 0; }
    bool IsLeapYear() const;
    bool IsValid() const;
    // 28 to 31; 0 for a month outside 1-12.
    int GetDaysInMonth() const;
    // 1 = Monday to 7 = Sunday.
    int GetWeekDay() const;

    // 0 for the null date.
    uint32_t GetJulianDay() const;
    // 0 gives the null date.
    void SetJulianDay(uint32_t n);

    // Month by month and day by day on the three fields; the day is clamped to the
    // resulting month. A date without a real month (the null date) is left as it is.
    void Add(int days, int months, int years);
    void AddDays(int n) { Add(n, 0, 0); }
    void SubtractDays(int n);

    // Writes day, month, year and week day into the keys the map already holds.
    bool FillFields(DateTimeFields& fields) const;
    // Day, month and year are required; the result is the validity of the stored date.
    bool SetFields(const DateTimeFields& fields);

    Chaine Format(const EDateTimeFormat& pattern) const;
    // With the numeric date pattern of a preset (1 to 10).
    Chaine Format(int preset) const;
    // Preset -1 reads with a pattern guessed from the text; 0 reads nothing.
    bool Parse(const Chaine& text, int preset);

    uint8_t day;
    uint8_t month;
    uint16_t year;

private:
    DateTimeValues Values() const;
    bool SetValues(const DateTimeValues& values);
};
static_assert(sizeof(bdDate) == 4, "the date limits of the dictionary library use this layout");
static_assert(offsetof(bdDate, day) == 0 && offsetof(bdDate, month) == 1 &&
                  offsetof(bdDate, year) == 2,
              "day, month, year in this order");
