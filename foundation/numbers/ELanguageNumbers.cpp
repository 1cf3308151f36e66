// The number text and the amounts in words of a language.
#include "foundation/locale/ELanguage.h"
#include "foundation/numbers/words/AmountInWords.h"
#include "foundation/numbers/words/AmountInWordsDe.h"
#include "foundation/numbers/words/AmountInWordsEn.h"
#include "foundation/numbers/words/AmountInWordsFr.h"
#include "platform/win/Locale.h"

namespace {

constexpr int kNumberWidth = 32;
// Wide enough for every digit of the largest double and its decimals.
constexpr int kUnlimitedWidth = 4096;

constexpr win::LANGID kFrench = 12;
constexpr win::LANGID kGerman = 7;
constexpr win::LANGID kEnglish = 9;

Chaine FormatInLanguage(const ELanguage& language, double value, int decimals, int width,
                        bool blankIfNoDigit)
{
    const LanguageCache& settings = language.GetNumberSettings();
    if (decimals < -1)
        decimals = settings.GetLocaleItem(win::LOCALE_ICURRDIGITS).ToInt();
    return Chaine::FromDouble(value, decimals, width, settings.GetDecimalSeparator(), blankIfNoDigit);
}

} // namespace

Chaine ELanguage::FormatDouble(double value, int decimals, bool blankIfNoDigit) const
{
    return FormatInLanguage(*this, value, decimals, kNumberWidth, blankIfNoDigit);
}

Chaine ELanguage::AmountInWords(double value, int32_t decimals, int32_t mode, const Chaine& units,
                                int32_t unitForm, int32_t fractionForm) const
{
    const auto id = win::LangIdFromLcid(m_lcid);
    const int sublanguage = win::SubLanguage(id) & 0x3F;
    switch (win::PrimaryLanguage(id)) {
    case kFrench: return AmountInWordsFr(sublanguage, value, decimals, mode, units, unitForm, fractionForm);
    case kGerman: return AmountInWordsDe(sublanguage, value, decimals, mode, units, unitForm, fractionForm);
    case kEnglish: return AmountInWordsEn(sublanguage, value, decimals, mode, units, unitForm, fractionForm);
    default: return AmountInDigits(value, decimals, mode, units);
    }
}

bool CurrencyUnitWords(uint32_t lcid, const Chaine& symbol, Chaine& fractionSymbol,
                       Chaine& mainWord, Chaine& fractionWord)
{
    switch (win::PrimaryLanguage(win::LangIdFromLcid(lcid))) {
    case kFrench: CurrencyUnitWordsFr(symbol, fractionSymbol, mainWord, fractionWord); return true;
    case kGerman: CurrencyUnitWordsDe(symbol, fractionSymbol, mainWord, fractionWord); return true;
    case kEnglish: CurrencyUnitWordsEn(symbol, fractionSymbol, mainWord, fractionWord); return true;
    default: return false;
    }
}

// The number text of the language, but never cut to 32 characters: a number past the last
// scale word keeps all its digits.
Chaine amounts::LanguageDigits(double number, uint32_t lcid)
{
    return FormatInLanguage(ELanguage(lcid), number, -2, kUnlimitedWidth, false);
}

// The number settings of a language cache: read here, where the currency unit words are.
void LanguageCache::ReadNumberSettings()
{
    m_decimal = GetLocaleItem(win::LOCALE_SDECIMAL);
    m_thousands = GetLocaleItem(win::LOCALE_STHOUSAND);
    m_list = GetLocaleItem(win::LOCALE_SLIST);
    m_currency = GetLocaleItem(win::LOCALE_SCURRENCY);
    m_monetaryDecimal = GetLocaleItem(win::LOCALE_SMONDECIMALSEP);
    m_monetaryThousands = GetLocaleItem(win::LOCALE_SMONTHOUSANDSEP);
    // French, English and German have words for their currency units; every other
    // language names its units by the symbol.
    if (!CurrencyUnitWords(m_lcid, m_currency, m_fractionSymbol, m_mainUnit, m_fractionUnit)) {
        m_mainUnit = m_currency;
        m_fractionUnit = m_fractionSymbol;
    }
}
