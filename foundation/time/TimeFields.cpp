#include "foundation/time/TimeFields.h"

namespace timefields {

void Fill(DateTimeFields& fields, const Clock& clock)
{
    dtfields::Update(fields, DTF_Hour, clock.hour);
    dtfields::Update(fields, DTF_Hour12, clock.hour % 12);
    dtfields::Update(fields, DTF_Minute, clock.minute);
    dtfields::Update(fields, DTF_Second, clock.second);
    dtfields::Update(fields, DTF_Fraction, clock.hundredths * 10'000'000);
    dtfields::Update(fields, DTF_AmPm, clock.hour > 11 ? 1 : 0);
}

bool Read(const DateTimeFields& fields, bool allowEndOfDay, Clock& clock)
{
    int hour = 0;
    if (!dtfields::Get(fields, DTF_Hour, hour)) {
        int hour12 = 0;
        if (dtfields::Get(fields, DTF_Hour12, hour12)) {
            int designator = 0;
            if (hour12 < 0 || hour12 > 12)
                return false;
            hour = hour12;
            // Parsing numbers the designators 1 and 2: "12 AM" is midnight, "12 PM" noon.
            if (dtfields::Get(fields, DTF_AmPm, designator))
                hour = hour12 % 12 + (designator == 2 ? 12 : 0);
        }
    }
    const int minute = dtfields::GetOr(fields, DTF_Minute, 0);
    const int second = dtfields::GetOr(fields, DTF_Second, 0);
    const int fraction = dtfields::GetOr(fields, DTF_Fraction, 0);
    if (fraction < 0)
        return false;
    const int hundredths = fraction / 10'000'000;
    const bool inDay = hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 &&
                       second <= 59 && hundredths <= 99;
    const bool endOfDay =
        allowEndOfDay && hour == 24 && minute == 0 && second == 0 && hundredths == 0;
    if (!inDay && !endOfDay)
        return false;
    clock = Clock{hour, minute, second, hundredths};
    return true;
}

} // namespace timefields
