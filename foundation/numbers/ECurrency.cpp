#include "foundation/numbers/ECurrency.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "foundation/numbers/EDecimal.h"

namespace {

using U128 = unsigned __int128;

constexpr int64_t kScale = 10000;
constexpr uint64_t kMaxRaw = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
constexpr int64_t kDecimal64PerUnit = 1000; // 10^(7 - 4)

// 10^n built from the chunks 1, 10, 100, 1000, 10000.
uint64_t PowerOfTen(int n)
{
    static constexpr uint64_t kChunks[5] = {1, 10, 100, 1000, 10000};
    uint64_t power = 1;
    for (; n > 0; n -= 4)
        power *= kChunks[std::min(n, 4)];
    return power;
}

uint64_t Magnitude(int64_t raw)
{
    return raw < 0 ? uint64_t{0} - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
}

int64_t Signed(uint64_t magnitude, bool negative)
{
    return static_cast<int64_t>(negative ? uint64_t{0} - magnitude : magnitude);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

ECurrency::ECurrency(int n) : m_raw(int64_t{n} * kScale) {}

ECurrency::ECurrency(const double& value)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e14))
        return;
    const double scaled = magnitude * 10000.0;
    const double whole = std::trunc(scaled);
    int64_t raw = static_cast<int64_t>(whole);
    if (scaled - whole > 0.5)
        ++raw;
    m_raw = value < 0 ? -raw : raw;
}

ECurrency::ECurrency(const EDecimal64& value) : m_raw(value.GetRaw() / kDecimal64PerUnit) {}

ECurrency ECurrency::FromRaw(int64_t raw)
{
    ECurrency c;
    c.m_raw = raw;
    return c;
}

ECurrency ECurrency::MaxValue() { return FromRaw(std::numeric_limits<int64_t>::max()); }

ECurrency ECurrency::MinValue() { return FromRaw(std::numeric_limits<int64_t>::min()); }

EDecimal64 ECurrency::ToDecimal64() const
{
    int64_t raw = 0;
    if (__builtin_mul_overflow(m_raw, kDecimal64PerUnit, &raw))
        raw = 0;
    return EDecimal64::FromRaw(raw);
}

double ECurrency::ToDouble() const { return static_cast<double>(m_raw) / 10000.0; }

ECurrency& ECurrency::FromText(const char* text)
{
    m_raw = 0;
    if (!text)
        return *this;
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    else if (!IsDigit(*p))
        return *this;

    // Integer part: grouping blanks must stand between digits; stray characters such as
    // an apostrophe or a currency sign are passed over.
    uint64_t digits = 0;
    int integerDigits = 0;
    bool decimals = false;
    for (; *p; ++p) {
        if (IsDigit(*p)) {
            if (++integerDigits > 14)
                return *this;
            digits = digits * 10 + static_cast<uint64_t>(*p - '0');
        } else if (*p == ' ') {
            if (!IsDigit(p[1]))
                break;
        } else if (*p == '.' || *p == ',') {
            decimals = true;
            ++p;
            break;
        }
    }

    int decimalsRead = 0;
    for (; decimals && IsDigit(*p); ++p) {
        if (decimalsRead == 4) {
            if (*p >= '5')
                ++digits;
            break;
        }
        digits = digits * 10 + static_cast<uint64_t>(*p - '0');
        ++decimalsRead;
    }
    digits *= PowerOfTen(4 - decimalsRead);
    m_raw = Signed(digits, negative);
    return *this;
}

Chaine ECurrency::ToText() const { return Format(4, 32, '.'); }

Chaine ECurrency::Format(int decimals, int length, char separator) const
{
    if (m_raw == 0)
        return Chaine();
    const uint64_t magnitude = Magnitude(m_raw);
    uint64_t q = magnitude / kScale;
    uint64_t r = magnitude % kScale;
    if (decimals >= 1 && decimals <= 3) {
        const uint64_t step = PowerOfTen(4 - decimals);
        const uint64_t rest = r % step;
        r = rest < step / 2 ? r - rest : r + (step - rest);
        if (r >= kScale) {
            r -= kScale;
            ++q;
        }
    }

    std::string fraction;
    if (decimals != 0) {
        fraction = std::to_string(r);
        fraction.insert(0, 4 - fraction.size(), '0');
        if (decimals < 0)
            fraction.erase(fraction.find_last_not_of('0') + 1);
        else if (decimals <= 3)
            fraction.resize(static_cast<std::size_t>(decimals));
        else
            fraction.append(static_cast<std::size_t>(decimals - 4), '0');
        if (!fraction.empty())
            fraction.insert(fraction.begin(), separator);
    }

    std::string text = (m_raw < 0 ? "-" : "") + std::to_string(q);
    if (length > 0) {
        const auto width = static_cast<std::size_t>(length);
        if (text.size() > width) {
            const char separatorText[2] = {separator, 0};
            return Chaine::FromDouble(ToDouble(), decimals, length, separatorText, false);
        }
        text += fraction.substr(0, width - text.size());
    } else {
        text += fraction;
    }
    return Chaine(text.c_str());
}

ECurrency& ECurrency::Multiply(const ECurrency& other, int precision)
{
    if (m_raw == 0 || other.m_raw == 0) {
        m_raw = 0;
        return *this;
    }
    const bool negative = (m_raw < 0) != (other.m_raw < 0);
    // A step beyond 10^18 units has no meaning for a 64-bit amount.
    precision = std::clamp(precision, -14, 4);
    const U128 step = PowerOfTen(4 - precision);
    const U128 unit = kScale * step;

    const U128 product = U128{Magnitude(m_raw)} * Magnitude(other.m_raw);
    const U128 rest = product % unit;
    U128 result = product / kScale;
    if (result > kMaxRaw) {
        m_raw = 0;
        return *this;
    }
    if (rest >= unit / 2)
        result += step;
    result -= rest / kScale;
    m_raw = result > kMaxRaw ? 0 : Signed(static_cast<uint64_t>(result), negative);
    return *this;
}

ECurrency& ECurrency::operator/=(const ECurrency& other)
{
    if (m_raw == 0)
        return *this;
    if (other.m_raw == 0) {
        m_raw = 0;
        return *this;
    }
    const bool negative = (m_raw < 0) != (other.m_raw < 0);
    const U128 divisor = Magnitude(other.m_raw);
    const U128 scaled = U128{Magnitude(m_raw)} * kScale;
    U128 quotient = scaled / divisor;
    if (2 * (scaled % divisor) > divisor)
        ++quotient;
    m_raw = quotient > kMaxRaw ? 0 : Signed(static_cast<uint64_t>(quotient), negative);
    return *this;
}
