#pragma once
// The engine's clocks. The wall clock gives every "today" and "now"; tests fix it to a chosen
// local time. The steady clock measures delays and time-outs; tests switch it to manual mode
// and advance it by hand, which wakes the waits whose deadline has passed, so no test sleeps.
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

// Milliseconds of the steady clock (never goes back; origin unspecified).
uint64_t GetTickCount64();
// Its low 32 bits, as Windows' GetTickCount gives them.
uint32_t GetTickCount();

// Manual mode: the steady clock stands still until AdvanceSteadyClock moves it; it starts at
// the reading of the moment it was switched on. Leaving manual mode follows the real clock
// again and wakes every wait so that it measures its deadline anew.
void SetManualSteadyClock(bool manual);
bool IsManualSteadyClock();
void AdvanceSteadyClock(uint64_t milliseconds);

class ScopedManualSteadyClock {
public:
    ScopedManualSteadyClock() { SetManualSteadyClock(true); }
    ~ScopedManualSteadyClock() { SetManualSteadyClock(false); }
    ScopedManualSteadyClock(const ScopedManualSteadyClock&) = delete;
    ScopedManualSteadyClock& operator=(const ScopedManualSteadyClock&) = delete;
};

} // namespace sys
