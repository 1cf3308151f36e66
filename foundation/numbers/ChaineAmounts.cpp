#include <string>

#include "foundation/locale/ELoc.h"
#include "foundation/numbers/words/AmountInWords.h"
#include "foundation/strings/Chaine.h"
#include "platform/codepages/CodePages.h"

Chaine& Chaine::FromWide(const char16_t* text)
{
    const std::string bytes = text ? win::Utf16ToCp1252(text) : std::string();
    return AssignN(bytes.data(), static_cast<int>(bytes.size()));
}

Chaine& Chaine::SetAmountInWords(double value, Chaine mainUnit, Chaine fractionUnit, int decimals,
                                 bool wordsMode)
{
    const Chaine units = amounts::MakeUnitsText(mainUnit, fractionUnit);
    return *this = ELoc::GetLanguage().AmountInWords(value, decimals, wordsMode ? 3 : 0, units, 0, 0);
}
