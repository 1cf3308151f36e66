#pragma once
// Temporary day counting until the calendar date type lands.
#include <cstdint>

namespace caldays {

inline bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

inline int MonthLength(int m, int64_t y)
{
    static constexpr int k[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return k[m] + (m == 2 && IsLeap(y) ? 1 : 0);
}

inline int64_t DayNumber(int64_t y, int m, int d)
{
    static constexpr int before[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    if (y < 1)
        return 0;
    const int64_t n = y - 1;
    return 365 * n + n / 4 - n / 100 + n / 400 + d + before[m] + (m >= 3 && IsLeap(y) ? 1 : 0) - 1;
}

inline void FromDayNumber(int64_t n, int64_t& y, int& m, int& d)
{
    const int64_t q400 = n / 146097;
    int64_t r = n % 146097;
    int64_t q100 = r / 36524;
    if (q100 > 3) q100 = 3;
    r -= 36524 * q100;
    const int64_t q4 = r / 1461;
    r %= 1461;
    int64_t q1 = r / 365;
    if (q1 > 3) q1 = 3;
    r -= 365 * q1;
    y = 400 * q400 + 100 * q100 + 4 * q4 + q1 + 1;
    m = 1;
    while (r >= MonthLength(m, y)) {
        r -= MonthLength(m, y);
        ++m;
    }
    d = static_cast<int>(r) + 1;
}

} // namespace caldays
