#pragma once
// The value limits the dictionary publishes for date, time and decimal fields. The least
// date and time are the all-zero values, so that an emptied value is also the least one.
#include "foundation/numbers/EDecimal.h"
#include "foundation/time/bdDate.h"
#include "foundation/time/bdTime.h"

extern const bdDate DICO_MIN_DATE;          // the null date
extern const bdDate DICO_MAX_DATE;          // 31.12.9999
extern const bdTime DICO_MIN_TIME;          // 00:00:00.00
extern const bdTime DICO_MAX_TIME;          // 23:59:59.99
extern const EDecimal32 DICO_MIN_DECIMAL32; // -2,000,000.000
extern const EDecimal32 DICO_MAX_DECIMAL32; // 2,000,000.000
extern const EDecimal64 DICO_MIN_DECIMAL64; // -922,337,203,685.4775807
extern const EDecimal64 DICO_MAX_DECIMAL64; // 922,337,203,685.4775807
