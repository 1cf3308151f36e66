#include "foundation/time/TimeFields.h"

namespace timefields {

DateTimeValues Values(const Clock& clock)
{
    DateTimeValues values;
    values.Set(DTF_Hour, clock.hour);
    values.Set(DTF_Hour12, clock.hour % 12);
    values.Set(DTF_Minute, clock.minute);
    values.Set(DTF_Second, clock.second);
    values.Set(DTF_Fraction, clock.hundredths * 10'000'000);
    values.Set(DTF_AmPm, clock.hour > 11 ? 1 : 0);
    return values;
}

bool Read(const DateTimeValues& values, bool allowEndOfDay, Clock& clock)
{
    int hour = 0;
    if (values.Has(DTF_Hour)) {
        hour = values.Get(DTF_Hour);
    } else if (values.Has(DTF_Hour12)) {
        const int hour12 = values.Get(DTF_Hour12);
        if (hour12 < 0 || hour12 > 12)
            return false;
        hour = hour12;
        // Parsing numbers the designators 1 and 2: "12 AM" is midnight, "12 PM" noon.
        if (values.Has(DTF_AmPm))
            hour = hour12 % 12 + (values.Get(DTF_AmPm) == 2 ? 12 : 0);
    }
    const int minute = values.GetOr(DTF_Minute, 0);
    const int second = values.GetOr(DTF_Second, 0);
    const int fraction = values.GetOr(DTF_Fraction, 0);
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
