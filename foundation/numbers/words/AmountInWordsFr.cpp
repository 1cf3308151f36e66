#include "foundation/numbers/words/AmountInWordsFr.h"

#include <cstring>

#include "foundation/numbers/words/AmountInWords.h"

namespace {

constexpr int32_t kFeminine = 2;

constexpr const char* kUnits[20] = {
    "z\xE9ro", "un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "dix",
    "onze", "douze", "treize", "quatorze", "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf",
};
constexpr const char* kTens[10] = {
    "", "dix", "vingt", "trente", "quarante", "cinquante", "soixante", "septante",
    "quatre-vingt", "nonante",
};
constexpr const char* kScaleOne[6] = {
    "", "mille", "million", "milliard", "billion", "million de milliards",
};
constexpr const char* kScaleMany[6] = {
    "", "mille", "millions", "milliards", "billions", "millions de milliards",
};
// Above the last named group the groups start again under this word.
constexpr int kLastGroup = 5;
constexpr const char* kBilliards = "billiards";

const char* UnitWord(int32_t n, int32_t gender)
{
    return n == 1 && gender == kFeminine ? "une" : kUnits[n];
}

bool SaysSoixanteDix(int sublanguage) { return sublanguage == 1 || sublanguage == 6; }

// "cent" and "quatre-vingt" have separate flags: before "mille" only "cent" stays invariant.
Chaine Hundreds(int32_t n, bool centInvariant, bool vingtInvariant, int sublanguage,
                int32_t gender)
{
    Chaine text;
    if (n <= 0 || n > 999)
        return text;
    const int32_t h = n / 100;
    const int32_t r = n % 100;
    if (h == 1)
        text = "cent";
    else if (h >= 2)
        text = Chaine(kUnits[h]) + (!centInvariant && r == 0 ? " cents" : " cent");
    if (h >= 1 && r != 0)
        text += " ";
    if (r == 0)
        return text;
    if (r < 20)
        return text += UnitWord(r, gender);
    if (r == 80 && !vingtInvariant)
        return text += "quatre-vingts";

    int32_t t = r / 10;
    if (SaysSoixanteDix(sublanguage) && (t == 7 || t == 9))
        --t;
    text += kTens[t];
    const int32_t u = r - 10 * t;
    if (u == 0)
        return text;
    text += (u == 1 || u == 11) && t != 8 ? "-et-" : "-";
    return text += UnitWord(u, gender);
}

bool IsElisionLetter(char c) { return c && std::strchr("aehiouy", c); }

// The unit after an exact number of millions: " de francs", " d'euros".
Chaine LinkedUnit(const Chaine& word)
{
    return Chaine(IsElisionLetter(word[0]) ? " d'" : " de ") + word;
}

bool IsCurrencyWord(const Chaine& word)
{
    return word.IsChar('$') || word.IsChar('\x80') || word.IsChar('\xA3') ||
           word.EqualsNoCase("euro") || word.EqualsNoCase("franc") || word.EqualsNoCase("dollar");
}

} // namespace

Chaine HundredsInWordsFr(int32_t n, bool invariant, int sublanguage, int32_t gender)
{
    return Hundreds(n, invariant, invariant, sublanguage, gender);
}

Chaine NumberInWordsFr(double number, int sublanguage, Chaine units, int32_t gender)
{
    if (number < 2.0) {
        Chaine text = number < 1.0 ? kUnits[0] : UnitWord(1, gender);
        if (!units.IsEmpty()) {
            Chaine one;
            text += " " + (amounts::TextAfter(units, ',', one) ? one : units);
        }
        return text;
    }

    const Chaine many = amounts::TextBefore(units, ',');
    const Chaine digits = amounts::WholeDigits(number);
    Chaine result;
    Chaine pending;
    bool invariant = false;
    int i = 0;
    for (int end = digits.GetLength(); end > 0; end -= 3, ++i) {
        if (i > kLastGroup) {
            pending = pending.IsEmpty() ? Chaine(kBilliards) : pending + " de " + kBilliards;
            if (result.IsEmpty())
                result = units.IsEmpty() ? pending : pending + LinkedUnit(many);
            else
                result = pending + " " + result;
            i = 0;
        }
        const int32_t g = amounts::GroupAt(digits, end);
        if (g == 0)
            continue;

        Chaine part;
        if (g == 1 && i == 1)
            part = "mille";
        else if (g == 1 && i >= 2)
            part = Chaine("un ") + kScaleOne[i];
        else {
            // "deux cent mille": the plural of "cent" is lost before "mille" as well.
            part = Hundreds(g, invariant || i == 1, invariant, sublanguage, 0);
            if (i >= 1)
                part += Chaine(" ") + kScaleMany[i];
        }

        if (!result.IsEmpty())
            result = part + " " + result;
        else if (units.IsEmpty())
            result = part;
        else if (i < 2 && pending.IsEmpty())
            result = part + " " + many;
        else
            result = part + LinkedUnit(many);
        invariant = true;
    }
    return result;
}

Chaine AmountInWordsFr(int sublanguage, double value, int32_t decimals, int32_t mode,
                       const Chaine& units, int32_t unitForm, int32_t fractionForm)
{
    const amounts::NumberWriter number = [sublanguage](double n, const Chaine& unitWords, int32_t gender) {
        return NumberInWordsFr(n, sublanguage, unitWords, gender);
    };
    amounts::AmountText text;
    if (!amounts::WriteWholePart(value, decimals, mode, units, "moins ", unitForm, number, text))
        return Chaine();
    const amounts::AmountParts& parts = text.parts;
    if (!parts.writeFraction)
        return text.minus + text.main;

    if (parts.fractionUnits.IsEmpty() && !IsCurrencyWord(amounts::TextBefore(parts.mainUnits, ',')))
        return text.minus + text.main + " virgule " +
               amounts::DecimalWords(parts.fractionDigits, kUnits[0], true, number);

    const Chaine fraction = number(static_cast<double>(parts.fractionNumber), parts.fractionUnits, fractionForm);
    if (text.main.IsEmpty())
        return text.minus + fraction;
    return text.minus + text.main + (parts.fractionUnits.IsEmpty() ? " " : " et ") + fraction;
}

void CurrencyUnitWordsFr(const Chaine& symbol, Chaine& fractionSymbol, Chaine& mainWord,
                         Chaine& fractionWord)
{
    fractionSymbol = "c";
    if (symbol.IsChar('\x80')) {
        mainWord = "euro";
        fractionWord = "centime";
    } else if (symbol.IsChar('F')) {
        mainWord = "franc";
        fractionWord = "centime";
    } else if (symbol.IsChar('$')) {
        mainWord = "dollar";
        fractionWord = "cent";
    } else {
        mainWord = symbol.IsChar('\xA3') ? Chaine("livre") : symbol;
        fractionWord.Empty();
        fractionSymbol.Empty();
    }
}
