#pragma once
// The time-of-day keys of a field map, shared by the two time-of-day types.
#include <cstdint>

#include "foundation/time/DateTimeFields.h"

namespace timefields {

struct Clock {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
};

// Writes hour, 12-hour hour, minute, second, fraction and the afternoon flag into the keys
// the map already holds.
void Fill(DateTimeFields& fields, const Clock& clock);

// Reads the time from the keys: the hour from its own key, else from the 12-hour key and
// the designator (the first keeps the hour modulo 12, the second adds 12). False when the
// result is no time of day; with allowEndOfDay, exactly 24:00:00.00 is one.
bool Read(const DateTimeFields& fields, bool allowEndOfDay, Clock& clock);

} // namespace timefields
