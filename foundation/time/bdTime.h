#pragma once
// The time of day of time fields and of the time part of date-time stamps. The data
// dictionary library publishes its time limits in this type: four bytes in this order.
#include <cstddef>
#include <cstdint>

#include "foundation/strings/Chaine.h"
#include "foundation/time/DateTimeFields.h"

class EDateTimeFormat;

class bdTime {
public:
    // Midnight, which is also the empty time.
    bdTime() = default;

    // Hours, minutes, seconds and hundredths separated by ':'. A text that does not read
    // as a time of day leaves midnight.
    bdTime& FromText(const char* text);

    // With the preset time pattern (1 "hh:mm", 2 "hhmm", 3 "hh:mm:ss", 4 "hhmmss").
    Chaine Format(int preset) const;
    Chaine Format(const EDateTimeFormat& pattern) const;

    void GetFields(DateTimeFields& fields) const;
    // False, the time unchanged, when the fields give no time of day (hour 0-23).
    bool SetFields(const DateTimeFields& fields);

    // Preset -1 reads a lone hour or a pattern guessed from the text.
    bool Parse(const Chaine& text, int preset);
    bool Parse(const Chaine& text, const EDateTimeFormat& pattern);

    // Today's local date at this time, counted in seconds from 1970-01-01 on the local
    // wall clock (not universal time).
    int64_t GetSecondsSince1970() const;

    uint8_t hundredths = 0;
    uint8_t second = 0;
    uint8_t minute = 0;
    uint8_t hour = 0;

private:
    bool SetValues(const DateTimeValues& values);
};
static_assert(sizeof(bdTime) == 4, "the time limits of the dictionary library use this layout");
static_assert(offsetof(bdTime, hundredths) == 0 && offsetof(bdTime, second) == 1 &&
                  offsetof(bdTime, minute) == 2 && offsetof(bdTime, hour) == 3,
              "hundredths, second, minute, hour in this order");
