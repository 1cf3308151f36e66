#include "foundation/time/ETime.h"

#include "foundation/time/TimeFields.h"
#include "platform/sys/Clock.h"

ETime::ETime(int named)
{
    if (named == 1) {
        const sys::SystemTime now = sys::GetLocalTime();
        hour = static_cast<uint8_t>(now.wHour);
        minute = static_cast<uint8_t>(now.wMinute);
        second = static_cast<uint8_t>(now.wSecond);
        hundredths = static_cast<uint8_t>(now.wMilliseconds / 10);
    } else if (named >= 3 && named <= 9 && named % 2 == 1) {
        hour = 23;
        minute = 59;
        second = 59;
        hundredths = 99;
    }
}

bool ETime::FillFields(DateTimeFields& fields) const
{
    dtfields::Update(fields, timefields::Values({hour, minute, second, hundredths}));
    return true;
}

bool ETime::SetFields(const DateTimeFields& fields)
{
    timefields::Clock clock;
    if (!timefields::Read(dtfields::Gather(fields), true, clock))
        return false;
    timefields::Store(clock, *this);
    return true;
}
