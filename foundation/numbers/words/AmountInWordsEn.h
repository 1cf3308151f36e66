#pragma once
// Amounts in English words: "and" after "hundred" when more follows, " only" for an amount
// without cents, and the long scale (million, milliard, billion) for sublanguages 2 and 4,
// the short scale (million, billion, trillion) for the others.
#include <cstdint>

#include "foundation/strings/Chaine.h"

// The unit and fraction forms are not used in English.
Chaine AmountInWordsEn(int sublanguage, double value, int32_t decimals, int32_t mode,
                       const Chaine& units, int32_t unitForm, int32_t fractionForm);
Chaine NumberInWordsEn(int sublanguage, double number, Chaine units);
// n from 0 to 999.
Chaine HundredsInWordsEn(int32_t n);

// The unit words of a one-character currency symbol under an English locale.
void CurrencyUnitWordsEn(const Chaine& symbol, Chaine& fractionSymbol, Chaine& mainWord,
                         Chaine& fractionWord);
