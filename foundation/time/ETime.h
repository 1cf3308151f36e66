#pragma once
// The time part of time stamps: a time of day with the byte layout of bdTime, which also
// knows the end of the day, 24:00:00.00.
#include <cstdint>

#include "foundation/time/DateTimeFields.h"

class ETime {
public:
    // Named times: 1 now; 0, 2, 4, 6, 8 the start of a day (00:00:00.00); 3, 5, 7, 9 its
    // end (23:59:59.99). Other values give 00:00:00.00.
    explicit ETime(int named = 0);

    bool FillFields(DateTimeFields& fields) const;
    // False, the time unchanged, unless the fields give 0:00 to 23:59:59.99 or exactly
    // 24:00:00.00.
    bool SetFields(const DateTimeFields& fields);

    uint8_t hundredths = 0;
    uint8_t second = 0;
    uint8_t minute = 0;
    uint8_t hour = 0;
};
static_assert(sizeof(ETime) == 4, "the layout of bdTime");
