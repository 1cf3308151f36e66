#pragma once
// a × b ÷ c in 64 bits, rounded as Windows rounds it.
#include <cstdint>

namespace gdi {

// The quotient rounded to the nearest integer, halves away from zero; -1 when c is 0 or the
// result does not fit in 32 bits.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

} // namespace gdi
