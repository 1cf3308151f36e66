#include "platform/sys/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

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
    static FixedClock clock;
    return clock;
}

int64_t ToMilliseconds(const SystemTime& t)
{
    using namespace std::chrono;
    const sys_days day{year{t.wYear} / month{t.wMonth} / day{t.wDay}};
    return day.time_since_epoch().count() * 86'400'000LL + t.wHour * 3'600'000LL +
           t.wMinute * 60'000LL + t.wSecond * 1'000LL + t.wMilliseconds;
}

SystemTime FromMilliseconds(int64_t ms)
{
    using namespace std::chrono;
    int64_t days = ms / 86'400'000LL;
    int64_t rest = ms % 86'400'000LL;
    if (rest < 0) {
        rest += 86'400'000LL;
        --days;
    }
    const sys_days day{std::chrono::days{days}};
    const year_month_day ymd{day};
    SystemTime t;
    t.wYear = static_cast<uint16_t>(static_cast<int>(ymd.year()));
    t.wMonth = static_cast<uint16_t>(static_cast<unsigned>(ymd.month()));
    t.wDay = static_cast<uint16_t>(static_cast<unsigned>(ymd.day()));
    t.wDayOfWeek = static_cast<uint16_t>(weekday{day}.c_encoding());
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
    FixedClock& clock = Fixed();
    std::lock_guard<std::mutex> hold(clock.lock);
    if (!clock.fixed)
        return false;
    out = FromMilliseconds(local ? clock.localMs
                                 : clock.localMs - clock.offsetMinutes * 60'000LL);
    return true;
}

} // namespace

SystemTime GetLocalTime()
{
    SystemTime t;
    if (ReadFixed(true, t))
        return t;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm tm{};
    localtime_r(&now.tv_sec, &tm);
    return FromTm(tm, now.tv_nsec);
}

SystemTime GetSystemTime()
{
    SystemTime t;
    if (ReadFixed(false, t))
        return t;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm tm{};
    gmtime_r(&now.tv_sec, &tm);
    return FromTm(tm, now.tv_nsec);
}

void SetFixedClock(const SystemTime& local, int32_t utcOffsetMinutes)
{
    FixedClock& clock = Fixed();
    std::lock_guard<std::mutex> hold(clock.lock);
    clock.fixed = true;
    clock.localMs = ToMilliseconds(local);
    clock.offsetMinutes = utcOffsetMinutes;
}

void ResetClock()
{
    FixedClock& clock = Fixed();
    std::lock_guard<std::mutex> hold(clock.lock);
    clock.fixed = false;
}

} // namespace sys
