#include "platform/gdi/MulDiv.h"

#include <limits>

namespace gdi {

int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0)
        return -1;
    const int64_t product = int64_t{a} * b;
    const bool negative = (product < 0) != (c < 0);
    const uint64_t n = product < 0 ? uint64_t(0) - static_cast<uint64_t>(product) : static_cast<uint64_t>(product);
    const uint64_t d = c < 0 ? uint64_t(0) - static_cast<uint64_t>(int64_t{c}) : static_cast<uint64_t>(c);
    const uint64_t q = (n + d / 2) / d;
    const uint64_t limit = negative ? uint64_t{1} << 31 : uint64_t{std::numeric_limits<int32_t>::max()};
    if (q > limit)
        return -1;
    return negative ? static_cast<int32_t>(-static_cast<int64_t>(q)) : static_cast<int32_t>(q);
}

} // namespace gdi
