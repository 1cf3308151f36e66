#pragma once
// Exact decimal digits of a double, rounded half away from zero: the digit routines behind
// number text. They read the binary value itself, so no runtime printf and no locale is
// involved, and ties (0.125 to two decimals, 2.5 to none) always round away from zero.
#include <cstdint>

namespace numbers {

// No double has more than 1074 decimals; requests beyond this are cut to it.
constexpr int kMaxDecimals = 1100;
constexpr int kMaxDigits = 309 + kMaxDecimals + 2;

struct Digits {
    char text[kMaxDigits + 1]; // zero-terminated
    int count;
    int decimalPoint; // position of the decimal point in text, may be negative or past the end
};

// |v| rounded to `decimals` (0 or more) decimals: its digits without leading zeros and
// the position of the decimal point in them. A value that rounds to 0 has no digits and
// the point at -decimals; an exact zero has `decimals` zeros and the point at 0.
void FixedDigits(double v, int decimals, Digits& out);

// The first `count` (1 to 17) significant digits of |v|, rounded, and the position of the
// decimal point; zero gives `count` zeros and the point at 0.
void SignificantDigits(double v, int count, Digits& out);

// The decimal text of an unsigned value; returns the number of characters written
// (at most 20, no terminator).
int UnsignedToText(uint64_t value, char* out);

} // namespace numbers
