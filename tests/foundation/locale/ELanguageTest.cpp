#include <gtest/gtest.h>

#include "foundation/locale/ELanguage.h"
#include "foundation/process/EInitInfos.h"
#include "platform/win/Locale.h"
#include "tests/support/ChainePrinter.h"

namespace {

std::string Words(const PTableau<Chaine>& list)
{
    std::string s;
    for (unsigned i = 0; i < list.Size(); ++i)
        s += std::string(i ? ";" : "") + list.GetAt(i).GetString();
    return s;
}

} // namespace

TEST(ELanguage, InternetLanguageIsEnglishWithItsOwnDates)
{
    const ELanguage internet(2047);
    const LanguageCache& cache = internet.GetCache();
    EXPECT_STREQ(cache.GetLocaleItem(win::LOCALE_SSHORTDATE), "yyyyMMdd");
    EXPECT_STREQ(cache.GetLocaleItem(win::LOCALE_IDATE), "2");
    EXPECT_STREQ(cache.GetLocaleItem(win::LOCALE_IDAYLZERO), "1");
    EXPECT_EQ(internet.GetDateOrder(), 2u);
    EXPECT_STREQ(internet.GetNumberSettings().GetDecimalSeparator(), ".");
    EXPECT_EQ(Words(internet.GetMonthNames(false)), Words(ELanguage(1033).GetMonthNames(false)));
    EXPECT_STREQ(cache.GetLocaleItem(win::LOCALE_SLONGDATE), "dddd, MMMM dd, yyyy");
    EXPECT_EQ(internet.GetTwoDigitYearMax(), 2029) << "the calendar of English too";
    EXPECT_TRUE(ELanguage(0xBFF).GetCache().GetLocaleItem(win::LOCALE_SDECIMAL).IsEmpty())
        << "other ids of the private primary language have nothing";
}

TEST(ELanguage, DefaultIdsAndSharing)
{
    EXPECT_EQ(ELanguage(win::LOCALE_USER_DEFAULT).GetLCID(), win::GetUserDefaultLCID());
    EXPECT_EQ(ELanguage(win::LOCALE_SYSTEM_DEFAULT).GetLCID(), win::GetSystemDefaultLCID());
    EXPECT_EQ(ELanguage(0x0C).GetLCID(), 1036u);
    EXPECT_EQ(&ELanguage(1036).GetCache(), &ELanguage(0x0C).GetCache()) << "one cache per id";
    EXPECT_NE(&ELanguage(1036).GetCache(), &ELanguage(2057).GetCache());
}

TEST(ELanguage, GroupsOfTheDateAndTime)
{
    const ELanguage french(1036);
    EXPECT_EQ(french.GetDateOrder(), 1u);
    EXPECT_EQ(french.GetFirstDayOfWeek(), 0);
    EXPECT_EQ(french.GetFirstWeekOfYear(), 2u);
    EXPECT_EQ(french.GetCalendarId(), 1);
    EXPECT_STREQ(french.GetShortTimeText(), "HH:mm") << "24-hour clock, seconds dropped";
    EXPECT_STREQ(ELanguage(1033).GetShortTimeText(), "h:mm tt") << "12-hour clock, designator after";
    EXPECT_STREQ(ELanguage(1033).GetAMDesignator(), "AM");
    EXPECT_TRUE(french.GetPMDesignator().IsEmpty());
    EXPECT_TRUE(french.GetCache().IsLoaded(LanguageCache::kTimeSettings));
    EXPECT_FALSE(ELanguage(1043).GetCache().IsLoaded(LanguageCache::kTimeSettings)) << "loaded on demand";
}

TEST(ELanguage, CalendarItemsWithoutTheSystemFunction)
{
    const LanguageCache& dutch = ELanguage(1043).GetCache();
    win::HideCalendarInfo(true);
    EXPECT_STREQ(dutch.GetCalendarItem(win::CAL_ITWODIGITYEARMAX), "2029");
    EXPECT_STREQ(dutch.GetCalendarItem(win::CAL_ICALINTVALUE), "1") << "the optional calendar of the locale";
    EXPECT_TRUE(dutch.GetCalendarItem(0x2F).IsEmpty());
    win::HideCalendarInfo(false);
    EXPECT_STREQ(dutch.GetCalendarItem(win::CAL_ITWODIGITYEARMAX), "2029");
    EXPECT_TRUE(ELanguage(3084).GetCache().GetCalendarItem(win::CAL_ITWODIGITYEARMAX).IsEmpty())
        << "the system knows no such locale";
}

