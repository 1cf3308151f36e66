#pragma once
// Conversions between the value types that C++ leaves undefined out of range: doubles to
// integers and to single precision. Each gives a defined result for every input.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ervalue {

// Toward zero; a NaN gives 0 and values beyond the range give its nearest end.
inline int64_t TruncateToInt64(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 9223372036854775808.0)
        return std::numeric_limits<int64_t>::max();
    if (v < -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

// Toward zero over the whole unsigned range; negative values wrap as their signed form does.
inline uint64_t TruncateToUInt64(double v)
{
    if (v >= 9223372036854775808.0)
        return v >= 18446744073709551616.0 ? std::numeric_limits<uint64_t>::max()
                                           : static_cast<uint64_t>(v);
    return static_cast<uint64_t>(TruncateToInt64(v));
}

// Rounded to single precision as IEEE arithmetic does: too large a magnitude becomes an
// infinity, one within half a unit of the largest single becomes that single.
inline float ToSingle(double v)
{
    if (std::isfinite(v) && std::fabs(v) > FLT_MAX) {
        constexpr double kOverflow = FLT_MAX + 0x1p103; // half a unit above the largest single
        const float limit = std::fabs(v) >= kOverflow ? std::numeric_limits<float>::infinity() : FLT_MAX;
        return v < 0 ? -limit : limit;
    }
    return static_cast<float>(v);
}

} // namespace ervalue
