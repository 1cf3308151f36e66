#include "foundation/numbers/EDecimal.h"

#include <cctype>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/numbers/DecimalDigits.h"

namespace {

struct Traits32 {
    using Int = int32_t;
    static constexpr int kDigits = 3;
    static constexpr Int kScale = 1000;
    static constexpr double kLimit = 2e6;
};

struct Traits64 {
    using Int = int64_t;
    static constexpr int kDigits = 7;
    static constexpr Int kScale = 10000000;
    static constexpr double kLimit = 1e12;
};

constexpr int kMaxTextLength = 50;
// ToText builds its text in a 100-byte buffer: at most 99 characters and the terminator.
constexpr std::size_t kMaxOutput = 99;

// A signed run of decimal digits; false when the value does not fit `Int`.
template <class Int>
bool ReadDigits(std::string_view digits, bool negative, Int& out)
{
    using U = std::make_unsigned_t<Int>;
    const U limit = static_cast<U>(std::numeric_limits<Int>::max()) + (negative ? 1u : 0u);
    U value = 0;
    for (const char c : digits) {
        const U digit = static_cast<U>(c - '0');
        if (value > (limit - digit) / 10)
            return false;
        value = static_cast<U>(value * 10 + digit);
    }
    out = static_cast<Int>(negative ? static_cast<U>(U{0} - value) : value);
    return true;
}

template <class T>
typename T::Int FromDoubleRaw(double value)
{
    if (value < -T::kLimit || value > T::kLimit)
        value = 0.0;
    // The digits of the value rounded to the scale are the raw value itself.
    numbers::Digits digits;
    numbers::FixedDigits(value, T::kDigits, digits);
    typename T::Int raw = 0;
    if (!ReadDigits(std::string_view(digits.text, static_cast<std::size_t>(digits.count)), value < 0.0, raw))
        return 0;
    return raw;
}

template <class T>
typename T::Int FromTextRaw(const char* text, int length)
{
    if (!text)
        return 0;
    const std::size_t n = length < 1 ? std::strlen(text) : static_cast<std::size_t>(length);
    if (n > kMaxTextLength)
        return 0;

    bool negative = false;
    std::string integer;
    std::string decimals(T::kDigits, '0');
    bool inDecimals = false;
    int decimalsRead = 0;
    int left = 0; // characters still read once the separator is seen
    for (std::size_t i = 0; i < n && text[i]; ++i) {
        if (inDecimals && left-- == 0)
            break;
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        if (c >= '0' && c <= '9') {
            if (inDecimals)
                decimals[static_cast<std::size_t>(decimalsRead++)] = c;
            else
                integer += c;
        } else if (c == '.' || c == ',') {
            if (inDecimals)
                break;
            inDecimals = true;
            left = T::kDigits;
        } else if (c == '+' || c == '-') {
            negative = c == '-';
        } else {
            break;
        }
    }
    typename T::Int raw = 0;
    if (!ReadDigits(integer + decimals, negative, raw))
        return 0;
    return raw;
}

template <class T>
int ToTextRaw(typename T::Int raw, char* out, unsigned width, int decimals)
{
    using U = std::make_unsigned_t<typename T::Int>;
    std::string text;
    if (raw == 0) {
        if (decimals >= 1)
            text = "0," + std::string(static_cast<std::size_t>(decimals), '0');
    } else {
        const typename T::Int integerPart = raw / T::kScale;
        const U magnitude = raw < 0 ? static_cast<U>(U{0} - static_cast<U>(raw)) : static_cast<U>(raw);
        const U fraction = magnitude % static_cast<U>(T::kScale);

        std::string digits = std::to_string(fraction);
        digits.insert(0, T::kDigits - digits.size(), '0');
        std::string fractionText;
        if (decimals > 0) {
            // Fewer digits than the scale truncate, more are zeros.
            if (decimals < T::kDigits)
                digits.resize(static_cast<std::size_t>(decimals));
            else
                digits.append(static_cast<std::size_t>(decimals - T::kDigits), '0');
            fractionText = "," + digits;
        } else if (decimals < 0 && fraction != 0) {
            digits.erase(digits.find_last_not_of('0') + 1);
            fractionText = "," + digits;
        }

        if (integerPart != 0)
            text = std::to_string(integerPart);
        else if (raw < 0)
            text = "-0";
        else if (!fractionText.empty())
            text = "0";
        if (text.size() + fractionText.size() < kMaxOutput)
            text += fractionText;
    }

    if (width != 0) {
        if (text.size() < width)
            text.insert(0, width - text.size(), ' ');
        else
            text.resize(width);
    }
    if (text.size() > kMaxOutput)
        text.resize(kMaxOutput);
    std::memcpy(out, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}

} // namespace

EDecimal32 EDecimal32::FromRaw(int32_t raw)
{
    EDecimal32 d;
    d.m_raw = raw;
    return d;
}

EDecimal32& EDecimal32::FromDouble(double value)
{
    m_raw = FromDoubleRaw<Traits32>(value);
    return *this;
}

double EDecimal32::ToDouble() const { return m_raw / 1000.0; }

int32_t EDecimal32::ToInt() const { return m_raw / Traits32::kScale; }

EDecimal32& EDecimal32::FromText(const char* text, int length)
{
    m_raw = FromTextRaw<Traits32>(text, length);
    return *this;
}

int EDecimal32::ToText(char* out, unsigned width, int decimals) const
{
    return ToTextRaw<Traits32>(m_raw, out, width, decimals);
}

EDecimal32& EDecimal32::operator*=(const EDecimal32& other)
{
    if (m_raw == 0 || other.m_raw == 0)
        m_raw = 0;
    else
        FromDouble(ToDouble() * other.ToDouble());
    return *this;
}

EDecimal32& EDecimal32::operator/=(const EDecimal32& other)
{
    if (other.m_raw == 0)
        m_raw = 0;
    else
        FromDouble(static_cast<double>(m_raw) / static_cast<double>(other.m_raw));
    return *this;
}

EDecimal64 EDecimal64::FromRaw(int64_t raw)
{
    EDecimal64 d;
    d.m_raw = raw;
    return d;
}

EDecimal64& EDecimal64::FromDouble(double value)
{
    m_raw = FromDoubleRaw<Traits64>(value);
    return *this;
}

double EDecimal64::ToDouble() const { return static_cast<double>(m_raw) / 1e7; }

int64_t EDecimal64::ToInt64() const { return m_raw / Traits64::kScale; }

EDecimal64& EDecimal64::FromText(const char* text, int length)
{
    m_raw = FromTextRaw<Traits64>(text, length);
    return *this;
}

int EDecimal64::ToText(char* out, unsigned width, int decimals) const
{
    return ToTextRaw<Traits64>(m_raw, out, width, decimals);
}

EDecimal64& EDecimal64::operator*=(const EDecimal64& other)
{
    if (m_raw == 0 || other.m_raw == 0)
        m_raw = 0;
    else
        FromDouble(ToDouble() * other.ToDouble());
    return *this;
}

EDecimal64& EDecimal64::operator/=(const EDecimal64& other)
{
    if (other.m_raw == 0)
        m_raw = 0;
    else
        FromDouble(static_cast<double>(m_raw) / static_cast<double>(other.m_raw));
    return *this;
}