TEST(ELanguage, NumberGroup)
{
    const LanguageCache& swiss = ELanguage(2055).GetNumberSettings();
    EXPECT_STREQ(swiss.GetDecimalSeparator(), ".");
    EXPECT_STREQ(swiss.GetThousandsSeparator(), "'");
    EXPECT_STREQ(swiss.GetListSeparator(), ";");
    EXPECT_STREQ(swiss.GetCurrencySymbol(), "Fr.");
    EXPECT_STREQ(swiss.GetMainCurrencyUnit(), "Fr.") << "units named by the symbol";
    EXPECT_TRUE(swiss.GetFractionCurrencyUnit().IsEmpty());
    EXPECT_STREQ(ELanguage(1036).GetNumberSettings().GetMonetaryThousandsSeparator(), "\xA0");
}

TEST(ELanguage, NamesAndLookUp)
{
    const ELanguage french(1036);
    EXPECT_EQ(Words(french.GetDayNames(true)), "lun.;mar.;mer.;jeu.;ven.;sam.;dim.");
    EXPECT_EQ(french.FindMonthName("AO\xDBT", false), 8) << "without case, accents included";
    EXPECT_EQ(french.FindMonthName("juil.", true), 7);
    EXPECT_EQ(french.FindDayName("Dimanche", false), 7);
    EXPECT_EQ(french.FindDayName("sunday", false), 0);
}

TEST(ELanguage, StandardWords)
{
    const ELanguage french(1036);
    EXPECT_EQ(Words(french.GetStandardWords()),
              "OK;Annuler;Abandonner;R\xE9" "essayer;Ignorer;Oui;Non;Vrai;Faux;Fermer;Aide;Pr\xE9" "c\xE9" "dent;"
              "Suivant;Terminer;Erreur;Avertissement;Information;Disque;R\xE9pertoire;Chemin;Fichier;Termin\xE9;"
              "Application;Dossier;Etat;Date;Description");
    EXPECT_STREQ(french.GetYesNoText(true), "Oui");
    EXPECT_STREQ(ELanguage(2055).GetYesNoText(false), "Nein");
    EXPECT_STREQ(ELanguage(1033).GetYesNoText(true), "Oui") << "no English table: the default search finds French";

    const PTableau<Chaine> five = LanguageCache::StandardWordsFrom("OK;Annuler;Abandonner;R\xE9" "essayer;Ignorer");
    ASSERT_EQ(five.Size(), 27u);
    EXPECT_STREQ(five.GetAt(4), "Ignorer");
    EXPECT_STREQ(five.GetAt(5), "Yes") << "beyond the loaded list: the English word";
    EXPECT_STREQ(LanguageCache::StandardWordsFrom("OK;;X").GetAt(1), "Cancel") << "an empty word too";
    EXPECT_STREQ(LanguageCache::StandardWordsFrom("").GetAt(26), "Description");
}

TEST(ELanguage, DefaultWordsJoinTheOrderedTeardown)
{
    ASSERT_EQ(LanguageCache::DefaultStandardWords().Size(), 27u);
    const EInitInfos again(&EInitInfos::DeleteAtLevel4<int>, nullptr, "ELanguageInfos", "", 59);
    EXPECT_FALSE(again.Register()) << "already registered under that identifier";
}

TEST(ELanguage, ParseBoolInFrench)
{
    struct Case {
        const char* text;
        bool recognised;
        bool value;
    };
    const Case cases[] = {
        {"oui", true, true},
        {"VRAI", true, true},
        {"o", true, true},      // one character: the first letter of a word
        {"1", true, true},
        {" yes ", true, true},  // blanks trimmed; the English words always count
        {"n", true, false},
        {"0", true, false},
        {"Faux", true, false},
        {"maybe", false, false},
        {"", false, false},
        {"  ", false, false},
        {"ou", false, false},   // longer texts must be whole words
    };
    const ELanguage french(1036);
    for (const Case& c : cases) {
        bool value = !c.value;
        EXPECT_EQ(french.ParseBool(c.text, value), c.recognised) << "'" << c.text << "'";
        EXPECT_EQ(value, c.recognised ? c.value : !c.value) << "'" << c.text << "'";
    }
    bool value = false;
    EXPECT_TRUE(ELanguage(2055).ParseBool("j", value));
    EXPECT_TRUE(value);
}

TEST(ELanguage, MatchNameInFrench)
{
    struct Case {
        const char* text;
        const char* match;
    };
    const Case cases[] = {
        {"mars 2020", "mars"},
        {"marsupial", ""},      // a name inside a longer word
        {"MARS", "MARS"},       // the text's own characters
        {"mardi 3", "mardi"},   // days after months
        {"sept.2020", "sept."}, // an abbreviation
        {"mars2020", "mars"},   // a digit separates
        {"marsupial.", "mars"}, // a text ending in a separator accepts any prefix name
        {"", ""},
    };
    const ELanguage french(1036);
    for (const Case& c : cases)
        EXPECT_STREQ(french.MatchName(c.text), c.match) << c.text;
    EXPECT_STREQ(ELanguage(1033).MatchName("pm."), "pm") << "designators last";
}
