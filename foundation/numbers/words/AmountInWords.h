#pragma once
// What every amount writer shares: the units text "main;fraction" (each part "form above
// one,form for zero and one"), the modes that say which parts are written, the split of an
// amount into its whole part and fraction digits, and the writer in digits that serves
// every language without words of its own.
#include <cstdint>
#include <functional>

#include "foundation/strings/Chaine.h"

namespace amounts {

// "euro" gives "euros,euro", a one-letter word w gives "w,w", a word holding ',' is kept;
// the fraction part follows after ';' when its word is not empty.
Chaine MakeUnitsText(const Chaine& mainUnit, const Chaine& fractionUnit);

// The text before the first `separator`, all of it when there is none.
Chaine TextBefore(const Chaine& text, char separator);
// The text after the first `separator`; false when there is none.
bool TextAfter(const Chaine& text, char separator, Chaine& after);

// The form for zero and one of a units part: the text after ',', all the part when that
// text is empty.
Chaine FormForOne(const Chaine& part);

// The exact decimal digits of a whole number, however large.
Chaine WholeDigits(double whole);
// A number too large for words, in the number text of a language with its currency
// decimals, whatever its length.
Chaine LanguageDigits(double number, uint32_t lcid);

// The value of the group of (at most) three digits that ends before `end`.
int32_t GroupAt(const Chaine& digits, int end);

// Puts a group's words in front of the words of the lower groups, a blank between.
void PrependGroup(Chaine& result, Chaine part);
// Appends the form above one of the units, after a blank when there are words before it.
void AppendUnitWord(Chaine& result, const Chaine& units);

// A language's writer of a whole number with its unit words and the form of "one".
using NumberWriter = std::function<Chaine(double number, const Chaine& units, int32_t form)>;

// Fraction digits said as a decimal number: one `zero` word for each leading zero, then the
// rest as one number without units (even an empty rest when `sayEmptyRest`), joined by blanks.
Chaine DecimalWords(const Chaine& digits, const char* zero, bool sayEmptyRest,
                    const NumberWriter& number);

struct AmountParts {
    bool negative = false;
    double whole = 0.0;
    Chaine mainUnits;
    Chaine fractionUnits;
    bool writeWhole = true;
    bool writeFraction = true;
    // Only when the fraction is written: its digits after the point and their value.
    Chaine fractionDigits;
    int64_t fractionNumber = 0;
};

// Rounds the amount (decimals >= 0) and splits it by the mode; false when the mode writes
// the amount as the empty text. Negative decimals keep up to 10 fraction digits.
bool SplitAmount(double value, int32_t decimals, int32_t mode, const Chaine& units,
                 AmountParts& parts);

// The sign and the whole part of an amount in words, and what is left to write.
struct AmountText {
    AmountParts parts;
    Chaine minus; // the minus word and its blank, or empty
    Chaine main;  // the whole part with its unit, or empty when the mode leaves it out
};

// The steps every writer shares; false when the mode writes the amount as the empty text.
bool WriteWholePart(double value, int32_t decimals, int32_t mode, const Chaine& units,
                    const char* minusWord, int32_t unitForm, const NumberWriter& number,
                    AmountText& text);

} // namespace amounts

// The unit words of a currency symbol for the locale's primary language (French, German,
// English); false for any other language, whose units the caller names by the symbol.
bool CurrencyUnitWords(uint32_t lcid, const Chaine& symbol, Chaine& fractionSymbol,
                       Chaine& mainWord, Chaine& fractionWord);

// Every language other than French, German and English: "-12 euros,50 cents".
Chaine AmountInDigits(double value, int32_t decimals, int32_t mode, const Chaine& units);
