#include "dico/DicoLimits.h"

#include <cstdint>

namespace {

bdDate MakeDate(uint8_t day, uint8_t month, uint16_t year)
{
    bdDate d;
    d.day = day;
    d.month = month;
    d.year = year;
    return d;
}

bdTime MakeTime(uint8_t hour, uint8_t minute, uint8_t second, uint8_t hundredths)
{
    bdTime t;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    t.hundredths = hundredths;
    return t;
}

} // namespace

const bdDate DICO_MIN_DATE = MakeDate(0, 0, 0);
const bdDate DICO_MAX_DATE = MakeDate(31, 12, 9999);
const bdTime DICO_MIN_TIME = MakeTime(0, 0, 0, 0);
const bdTime DICO_MAX_TIME = MakeTime(23, 59, 59, 99);
const EDecimal32 DICO_MIN_DECIMAL32 = EDecimal32::FromRaw(-2000000000);
const EDecimal32 DICO_MAX_DECIMAL32 = EDecimal32::FromRaw(2000000000);
// Symmetric: the most negative 64-bit value has no positive counterpart.
const EDecimal64 DICO_MIN_DECIMAL64 = EDecimal64::FromRaw(-INT64_MAX);
const EDecimal64 DICO_MAX_DECIMAL64 = EDecimal64::FromRaw(INT64_MAX);
