#pragma once
// Amounts in French words: "cent(s)" and "quatre-vingt(s)" plural only at the end, "mille"
// without "un", "-et-" before "un" and "onze", "septante" and "nonante" outside France, and
// " de " (" d'") between an exact number of millions and its unit.
#include <cstdint>

#include "foundation/strings/Chaine.h"

// Genders: 2 is feminine ("une"), any other value masculine.
Chaine AmountInWordsFr(int sublanguage, double value, int32_t decimals, int32_t mode,
                       const Chaine& units, int32_t unitForm, int32_t fractionForm);
Chaine NumberInWordsFr(double number, int sublanguage, Chaine units, int32_t gender);
// n from 0 to 999; `invariant` keeps "cent" and "quatre-vingt" without their plural 's'.
Chaine HundredsInWordsFr(int32_t n, bool invariant, int sublanguage, int32_t gender);

// The unit words of a one-character currency symbol under a French locale.
void CurrencyUnitWordsFr(const Chaine& symbol, Chaine& fractionSymbol, Chaine& mainWord,
                         Chaine& fractionWord);
