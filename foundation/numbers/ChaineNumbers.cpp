#include "foundation/strings/Chaine.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "foundation/numbers/DecimalDigits.h"
#include "foundation/numbers/NumberText.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The sign and digits after leading white space, ignoring spaces everywhere; the
// magnitude saturates at `limit`.
struct Integer {
    bool negative = false;
    uint64_t magnitude = 0;
};

Integer ReadInteger(const char* p, uint64_t limit)
{
    Integer r;
    while (IsSpace(*p))
        ++p;
    if (*p == '+' || *p == '-')
        r.negative = *p++ == '-';
    for (; IsDigit(*p) || *p == ' '; ++p) {
        if (*p == ' ')
            continue;
        r.magnitude = r.magnitude * 10 + static_cast<uint64_t>(*p - '0');
        if (r.magnitude > limit)
            r.magnitude = limit + 1; // stays out of range, never overflows
    }
    return r;
}

bool IsDigitRun(const char* text, bool allowSign, int maxDigits)
{
    const char* p = text;
    while (*p == ' ')
        ++p;
    const char* start = p;
    if (allowSign && (*p == '+' || *p == '-'))
        ++p;
    else if (!IsDigit(*p))
        return false;
    while (IsDigit(*p))
        ++p;
    const long run = p - start;
    while (*p == ' ')
        ++p;
    return *p == 0 && run <= maxDigits;
}

bool HasSignificantDigit(const char* text, int n)
{
    for (int i = 0; i < n; ++i)
        if (text[i] >= '1' && text[i] <= '9')
            return true;
    return false;
}

// A piece of the text FromDouble assembles; what does not fit its room is dropped (the
// result is cut to its width anyway).
class TextBuilder {
public:
    void Add(const char* s, int n)
    {
        n = std::clamp(n, 0, kCapacity - m_length);
        std::memcpy(m_text + m_length, s, static_cast<std::size_t>(n));
        m_length += n;
    }
    void Add(const char* s) { Add(s, static_cast<int>(std::strlen(s))); }
    void Add(char c) { Add(&c, 1); }
    void Repeat(char c, int n)
    {
        n = std::clamp(n, 0, kCapacity - m_length);
        std::memset(m_text + m_length, c, static_cast<std::size_t>(n));
        m_length += n;
    }
    // "E" and the exponent in decimal.
    void AddExponent(int exponent)
    {
        Add('E');
        if (exponent < 0)
            Add('-');
        char digits[24];
        const auto magnitude = static_cast<uint64_t>(exponent < 0 ? -static_cast<int64_t>(exponent) : exponent);
        Add(digits, numbers::UnsignedToText(magnitude, digits));
    }
    int Length() const { return m_length; }
    const char* Text() const { return m_text; }
    void Truncate(int n) { m_length = n; }

private:
    static constexpr int kCapacity = numbers::kMaxDigits + 64;
    char m_text[kCapacity];
    int m_length = 0;
};

} // namespace

double Chaine::ToDouble() const { return ParseDouble(m_text); }

int32_t Chaine::ToInt() const
{
    // The runtime's atoi saturates on overflow.
    const Integer r = ReadInteger(m_text, uint64_t{INT32_MAX} + 1);
    if (r.negative)
        return r.magnitude > uint64_t{INT32_MAX} ? INT32_MIN : -static_cast<int32_t>(r.magnitude);
    return r.magnitude > uint64_t{INT32_MAX} ? INT32_MAX : static_cast<int32_t>(r.magnitude);
}

uint32_t Chaine::ToULong() const
{
    // strtoul: out of range gives the maximum; a minus sign negates modulo 2^32.
    const Integer r = ReadInteger(m_text, UINT32_MAX);
    if (r.magnitude > UINT32_MAX)
        return UINT32_MAX;
    const auto value = static_cast<uint32_t>(r.magnitude);
    return r.negative ? 0u - value : value;
}

bool Chaine::IsInteger(int maxDigits) const { return IsDigitRun(m_text, true, maxDigits); }

bool Chaine::IsUnsigned(int maxDigits) const { return IsDigitRun(m_text, false, maxDigits); }

