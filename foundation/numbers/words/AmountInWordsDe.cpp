#include "foundation/numbers/words/AmountInWordsDe.h"

#include "foundation/numbers/words/AmountInWords.h"

namespace {

constexpr const char* kUnits[20] = {
    "null", "ein", "zwei", "drei", "vier", "f\xFCnf", "sechs", "sieben", "acht", "neun",
    "zehn", "elf", "zw\xF6lf", "dreizehn", "vierzehn", "f\xFCnfzehn", "sechzehn", "siebzehn",
    "achtzehn", "neunzehn",
};
constexpr const char* kTens[10] = {
    "", "zehn", "zwanzig", "dreissig", "vierzig", "f\xFCnfzig", "sechzig", "siebzig", "achtzig",
    "neunzig",
};
constexpr const char* kOne[4] = {"eins", "ein", "eine", "eins"};
constexpr int32_t kFeminine = 2;
// Group index / 2 names the scale: 1 "M" (10^6, 10^9) up to 10 "Dez" (10^60, 10^63).
constexpr const char* kScalePrefixes[11] = {
    "", "M", "B", "Tr", "Quadr", "Quint", "Sext", "Sept", "Okt", "Non", "Dez",
};
constexpr int kLastGroup = 20;
constexpr int kPrimaryGerman = 7;

// Form indexes outside the four known forms say "eins".
const char* OneWord(int32_t form) { return form >= 0 && form < 4 ? kOne[form] : kOne[0]; }

Chaine ScaleWord(int i, bool one)
{
    Chaine word = kScalePrefixes[i / 2];
    if (i % 2 == 0)
        return word += one ? "illion" : "illionen";
    return word += one ? "illiarde" : "illiarden";
}

} // namespace

Chaine HundredsInWordsDe(int32_t n, int32_t form)
{
    Chaine text;
    if (n <= 0 || n > 999)
        return text;
    const int32_t h = n / 100;
    const int32_t r = n % 100;
    if (h >= 2)
        text = kUnits[h];
    if (h >= 1)
        text += "hundert";
    if (r == 1)
        text += OneWord(form);
    else if (r >= 2 && r < 20)
        text += kUnits[r];
    else if (r >= 20) {
        if (r % 10 != 0)
            text += Chaine(kUnits[r % 10]) + "und";
        text += kTens[r / 10];
    }
    return text;
}

Chaine NumberInWordsDe(double number, int sublanguage, Chaine units, int32_t form)
{
    if (number == 0.0) {
        Chaine text = kUnits[0];
        if (!units.IsEmpty())
            text += " " + amounts::FormForOne(units);
        return text;
    }
    if (number < 2.0) {
        if (units.IsEmpty())
            return Chaine(kOne[0]);
        return Chaine(OneWord(form)) + " " + amounts::FormForOne(units);
    }

    const Chaine digits = amounts::WholeDigits(number);
    Chaine result;
    int i = 0;
    for (int end = digits.GetLength(); end > 0; end -= 3, ++i) {
        const int32_t g = amounts::GroupAt(digits, end);
        if (i == 0) {
            result = HundredsInWordsDe(g, form);
        } else if (i == 1) {
            if (g != 0)
                result = (g > 1 ? HundredsInWordsDe(g, kFeminine) : Chaine()) + "tausend" + result;
        } else if (g != 0) {
            if (i > kLastGroup) {
                // No scale word left: the whole number in digits, none lost.
                result = amounts::LanguageDigits(number, static_cast<uint32_t>(sublanguage * 1024 + kPrimaryGerman));
                continue;
            }
            const Chaine part = g == 1 ? Chaine("eine") : HundredsInWordsDe(g, kFeminine);
            amounts::PrependGroup(result, part + " " + ScaleWord(i, g == 1));
        }
    }
    amounts::AppendUnitWord(result, units);
    return result;
}

Chaine AmountInWordsDe(int sublanguage, double value, int32_t decimals, int32_t mode,
                       const Chaine& units, int32_t unitForm, int32_t fractionForm)
{
    const amounts::NumberWriter number = [sublanguage](double n, const Chaine& unitWords, int32_t form) {
        return NumberInWordsDe(n, sublanguage, unitWords, form);
    };
    amounts::AmountText text;
    if (!amounts::WriteWholePart(value, decimals, mode, units, "minus ", unitForm, number, text))
        return Chaine();
    const amounts::AmountParts& parts = text.parts;
    if (!parts.writeFraction)
        return text.minus + text.main;

    if (parts.fractionUnits.IsEmpty())
        return text.minus + text.main + " Komma " +
               amounts::DecimalWords(parts.fractionDigits, kUnits[0], true, number);

    const Chaine fraction = number(static_cast<double>(parts.fractionNumber), parts.fractionUnits, fractionForm);
    if (text.main.IsEmpty())
        return text.minus + fraction;
    return text.minus + text.main + " und " + fraction;
}

void CurrencyUnitWordsDe(const Chaine& symbol, Chaine& fractionSymbol, Chaine& mainWord,
                         Chaine& fractionWord)
{
    if (symbol.IsChar('\x80') || symbol.IsChar('$')) {
        mainWord = symbol.IsChar('$') ? "dollar" : "euro";
        fractionWord = "cent";
        fractionSymbol = "c";
    } else {
        mainWord = symbol;
        fractionWord.Empty();
        fractionSymbol.Empty();
    }
}
