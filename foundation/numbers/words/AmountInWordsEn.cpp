#include "foundation/numbers/words/AmountInWordsEn.h"

#include "foundation/numbers/words/AmountInWords.h"

namespace {

constexpr const char* kUnits[20] = {
    "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
    "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen",
    "nineteen",
};
constexpr const char* kTens[10] = {
    "", "ten", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety",
};
constexpr const char* kScalePrefixes[20] = {
    "", "m", "b", "tr", "quadr", "quint", "sext", "sept", "oct", "non", "dec", "undec", "duodec",
    "tredec", "quattordec", "quindec", "sexdec", "septdec", "octodec", "novemdec",
};
// The last group with a scale word: 10^57 (novemdecillion) on the short scale,
// 10^117 (novemdecilliard) on the long one.
constexpr int kLastShortGroup = 20;
constexpr int kLastLongGroup = 38;
constexpr int kPrimaryEnglish = 9;

bool UsesLongScale(int sublanguage) { return sublanguage == 2 || sublanguage == 4; }

} // namespace

Chaine HundredsInWordsEn(int32_t n)
{
    Chaine text;
    if (n <= 0 || n > 999)
        return text;
    const int32_t h = n / 100;
    const int32_t r = n % 100;
    if (h >= 1) {
        text = Chaine(kUnits[h]) + " hundred";
        if (r != 0)
            text += " and ";
    }
    if (r == 0)
        return text;
    if (r < 20)
        return text += kUnits[r];
    text += kTens[r / 10];
    if (r % 10 != 0)
        text += Chaine(" ") + kUnits[r % 10];
    return text;
}

Chaine NumberInWordsEn(int sublanguage, double number, Chaine units)
{
    if (number < 2.0) {
        Chaine text = number == 0.0 ? "no" : "one";
        if (!units.IsEmpty())
            text += " " + amounts::FormForOne(units);
        return text;
    }

    const bool longScale = UsesLongScale(sublanguage);
    const int lastGroup = longScale ? kLastLongGroup : kLastShortGroup;
    const Chaine digits = amounts::WholeDigits(number);
    Chaine result;
    int i = 0;
    for (int end = digits.GetLength(); end > 0; end -= 3, ++i) {
        const int32_t g = amounts::GroupAt(digits, end);
        if (i == 0) {
            result = HundredsInWordsEn(g);
            continue;
        }
        if (g == 0)
            continue;
        if (i > lastGroup) {
            // No scale word left: the whole number in digits, none lost.
            result = amounts::LanguageDigits(number, static_cast<uint32_t>(sublanguage * 1024 + kPrimaryEnglish));
            continue;
        }
        Chaine part = HundredsInWordsEn(g) + " ";
        if (i == 1)
            part += "thousand";
        else if (longScale)
            part += Chaine(kScalePrefixes[i / 2]) + (i % 2 == 0 ? "illion" : "illiard");
        else
            part += Chaine(kScalePrefixes[i - 1]) + "illion";
        amounts::PrependGroup(result, part);
    }
    amounts::AppendUnitWord(result, units);
    return result;
}

Chaine AmountInWordsEn(int sublanguage, double value, int32_t decimals, int32_t mode,
                       const Chaine& units, int32_t, int32_t)
{
    const amounts::NumberWriter number = [sublanguage](double n, const Chaine& unitWords, int32_t) {
        return NumberInWordsEn(sublanguage, n, unitWords);
    };
    amounts::AmountText text;
    if (!amounts::WriteWholePart(value, decimals, mode, units, "minus ", 0, number, text))
        return Chaine();
    const amounts::AmountParts& parts = text.parts;
    if (!parts.writeFraction)
        return text.minus + text.main;

    if (parts.fractionUnits.IsEmpty())
        return text.minus + text.main + " dot " +
               amounts::DecimalWords(parts.fractionDigits, kUnits[0], false, number);

    if (text.main.IsEmpty())
        return text.minus + number(static_cast<double>(parts.fractionNumber), parts.fractionUnits, 0);
    if (parts.fractionNumber == 0)
        return text.minus + text.main + " only";
    return text.minus + text.main + " and " + number(static_cast<double>(parts.fractionNumber), parts.fractionUnits, 0);
}

void CurrencyUnitWordsEn(const Chaine& symbol, Chaine& fractionSymbol, Chaine& mainWord,
                         Chaine& fractionWord)
{
    if (symbol.IsChar('\x80') || symbol.IsChar('$')) {
        mainWord = symbol.IsChar('$') ? "dollar" : "euro";
        fractionWord = "cent";
        fractionSymbol = "c";
    } else {
        mainWord = symbol.IsChar('\xA3') ? Chaine("pound") : symbol;
        fractionWord.Empty();
        fractionSymbol.Empty();
    }
}
