#include <gtest/gtest.h>

#include <ctime>

#include "platform/sys/Clock.h"

namespace {

sys::SystemTime Local(int y, int mo, int d, int h, int mi)
{
    sys::SystemTime t;
    t.wYear = static_cast<uint16_t>(y);
    t.wMonth = static_cast<uint16_t>(mo);
    t.wDay = static_cast<uint16_t>(d);
    t.wHour = static_cast<uint16_t>(h);
    t.wMinute = static_cast<uint16_t>(mi);
    return t;
}

} // namespace

TEST(Clock, FixedLocalAndUniversalReadings)
{
    const sys::ScopedFixedClock clock(Local(2018, 1, 1, 0, 30), 60);
    const sys::SystemTime local = sys::GetLocalTime();
    EXPECT_EQ(local.wYear, 2018);
    EXPECT_EQ(local.wHour, 0);
    EXPECT_EQ(local.wMinute, 30);
    EXPECT_EQ(local.wDayOfWeek, 1) << "1 January 2018 was a Monday";
    const sys::SystemTime utc = sys::GetSystemTime();
    EXPECT_EQ(utc.wYear, 2017) << "an hour east of universal time, before the new year there";
    EXPECT_EQ(utc.wMonth, 12);
    EXPECT_EQ(utc.wDay, 31);
    EXPECT_EQ(utc.wHour, 23);
    EXPECT_EQ(utc.wDayOfWeek, 0);
}

TEST(Clock, ResetFollowsTheSystemClockAgain)
{
    {
        const sys::ScopedFixedClock clock(Local(1999, 12, 31, 23, 59));
        EXPECT_EQ(sys::GetLocalTime().wYear, 1999);
    }
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    const sys::SystemTime utc = sys::GetSystemTime();
    EXPECT_NEAR(utc.wYear, tm.tm_year + 1900, 1);
    EXPECT_GE(utc.wMonth, 1);
    EXPECT_LE(utc.wMonth, 12);
}

TEST(Clock, TheSystemClockReadsLocalTimeInTheMachineZone)
{
    // The test programs run an hour east of universal time (two in summer).
    for (int attempt = 0; attempt < 5; ++attempt) {
        const sys::SystemTime before = sys::GetSystemTime();
        const sys::SystemTime local = sys::GetLocalTime();
        const sys::SystemTime after = sys::GetSystemTime();
        if (before.wMinute != after.wMinute || before.wHour != after.wHour)
            continue; // a minute ended between the readings
        const int difference = ((local.wHour * 60 + local.wMinute) - (after.wHour * 60 + after.wMinute) + 1440) % 1440;
        EXPECT_TRUE(difference == 60 || difference == 120) << difference << " minutes";
        return;
    }
    FAIL() << "no two readings within one minute";
}
