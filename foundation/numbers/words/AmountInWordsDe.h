#pragma once
// Amounts in German words: below one million one compound word
// ("zweitausenddreihunderteinundzwanzig"), from one million the long scale in separate
// words ("eine Million", "zwei Milliarden").
#include <cstdint>

#include "foundation/strings/Chaine.h"

// Forms of "one": 0 "eins", 1 "ein", 2 "eine", 3 "eins".
Chaine AmountInWordsDe(int sublanguage, double value, int32_t decimals, int32_t mode,
                       const Chaine& units, int32_t unitForm, int32_t fractionForm);
Chaine NumberInWordsDe(double number, int sublanguage, Chaine units, int32_t form);
// n from 0 to 999.
Chaine HundredsInWordsDe(int32_t n, int32_t form);

// The unit words of a one-character currency symbol under a German locale.
void CurrencyUnitWordsDe(const Chaine& symbol, Chaine& fractionSymbol, Chaine& mainWord,
                         Chaine& fractionWord);
