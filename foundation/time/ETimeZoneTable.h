#pragma once
// The built-in table of named time zones with their biases and daylight-saving rules, as
// the zones, the date and time patterns and the pattern deduction read them.
#include <cstdint>

#include "foundation/strings/Chaine.h"
#include "platform/sys/Clock.h"

struct ETimeZoneRow {
    int32_t code;
    const char* name;
    // Minutes; universal time = local standard time + bias (+ daylight bias in summer).
    int32_t bias;
    int32_t standardBias;
    int32_t daylightBias;
    // Local times at which standard and daylight time begin, in the recurring form: month,
    // week day (0 = Sunday), occurrence 1 to 5 (5 the last one), hour. Month 0: no rules.
    sys::SystemTime standardDate;
    sys::SystemTime daylightDate;
};

class ETimeZoneTable {
public:
    static const ETimeZoneRow* Rows();
    static int RowCount();
    // The first row with that code; null when none.
    static const ETimeZoneRow* FindCode(int code);
    // The name of that code's row; empty when none.
    static Chaine NameOfCode(int code);
    // The first row, in table order, whose name begins the text (case counts): its name is
    // removed from the text and its code returned. 0, the text unchanged, when none.
    static int FindNameCode(Chaine& text);
    // As above on a bare text: the code, and the length of the name in nameLength.
    static int MatchNameAt(const char* text, int& nameLength);
};
