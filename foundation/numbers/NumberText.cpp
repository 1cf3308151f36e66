#include "foundation/numbers/NumberText.h"

#include <atomic>
#include <cmath>
#include <cstring>

#include "foundation/locale/ELoc.h"

namespace {

// 10^n by repeated squaring.
double PowerOfTen(int n)
{
    double result = 1.0;
    double square = 10.0;
    for (; n > 0; n >>= 1) {
        if (n & 1)
            result *= square;
        square *= square;
    }
    return result;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The formatting language never changes once the locale state exists, so its grouping
// separator is read once.
char GroupingSeparator()
{
    static std::atomic<int> cached{-1};
    int c = cached.load(std::memory_order_relaxed);
    if (c < 0) {
        const Chaine& thousands = ELoc::GetLanguage().GetNumberSettings().GetThousandsSeparator();
        c = static_cast<unsigned char>(thousands[0]);
        cached.store(c, std::memory_order_relaxed);
    }
    return static_cast<char>(c);
}

// One unit in the last place away from zero, 0 staying 0.
double NextAwayFromZero(double v) { return std::nextafter(v, 2 * v); }

} // namespace

double ParseDoubleEx(const char* text, const char* separators, const char** end)
{
    if (!text) {
        if (end)
            *end = text;
        return 0;
    }
    if (!separators)
        separators = "";
    const char* p = text;
    while (*p == ' ')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';

    double value = 0;
    int decimals = 0;
    bool afterSeparator = false;
    bool hasExponent = false;
    int exponent = 0;
    for (;;) {
        const char c = *p;
        if (IsDigit(c)) {
            value = value * 10 + (c - '0');
            if (afterSeparator)
                ++decimals;
            ++p;
        } else if (c == 0) {
            break;
        } else if (!afterSeparator && std::strchr(separators, c)) {
            afterSeparator = true;
            ++p;
        } else if (c == 'e' || c == 'E') {
            ++p;
            hasExponent = true;
            bool negativeExponent = false;
            if (*p == '-') {
                negativeExponent = true;
                ++p;
            }
            for (; IsDigit(*p); ++p)
                if (exponent < 100000) // far beyond any double; keeps the count from overflowing
                    exponent = exponent * 10 + (*p - '0');
            if (negativeExponent)
                exponent = -exponent;
            break;
        } else if (!afterSeparator && (c == ' ' || c == GroupingSeparator()) && IsDigit(p[1])) {
            ++p;
        } else {
            break;
        }
    }
    if (end)
        *end = p;

    const int scale = hasExponent ? exponent - decimals : -decimals;
    if (scale > 0)
        value *= PowerOfTen(scale);
    else if (scale < 0)
        value /= PowerOfTen(-scale);
    return negative ? -value : value;
}

double ParseDouble(const char* text, const char** end) { return ParseDoubleEx(text, ".,", end); }

double StepOfDecimals(int n)
{
    static constexpr double kPowers[8] = {1, 0.1, 0.01, 0.001, 0.0001, 0.00001, 0.000001, 0.0000001};
    if (n < 0)
        n = 0;
    double step = kPowers[n % 8];
    for (int i = n / 8; i > 0 && step != 0; --i)
        step *= 1e-8;
    return step;
}

double RoundToStep(double value, double step)
{
    if (step == 0 || !std::isfinite(value))
        return value;
    const double u = NextAwayFromZero(value);
    if (std::fabs(u - value) > step)
        return value; // too large for the step to change it
    double r = std::fmod(u, step);
    if (r > 0) {
        if (2 * r >= step)
            r -= step;
    } else if (-2 * r >= step) {
        r += step;
    }
    return u - r;
}

int32_t RoundToInt(double value)
{
    const double r = RoundToStep(value, 1.0);
    // What the processor's conversion gives for values outside the range.
    if (!(r >= -2147483648.0 && r < 2147483648.0))
        return INT32_MIN;
    return static_cast<int32_t>(r);
}

double RoundToDecimals(double value, int n) { return RoundToStep(value, StepOfDecimals(n)); }

double TruncateToDecimals(double value, int n)
{
    if (n < 0)
        return value;
    const double step = StepOfDecimals(n);
    if (step == 0 || !std::isfinite(value))
        return value;
    const double u = NextAwayFromZero(value);
    if (std::fabs(u - value) > step)
        return value;
    return u - std::fmod(u, step);
}
