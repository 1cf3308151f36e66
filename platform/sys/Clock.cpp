#include "platform/sys/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>

#include "platform/sys/Waitable.h"

namespace sys {

namespace {

struct FixedClock {
    std::mutex lock;
    bool fixed = false;
    int64_t localMs = 0; // milliseconds since 1970-01-01 as read on the local wall clock
    int32_t offsetMinutes = 0;
};

FixedClock& Fixed()
{
    static FixedClock state;
    return state;
}

// Days since 1970-01-01 of a Gregorian date, and back.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, int64_t& m, int64_t& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = yoe + era * 400 + (m <= 2);
}

int64_t ToMilliseconds(const SystemTime& t)
{
    return DaysFromCivil(t.wYear, t.wMonth, t.wDay) * 86'400'000LL + t.wHour * 3'600'000LL +
           t.wMinute * 60'000LL + t.wSecond * 1'000LL + t.wMilliseconds;
}

SystemTime FromMilliseconds(int64_t ms)
{
    int64_t days = ms / 86'400'000LL;
    int64_t rest = ms % 86'400'000LL;
    if (rest < 0) {
        rest += 86'400'000LL;
        --days;
    }
    int64_t y = 0, m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    SystemTime t;
    t.wYear = static_cast<uint16_t>(y);
    t.wMonth = static_cast<uint16_t>(m);
    t.wDay = static_cast<uint16_t>(d);
    // 1970-01-01 was a Thursday.
    t.wDayOfWeek = static_cast<uint16_t>(((days + 4) % 7 + 7) % 7);
    t.wHour = static_cast<uint16_t>(rest / 3'600'000);
    t.wMinute = static_cast<uint16_t>(rest / 60'000 % 60);
    t.wSecond = static_cast<uint16_t>(rest / 1'000 % 60);
    t.wMilliseconds = static_cast<uint16_t>(rest % 1'000);
    return t;
}

SystemTime FromTm(const std::tm& tm, long nanoseconds)
{
    SystemTime t;
    t.wYear = static_cast<uint16_t>(tm.tm_year + 1900);
    t.wMonth = static_cast<uint16_t>(tm.tm_mon + 1);
    t.wDayOfWeek = static_cast<uint16_t>(tm.tm_wday);
    t.wDay = static_cast<uint16_t>(tm.tm_mday);
    t.wHour = static_cast<uint16_t>(tm.tm_hour);
    t.wMinute = static_cast<uint16_t>(tm.tm_min);
    // A leap second reads as the last second of its minute.
    t.wSecond = static_cast<uint16_t>(tm.tm_sec > 59 ? 59 : tm.tm_sec);
    t.wMilliseconds = static_cast<uint16_t>(nanoseconds / 1'000'000);
    return t;
}

bool ReadFixed(bool local, SystemTime& out)
{
    FixedClock& state = Fixed();
    std::lock_guard<std::mutex> hold(state.lock);
    if (!state.fixed)
        return false;
    out = FromMilliseconds(local ? state.localMs
                                 : state.localMs - state.offsetMinutes * 60'000LL);
    return true;
}

SystemTime Read(bool local)
{
    SystemTime t;
    if (ReadFixed(local, t))
        return t;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm tm{};
    if (local)
        localtime_r(&now.tv_sec, &tm);
    else
        gmtime_r(&now.tv_sec, &tm);
    return FromTm(tm, now.tv_nsec);
}

} // namespace

SystemTime GetLocalTime()
{
    return Read(true);
}

SystemTime GetSystemTime()
{
    return Read(false);
}

void SetFixedClock(const SystemTime& local, int32_t utcOffsetMinutes)
{
    FixedClock& state = Fixed();
    std::lock_guard<std::mutex> hold(state.lock);
    state.fixed = true;
    state.localMs = ToMilliseconds(local);
    state.offsetMinutes = utcOffsetMinutes;
}

namespace {

std::atomic<bool> g_manualSteady{false};
std::atomic<uint64_t> g_manualNow{0};

uint64_t RealTicks()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

uint64_t GetTickCount64()
{
    return g_manualSteady.load(std::memory_order_acquire) ? g_manualNow.load(std::memory_order_acquire)
                                                          : RealTicks();
}

uint32_t GetTickCount()
{
    return static_cast<uint32_t>(GetTickCount64());
}

void SetManualSteadyClock(bool manual)
{
    if (manual) {
        g_manualNow.store(RealTicks(), std::memory_order_release);
        g_manualSteady.store(true, std::memory_order_release);
    } else {
        g_manualSteady.store(false, std::memory_order_release);
    }
    WakeAllWaiters();
}

bool IsManualSteadyClock()
{
    return g_manualSteady.load(std::memory_order_acquire);
}

void AdvanceSteadyClock(uint64_t milliseconds)
{
    g_manualNow.fetch_add(milliseconds, std::memory_order_acq_rel);
    WakeAllWaiters();
}

void ResetClock()
{
    FixedClock& state = Fixed();
    std::lock_guard<std::mutex> hold(state.lock);
    state.fixed = false;
}

} // namespace sys