Chaine& Chaine::SetLong(int32_t value)
{
    char text[24];
    int n = 0;
    if (value < 0)
        text[n++] = '-';
    const uint64_t magnitude = value < 0 ? 0u - static_cast<uint64_t>(static_cast<int64_t>(value))
                                         : static_cast<uint64_t>(value);
    n += numbers::UnsignedToText(magnitude, text + n);
    Assign(text, static_cast<uint32_t>(n));
    return *this;
}

Chaine& Chaine::SetULong(uint32_t value) { return SetUInt64(value); }

Chaine& Chaine::SetUInt64(uint64_t value)
{
    char text[24];
    Assign(text, static_cast<uint32_t>(numbers::UnsignedToText(value, text)));
    return *this;
}

Chaine& Chaine::SetDouble(double value, int decimals)
{
    return *this = FromDouble(value, decimals, 32, ".", false);
}

Chaine Chaine::FromDouble(double value, int decimals, int maxWidth, const char* separator,
                          bool blankIfNoDigit)
{
    if (!std::isfinite(value)) {
        Chaine text;
        text.Format("%f", value);
        return text;
    }
    if (!separator)
        separator = "";
    const bool automatic = decimals == -1;
    if (automatic)
        decimals = 6;
    else if (decimals >= 0)
        value = RoundToStep(value, StepOfDecimals(decimals));
    else
        decimals = decimals < -numbers::kMaxDecimals ? numbers::kMaxDecimals : -decimals;
    decimals = std::min(decimals, numbers::kMaxDecimals);

    numbers::Digits digits;
    numbers::FixedDigits(value, decimals, digits);
    const int p = digits.decimalPoint;
    const bool negative = value < 0;

    // Integer part and decimals.
    TextBuilder integer;
    TextBuilder fraction;
    bool exponentForm = false;
    if (p >= 1) {
        integer.Add(digits.text, p);
        fraction.Add(digits.text + p, digits.count - p);
    } else if (p == 0) {
        integer.Add('0');
        fraction.Add(digits.text, digits.count);
    } else if (-p < decimals) {
        integer.Add('0');
        fraction.Repeat('0', -p);
        fraction.Add(digits.text, digits.count);
    } else if (automatic) {
        numbers::Digits significant;
        numbers::SignificantDigits(value, 7, significant);
        integer.Add(significant.text[0]);
        fraction.Add(significant.text + 1, significant.count - 1);
        fraction.AddExponent(significant.decimalPoint - 1);
        exponentForm = true;
    } else {
        integer.Add('0');
        fraction.Repeat('0', decimals);
    }
    if (automatic && !exponentForm) {
        int n = fraction.Length();
        while (n > 0 && fraction.Text()[n - 1] == '0')
            --n;
        fraction.Truncate(n);
    }

    TextBuilder result;
    if (negative)
        result.Add('-');
    result.Add(integer.Text(), integer.Length());

    if (result.Length() > maxWidth) {
        // Too wide: mantissa and exponent of the digits, cut to the room left.
        TextBuilder exponent;
        exponent.AddExponent(p - 1);
        const int room = maxWidth - exponent.Length();
        TextBuilder mantissa;
        if (negative)
            mantissa.Add('-');
        mantissa.Add(digits.text[0]);
        mantissa.Add(separator);
        mantissa.Add(digits.text + 1, digits.count - 1);
        int end = mantissa.Length();
        while (end > 0 && mantissa.Text()[end - 1] == '0')
            --end;
        int begin = 0;
        while (begin < end && mantissa.Text()[begin] == '0')
            ++begin;
        const int kept = std::min(room, end - begin);
        // Nothing of the value fits beside the exponent: show the overflow marker.
        bool digitKept = false;
        for (int i = begin; i < begin + kept; ++i)
            digitKept = digitKept || IsDigit(mantissa.Text()[i]);
        if (room <= 0 || digits.count == 0 || !digitKept)
            return Chaine("+++");
        result.Truncate(0);
        result.Add(mantissa.Text() + begin, kept);
        result.Add(exponent.Text(), exponent.Length());
    } else {
        const int room = maxWidth - result.Length() - 1;
        const int kept = room < 1 ? 0 : std::min(room, fraction.Length());
        if (kept > 0) {
            result.Add(separator);
            result.Add(fraction.Text(), kept);
        }
    }
    if (blankIfNoDigit && !HasSignificantDigit(result.Text(), result.Length()))
        return Chaine();
    return Chaine(result.Text(), result.Length());
}
