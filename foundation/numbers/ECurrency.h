#pragma once
// A money amount: a signed 64-bit integer holding the amount times 10,000. Plain value;
// products and quotients are computed exactly in integers.
#include <cstdint>

#include "foundation/strings/Chaine.h"

class EDecimal64;

class ECurrency {
public:
    ECurrency() = default;
    ECurrency(int n);
    // |v| of 1e14 and above gives 0; the scaled value rounds up only above one half.
    ECurrency(const double& value);
    // Drops the three decimals the currency does not keep (toward zero).
    ECurrency(const EDecimal64& value);

    static ECurrency FromRaw(int64_t raw);
    int64_t GetRaw() const { return m_raw; }
    static ECurrency MaxValue();
    static ECurrency MinValue();

    // An amount beyond the seven-decimal range gives 0.
    EDecimal64 ToDecimal64() const;
    double ToDouble() const;

    ECurrency& FromText(const char* text);
    // Four decimals, at most 32 characters, '.' as separator.
    Chaine ToText() const;
    // decimals < 0 drops trailing zeros; length 0 means no width limit.
    Chaine Format(int decimals, int length, char separator) const;

    // Rounds half up to `precision` decimals (at most 4); an overflow gives 0.
    ECurrency& Multiply(const ECurrency& other, int precision);
    ECurrency& operator*=(const ECurrency& other) { return Multiply(other, 4); }
    // Rounds to the nearest unit, an exact half dropped; a zero divisor or an overflow gives 0.
    ECurrency& operator/=(const ECurrency& other);

private:
    int64_t m_raw = 0;
};
