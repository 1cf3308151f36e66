#include <gtest/gtest.h>

#include "foundation/locale/ELanguage.h"
#include "foundation/locale/ELoc.h"
#include "tests/support/ChainePrinter.h"

namespace {

constexpr const char* kEuros = "euros,euro;cents,cent";

} // namespace

TEST(AmountInWordsLanguage, DispatchByPrimaryLanguage)
{
    struct Case {
        uint32_t lcid;
        double value;
        const char* units;
        const char* text;
        const char* intent;
    } cases[] = {
        {1036, 12.5, "euros,euro;centimes,centime", "douze euros et cinquante centimes", "French"},
        {1036, 71, "euros,euro", "soixante-et-onze euros", "France says soixante-dix"},
        {4108, 71, "euros,euro", "septante-et-un euros", "Switzerland (sublanguage 4) says septante"},
        {1031, 12.5, kEuros, "zw\xF6lf euros und f\xFCnfzig cents", "German"},
        {2055, 12.5, kEuros, "zw\xF6lf euros und f\xFCnfzig cents", "Swiss German"},
        {1033, 12.5, kEuros, "twelve euros and fifty cents", "English"},
        {1033, 3e9, kEuros, "three billion euros", "American English: short scale"},
        {2057, 3e9, kEuros, "three milliard euros", "British English (sublanguage 2): long scale"},
        {1043, 12.5, kEuros, "12 euros,50 cents", "Dutch: digits"},
        {1043, 1, kEuros, "1 euro", "digits with the form for one"},
        {1043, -3, kEuros, "-3 euros", "digits, negative"},
        {1043, 1043, kEuros, "1043 euros", "digits of a number"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ELanguage(c.lcid).AmountInWords(c.value, 2, 3, c.units, 0, 0), c.text) << c.intent;
}

TEST(AmountInWordsLanguage, CurrencyUnitWordsInTheCache)
{
    struct Case {
        uint32_t lcid;
        const char* main;
        const char* fraction;
        const char* fractionSymbol;
        const char* intent;
    } cases[] = {
        {1036, "euro", "centime", "c", "French euro"},
        {1031, "euro", "cent", "c", "German euro"},
        {1033, "dollar", "cent", "c", "American dollar"},
        {2057, "pound", "", "", "British pound: no fraction word"},
        {4108, "fr.", "", "", "a symbol of several characters is its own word"},
        {1043, "\x80", "", "", "Dutch: the symbol itself"},
    };
    for (const Case& c : cases) {
        const LanguageCache& settings = ELanguage(c.lcid).GetNumberSettings();
        EXPECT_EQ(settings.GetMainCurrencyUnit(), c.main) << c.intent;
        EXPECT_EQ(settings.GetFractionCurrencyUnit(), c.fraction) << c.intent;
        EXPECT_EQ(settings.GetFractionCurrencySymbol(), c.fractionSymbol) << c.intent;
    }
}

TEST(AmountInWordsLanguage, SetAmountInWordsCompletesTheUnitWords)
{
    const ELanguage language = ELoc::GetLanguage();
    Chaine text;
    text.SetAmountInWords(12.5, "euro", "cent", 2, true);
    EXPECT_EQ(text, language.AmountInWords(12.5, 2, 3, kEuros, 0, 0));
    text.SetAmountInWords(12, "euro", "cent", 2, true);
    EXPECT_EQ(text, language.AmountInWords(12, 2, 3, kEuros, 0, 0)) << "the flag gives mode 3";
    text.SetAmountInWords(12, "euro", "cent", 2, false);
    EXPECT_EQ(text, language.AmountInWords(12, 2, 0, kEuros, 0, 0)) << "no flag gives mode 0";
    EXPECT_NE(language.AmountInWords(12, 2, 0, kEuros, 0, 0), language.AmountInWords(12, 2, 3, kEuros, 0, 0));
    text.SetAmountInWords(2, "", "cent", 2, true);
    EXPECT_EQ(text, language.AmountInWords(2, 2, 3, "", 0, 0)) << "no main word: no units at all";
}

TEST(AmountInWordsLanguage, FormatDouble)
{
    EXPECT_EQ(ELanguage(1036).FormatDouble(1234.565, -2, false), "1234,57") << "currency decimals";
    EXPECT_EQ(ELanguage(1033).FormatDouble(0.5, -1, false), "0.5");
    EXPECT_EQ(ELanguage(1031).FormatDouble(0.0, 2, true), "") << "no digit: empty";
    EXPECT_EQ(ELanguage(1036).FormatDouble(1e40, 2, false).GetLength(), 32) << "at most 32 characters";
}
