#include "foundation/numbers/words/AmountInWords.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "foundation/numbers/DecimalDigits.h"
#include "foundation/numbers/NumberText.h"

namespace amounts {

namespace {

// Fraction digits kept when the caller asks for no fixed number of decimals.
constexpr int kAutomaticDecimals = 10;

// The first `places` digits after the point of a fraction below one, rounded.
std::string FractionPlaces(double fraction, int places)
{
    numbers::Digits digits;
    numbers::FixedDigits(fraction, places, digits);
    const std::string_view text(digits.text, static_cast<std::size_t>(digits.count));
    if (digits.count == 0)
        return std::string(static_cast<std::size_t>(places), '0');
    if (digits.decimalPoint <= 0)
        return std::string(static_cast<std::size_t>(-digits.decimalPoint), '0') + std::string(text);
    return std::string(text.substr(static_cast<std::size_t>(digits.decimalPoint)));
}

Chaine CompleteUnitWord(const Chaine& word)
{
    if (word.Contains(','))
        return word;
    if (word.GetLength() == 1)
        return word + ',' + word;
    return word + "s," + word;
}

} // namespace

Chaine MakeUnitsText(const Chaine& mainUnit, const Chaine& fractionUnit)
{
    if (mainUnit.IsEmpty())
        return Chaine();
    Chaine units = CompleteUnitWord(mainUnit);
    if (!fractionUnit.IsEmpty())
        units += ";" + CompleteUnitWord(fractionUnit);
    return units;
}

Chaine TextBefore(const Chaine& text, char separator)
{
    const int i = text.FindChar(separator);
    return i < 0 ? text : text.Left(i);
}

bool TextAfter(const Chaine& text, char separator, Chaine& after)
{
    const int i = text.FindChar(separator);
    if (i < 0)
        return false;
    after = text.Mid(i + 1);
    return true;
}

Chaine FormForOne(const Chaine& part)
{
    Chaine one;
    TextAfter(part, ',', one);
    return one.IsEmpty() ? part : one;
}

int32_t GroupAt(const Chaine& digits, int end)
{
    int32_t value = 0;
    for (int k = end > 3 ? end - 3 : 0; k < end; ++k)
        value = value * 10 + (digits[k] - '0');
    return value;
}

void PrependGroup(Chaine& result, Chaine part)
{
    if (!result.IsEmpty())
        part += " ";
    result = part + result;
}

void AppendUnitWord(Chaine& result, const Chaine& units)
{
    if (units.IsEmpty())
        return;
    if (!result.IsEmpty())
        result += " ";
    result += TextBefore(units, ',');
}

Chaine DecimalWords(const Chaine& digits, const char* zero, bool sayEmptyRest,
                    const NumberWriter& number)
{
    Chaine words;
    int k = 0;
    for (; k < digits.GetLength() && digits[k] == '0'; ++k)
        words.AppendWithSeparator(" ", zero);
    if (k == digits.GetLength() && !sayEmptyRest)
        return words;
    double rest = 0.0;
    for (; k < digits.GetLength(); ++k)
        rest = rest * 10 + (digits[k] - '0');
    return words.AppendWithSeparator(" ", number(rest, Chaine(), 0));
}

Chaine WholeDigits(double whole)
{
    if (!(whole >= 1.0) || !std::isfinite(whole))
        return Chaine("0");
    // The shortest digits that give the value back, then zeros: 1e57 is a one and 57
    // zeros, not the binary value's tail of noise.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::scientific).ptr;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = text.find('e');
    std::string digits;
    for (const char c : text.substr(0, e))
        if (c != '.')
            digits += c;
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
    digits.resize(static_cast<std::size_t>(exponent) + 1, '0');
    return Chaine(digits.c_str());
}

bool SplitAmount(double value, int32_t decimals, int32_t mode, const Chaine& units,
                 AmountParts& parts)
{
    if (!std::isfinite(value))
        value = 0.0;
    if (decimals >= 0)
        value = RoundToDecimals(value, decimals);
    const bool emptyWhenZero = mode == 1 || mode == 4;
    if (value == 0.0 && emptyWhenZero)
        return false;

    parts = AmountParts{};
    parts.mainUnits = TextBefore(units, ';');
    TextAfter(units, ';', parts.fractionUnits);
    if (value < 0.0) {
        parts.negative = true;
        value = -value;
    }
    parts.whole = std::trunc(value);
    const double fraction = value - parts.whole;

    const bool wholeOnlyAboveZero = mode == 1 || mode == 2 || mode == 4;
    parts.writeWhole = !wholeOnlyAboveZero || parts.whole > 0.0 || parts.fractionUnits.IsEmpty();
    const bool fractionOnlyAboveZero = mode == 1 || mode == 3 || mode == 4;
    parts.writeFraction = !fractionOnlyAboveZero || fraction > 0.0;
    if (!parts.writeFraction)
        return true;

    const int places = decimals >= 0 ? decimals : kAutomaticDecimals;
    std::string digits = FractionPlaces(fraction, places);
    if (decimals < 1)
        digits.erase(digits.find_last_not_of('0') + 1);
    parts.fractionDigits = Chaine(digits.c_str());
    for (const char c : digits)
        parts.fractionNumber = parts.fractionNumber * 10 + (c - '0');
    return true;
}

bool WriteWholePart(double value, int32_t decimals, int32_t mode, const Chaine& units,
                    const char* minusWord, int32_t unitForm, const NumberWriter& number,
                    AmountText& text)
{
    if (!SplitAmount(value, decimals, mode, units, text.parts))
        return false;
    text.minus = text.parts.negative ? minusWord : "";
    text.main = text.parts.writeWhole ? number(text.parts.whole, text.parts.mainUnits, unitForm) : Chaine();
    return true;
}

} // namespace amounts

Chaine AmountInDigits(double value, int32_t decimals, int32_t mode, const Chaine& units)
{
    amounts::AmountParts parts;
    if (!amounts::SplitAmount(value, decimals, mode, units, parts))
        return Chaine();

    // The whole part chooses the form of both units; an empty form for one is not used.
    const auto form = [&parts](const Chaine& unitWords) {
        const Chaine many = amounts::TextBefore(unitWords, ',');
        Chaine one;
        amounts::TextAfter(unitWords, ',', one);
        return parts.whole <= 1.0 && !one.IsEmpty() ? one : many;
    };
    Chaine text = parts.negative ? "-" : "";
    if (parts.writeWhole) {
        text += amounts::WholeDigits(parts.whole);
        if (!parts.mainUnits.IsEmpty())
            text += " " + form(parts.mainUnits);
    }
    if (!parts.writeFraction)
        return text;
    text += "," + parts.fractionDigits;
    if (!parts.fractionUnits.IsEmpty())
        text += " " + form(parts.fractionUnits);
    return text;
}
