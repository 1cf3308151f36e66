#include <gtest/gtest.h>

#include "foundation/numbers/words/AmountInWordsFr.h"
#include "tests/support/ChainePrinter.h"

namespace {

constexpr const char* kEuros = "euros,euro;centimes,centime";

struct Case {
    double value;
    int sublanguage;
    const char* units;
    const char* text;
    const char* intent;
};

} // namespace

TEST(AmountInWordsFr, TwoDecimalsModeThree)
{
    const Case cases[] = {
        {12.5, 1, kEuros, "douze euros et cinquante centimes", "whole part and fraction"},
        {1, 1, kEuros, "un euro", "the form for one"},
        {0, 1, kEuros, "z\xE9ro euro", "zero takes the form for one"},
        {-2, 1, kEuros, "moins deux euros", "negative"},
        {0.01, 1, kEuros, "z\xE9ro euro et un centime", "a fraction alone keeps the whole part"},
        {21, 1, kEuros, "vingt-et-un euros", "-et- before un"},
        {71, 1, kEuros, "soixante-et-onze euros", "-et- before onze"},
        {80, 1, kEuros, "quatre-vingts euros", "quatre-vingts at the end"},
        {81, 1, kEuros, "quatre-vingt-un euros", "no -et- after quatre-vingt"},
        {91, 1, kEuros, "quatre-vingt-onze euros", "quatre-vingt-onze"},
        {99, 1, kEuros, "quatre-vingt-dix-neuf euros", "quatre-vingt-dix-neuf"},
        {71, 2, kEuros, "septante-et-un euros", "septante outside France"},
        {80, 2, kEuros, "quatre-vingts euros", "80 has no regional word"},
        {81, 2, kEuros, "quatre-vingt-un euros", "81 outside France"},
        {91, 2, kEuros, "nonante-et-un euros", "nonante outside France"},
        {71, 6, kEuros, "soixante-et-onze euros", "sublanguage 6 says soixante-dix"},
        {200, 1, kEuros, "deux cents euros", "cents at the end"},
        {201, 1, kEuros, "deux cent un euros", "cent before more"},
        {200, 2, kEuros, "deux cents euros", "the same with sublanguage 2"},
        {201, 2, kEuros, "deux cent un euros", "the same with sublanguage 2"},
        {1000, 1, kEuros, "mille euros", "mille without un"},
        {2000, 1, kEuros, "deux mille euros", "mille without plural"},
        {200000, 1, kEuros, "deux cent mille euros", "no plural on cent before mille"},
        {200200, 1, kEuros, "deux cent mille deux cents euros", "cents only at the end"},
        {80000, 1, kEuros, "quatre-vingts mille euros", "quatre-vingts keeps its form before mille"},
        {200000000, 1, kEuros, "deux cents millions d'euros", "cents before millions, a noun"},
        {1000000, 1, kEuros, "un million d'euros", "d' before a vowel"},
        {2000005, 1, kEuros, "deux millions cinq euros", "a lower group takes the plain unit"},
        {3000000, 1, "francs,franc", "trois millions de francs", "de before a consonant"},
        {1e9, 1, kEuros, "un milliard d'euros", "milliard"},
        {1e15, 1, kEuros, "un million de milliards d'euros", "the last named group"},
        {2e18, 1, kEuros, "deux billiards d'euros", "the groups restart under billiards"},
        {12, 1, "", "douze", "no units"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AmountInWordsFr(c.sublanguage, c.value, 2, 3, c.units, 0, 0), c.text) << c.intent;
}

TEST(AmountInWordsFr, GenderReachesOnlyTheWordForOne)
{
    const char* units = "euros,euro;unit\xE9s,unit\xE9";
    EXPECT_EQ(AmountInWordsFr(1, 0.01, 2, 3, units, 0, 2), "z\xE9ro euro et une unit\xE9");
    EXPECT_EQ(AmountInWordsFr(1, 0.21, 2, 3, units, 0, 2), "z\xE9ro euro et vingt-et-un unit\xE9s");
    EXPECT_EQ(AmountInWordsFr(1, 1, 2, 3, "livres,livre", 2, 0), "une livre");
    EXPECT_EQ(HundredsInWordsFr(21, false, 1, 2), "vingt-et-une");
}

TEST(AmountInWordsFr, DecimalStyleWithoutFractionUnits)
{
    EXPECT_EQ(AmountInWordsFr(1, 3.05, 2, 3, "livres,livre", 0, 0), "trois livres virgule z\xE9ro cinq");
    EXPECT_EQ(AmountInWordsFr(1, 3.5, -1, 3, "livres,livre", 0, 0), "trois livres virgule cinq");
    EXPECT_EQ(AmountInWordsFr(1, 3.5, 2, 3, "euro", 0, 0), "trois euro cinquante")
        << "a currency word is not written as a decimal number";
    EXPECT_EQ(AmountInWordsFr(1, 3.5, 2, 3, "\x80", 0, 0), "trois \x80 cinquante");
}

TEST(AmountInWordsFr, CurrencyUnitWords)
{
    struct Row {
        const char* symbol;
        const char* main;
        const char* fraction;
        const char* fractionSymbol;
    } rows[] = {
        {"\x80", "euro", "centime", "c"}, {"F", "franc", "centime", "c"},
        {"$", "dollar", "cent", "c"},     {"\xA3", "livre", "", ""},
        {"CHF", "CHF", "", ""},           {"\xA5", "\xA5", "", ""},
    };
    for (const Row& r : rows) {
        Chaine fractionSymbol("x"), main("x"), fraction("x");
        CurrencyUnitWordsFr(r.symbol, fractionSymbol, main, fraction);
        EXPECT_EQ(main, r.main) << r.symbol;
        EXPECT_EQ(fraction, r.fraction) << r.symbol;
        EXPECT_EQ(fractionSymbol, r.fractionSymbol) << r.symbol;
    }
}
