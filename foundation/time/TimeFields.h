#pragma once
// The time-of-day keys of field maps, shared by the two time-of-day types.
#include <cstdint>

#include "foundation/time/DateTimeFields.h"

namespace timefields {

struct Clock {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
};

// Hour, 12-hour hour, minute, second, fraction and the afternoon flag of a time.
DateTimeValues Values(const Clock& clock);

// The time the values give: the hour from its own key, else from the 12-hour key and the
// designator (the first keeps the hour modulo 12, the second adds 12). False when that is
// no time of day; with allowEndOfDay, exactly 24:00:00.00 is one.
bool Read(const DateTimeValues& values, bool allowEndOfDay, Clock& clock);

// Into either time-of-day type.
template <class Time>
void Store(const Clock& clock, Time& time)
{
    time.hour = static_cast<uint8_t>(clock.hour);
    time.minute = static_cast<uint8_t>(clock.minute);
    time.second = static_cast<uint8_t>(clock.second);
    time.hundredths = static_cast<uint8_t>(clock.hundredths);
}

} // namespace timefields
