#pragma once
// The engine's wall clock: every "today" and "now" reads it. Normally it follows the system
// clock; tests fix it to a chosen local time so that named dates and times are predictable.
#include <cstdint>

namespace sys {

// A calendar reading with the field order and sizes of the Windows SYSTEMTIME record.
struct SystemTime {
    uint16_t wYear = 0;
    uint16_t wMonth = 0;
    uint16_t wDayOfWeek = 0; // 0 = Sunday
    uint16_t wDay = 0;
    uint16_t wHour = 0;
    uint16_t wMinute = 0;
    uint16_t wSecond = 0;
    uint16_t wMilliseconds = 0;
};
static_assert(sizeof(SystemTime) == 16, "the layout of the Windows record");

// The local wall-clock time.
SystemTime GetLocalTime();
// Universal time.
SystemTime GetSystemTime();

// Fixes the clock at a local time; universal time is that reading minus the offset (minutes
// east of universal time). The week day is derived from the date. The clock stays fixed
// until ResetClock.
void SetFixedClock(const SystemTime& local, int32_t utcOffsetMinutes = 0);
void ResetClock();

// Fixes the clock for one scope (tests).
class ScopedFixedClock {
public:
    explicit ScopedFixedClock(const SystemTime& local, int32_t utcOffsetMinutes = 0)
    {
        SetFixedClock(local, utcOffsetMinutes);
    }
    ~ScopedFixedClock() { ResetClock(); }
    ScopedFixedClock(const ScopedFixedClock&) = delete;
    ScopedFixedClock& operator=(const ScopedFixedClock&) = delete;
};

} // namespace sys
