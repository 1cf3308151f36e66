#include "foundation/numbers/DecimalDigits.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace numbers {

namespace {

using u128 = unsigned __int128;

constexpr uint64_t kPow10[20] = {1ull,
                                 10ull,
                                 100ull,
                                 1000ull,
                                 10000ull,
                                 100000ull,
                                 1000000ull,
                                 10000000ull,
                                 100000000ull,
                                 1000000000ull,
                                 10000000000ull,
                                 100000000000ull,
                                 1000000000000ull,
                                 10000000000000ull,
                                 100000000000000ull,
                                 1000000000000000ull,
                                 10000000000000000ull,
                                 100000000000000000ull,
                                 1000000000000000000ull,
                                 10000000000000000000ull};

// |v| = mantissa x 2^exponent, mantissa below 2^53.
struct Binary {
    uint64_t mantissa;
    int exponent;
};

Binary Decompose(double v)
{
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    if (biased == 0)
        return {fraction, -1074};
    return {fraction | (uint64_t{1} << 52), biased - 1075};
}

int Write64(uint64_t value, char* out)
{
    char tmp[20];
    int n = 0;
    do {
        tmp[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value);
    for (int i = 0; i < n; ++i)
        out[i] = tmp[n - 1 - i];
    return n;
}

int Write128(u128 value, char* out)
{
    if (value <= UINT64_MAX)
        return value ? Write64(static_cast<uint64_t>(value), out) : 0;
    // Split into a high part and 19 low digits.
    const u128 base = kPow10[19];
    const int n = Write128(value / base, out);
    uint64_t low = static_cast<uint64_t>(value % base);
    for (int i = 18; i >= 0; --i) {
        out[n + i] = static_cast<char>('0' + low % 10);
        low /= 10;
    }
    return n + 19;
}

// An unsigned integer wide enough for any double times 10^(kMaxDecimals + 1).
class BigUnsigned {
public:
    static constexpr int kLimbs = 160;

    explicit BigUnsigned(uint64_t v)
    {
        m_limb[0] = static_cast<uint32_t>(v);
        m_limb[1] = static_cast<uint32_t>(v >> 32);
        m_count = m_limb[1] ? 2 : (m_limb[0] ? 1 : 0);
    }

    void MultiplySmall(uint32_t factor)
    {
        uint64_t carry = 0;
        for (int i = 0; i < m_count; ++i) {
            const uint64_t p = uint64_t{m_limb[i]} * factor + carry;
            m_limb[i] = static_cast<uint32_t>(p);
            carry = p >> 32;
        }
        if (carry)
            m_limb[m_count++] = static_cast<uint32_t>(carry);
    }

    void MultiplyPow10(int n)
    {
        for (; n >= 9; n -= 9)
            MultiplySmall(1000000000u);
        if (n > 0)
            MultiplySmall(static_cast<uint32_t>(kPow10[n]));
    }

    void ShiftLeft(int bits)
    {
        const int words = bits / 32;
        const int rest = bits % 32;
        if (m_count == 0)
            return;
        m_limb[m_count] = 0;
        for (int i = m_count; i >= 0; --i) {
            const uint64_t cur = (uint64_t{m_limb[i]} << rest) |
                                 (rest && i > 0 ? uint64_t{m_limb[i - 1]} >> (32 - rest) : 0);
            m_limb[i + words] = static_cast<uint32_t>(cur);
        }
        std::fill(m_limb, m_limb + words, 0u);
        m_count += words + 1;
        Trim();
    }

    void ShiftRight(int bits)
    {
        const int words = bits / 32;
        const int rest = bits % 32;
        if (words >= m_count) {
            m_count = 0;
            return;
        }
        const int n = m_count - words;
        for (int i = 0; i < n; ++i) {
            const uint64_t lo = m_limb[i + words];
            const uint64_t hi = i + words + 1 < m_count ? m_limb[i + words + 1] : 0;
            m_limb[i] = static_cast<uint32_t>(((hi << 32) | lo) >> rest);
        }
        m_count = n;
        Trim();
    }

    // Decimal digits, most significant first; returns the count (0 for zero).
    int ToText(char* out)
    {
        char chunks[kLimbs * 10 + 10];
        int n = 0;
        while (m_count) {
            uint64_t rem = 0;
            for (int i = m_count - 1; i >= 0; --i) {
                const uint64_t cur = (rem << 32) | m_limb[i];
                m_limb[i] = static_cast<uint32_t>(cur / 1000000000u);
                rem = cur % 1000000000u;
            }
            Trim();
            for (int k = 0; k < 9; ++k, rem /= 10)
                chunks[n++] = static_cast<char>('0' + rem % 10);
        }
        while (n > 0 && chunks[n - 1] == '0')
            --n;
        for (int i = 0; i < n; ++i)
            out[i] = chunks[n - 1 - i];
        return n;
    }

private:
    void Trim()
    {
        while (m_count > 0 && m_limb[m_count - 1] == 0)
            --m_count;
    }

    uint32_t m_limb[kLimbs + 1] = {};
    int m_count = 0;
};

// Digits of floor(|v| x 10^scale) without leading zeros (none for zero); scale 0 or more.
int TruncatedDigits(double v, int scale, char* out)
{
    const Binary b = Decompose(v);
    if (b.mantissa == 0)
        return 0;
    if (scale <= 19) {
        const uint64_t p10 = kPow10[scale];
        if (b.exponent < 0) {
            const int shift = -b.exponent;
            if (shift >= 128)
                return 0; // the product stays below 2^117
            return Write128((u128{b.mantissa} * p10) >> shift, out);
        }
        const int bits = std::bit_width(b.mantissa) + b.exponent + std::bit_width(p10);
        if (bits <= 127)
            return Write128((u128{b.mantissa} * p10) << b.exponent, out);
    }
    BigUnsigned n(b.mantissa);
    n.MultiplyPow10(scale);
    if (b.exponent >= 0)
        n.ShiftLeft(b.exponent);
    else
        n.ShiftRight(-b.exponent);
    return n.ToText(out);
}

// Rounds the digits text[0..count) to `keep` digits half away from zero, from the next
// digit: the digits beyond were truncated, so a 5 there is always at least half.
// Returns 1 when the carry added a leading digit.
int RoundAt(char* text, int count, int keep)
{
    if (count <= keep || text[keep] < '5')
        return 0;
    for (int i = keep - 1; i >= 0; --i) {
        if (text[i] != '9') {
            ++text[i];
            return 0;
        }
        text[i] = '0';
    }
    std::memmove(text + 1, text, static_cast<std::size_t>(keep));
    text[0] = '1';
    return 1;
}

// An exact zero: n zeros, the point before them.
void Zeros(int n, Digits& out)
{
    std::memset(out.text, '0', static_cast<std::size_t>(n));
    out.text[n] = 0;
    out.count = n;
    out.decimalPoint = 0;
}

} // namespace

void FixedDigits(double v, int decimals, Digits& out)
{
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    if (v == 0) {
        Zeros(decimals, out);
        return;
    }
    const int n = TruncatedDigits(v, decimals + 1, out.text);
    int count = n - 1; // the extra digit only decides the rounding
    if (n == 0 || count < 0) {
        count = 0;
        if (n == 1 && out.text[0] >= '5') {
            out.text[0] = '1';
            count = 1;
        }
    } else {
        count += RoundAt(out.text, n, count);
    }
    out.text[count] = 0;
    out.count = count;
    out.decimalPoint = count == 0 ? -decimals : count - decimals;
}

void SignificantDigits(double v, int count, Digits& out)
{
    count = std::clamp(count, 1, 17);
    if (v == 0) {
        Zeros(count, out);
        return;
    }
    // Scale so that at least count + 1 digits appear; the estimate of the magnitude may
    // be one off either way, hence the retry.
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    int scale = std::max(0, count - magnitude);
    int n = TruncatedDigits(v, scale, out.text);
    if (n < count + 1 && scale < kMaxDecimals + 1) {
        scale += count + 1 - n;
        n = TruncatedDigits(v, scale, out.text);
    }
    const int point = n - scale + RoundAt(out.text, n, count);
    out.text[count] = 0;
    out.count = count;
    out.decimalPoint = point;
}

int UnsignedToText(uint64_t value, char* out) { return Write64(value, out); }

} // namespace numbers
