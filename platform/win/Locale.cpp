#include "platform/win/Locale.h"

#include <atomic>
#include <cstring>
#include <string_view>

namespace win {

namespace {

struct Item {
    LCTYPE type;
    const char* text;
};

// Day names run Monday to Sunday, as the LOCALE_SDAYNAME items do.
struct Names {
    const char* days[7];
    const char* abbrevDays[7];
    const char* months[12];
    const char* abbrevMonths[12];
};

const Names kEnglishNames = {
    {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
    {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"},
    {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
     "November", "December"},
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
};

const Names kFrenchNames = {
    {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"},
    {"lun.", "mar.", "mer.", "jeu.", "ven.", "sam.", "dim."},
    {"janvier", "f\xE9vrier", "mars", "avril", "mai", "juin", "juillet", "ao\xFBt", "septembre", "octobre",
     "novembre", "d\xE9" "cembre"},
    {"janv.", "f\xE9vr.", "mars", "avr.", "mai", "juin", "juil.", "ao\xFBt", "sept.", "oct.", "nov.",
     "d\xE9" "c."},
};

const Names kGermanNames = {
    {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"},
    {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"},
    {"Januar", "Februar", "M\xE4rz", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
     "November", "Dezember"},
    {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"},
};

const Names kDutchNames = {
    {"maandag", "dinsdag", "woensdag", "donderdag", "vrijdag", "zaterdag", "zondag"},
    {"ma", "di", "wo", "do", "vr", "za", "zo"},
    {"januari", "februari", "maart", "april", "mei", "juni", "juli", "augustus", "september", "oktober",
     "november", "december"},
    {"jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sep", "okt", "nov", "dec"},
};

// One locale as Windows 7 reports it through GetLocaleInfoA (code page 1252 bytes).
struct LocaleData {
    LCID lcid;
    Item items[24];
    const Names* names;
};

const LocaleData kLocales[] = {
    {1033, // English (United States)
     {{LOCALE_SDECIMAL, "."}, {LOCALE_STHOUSAND, ","}, {LOCALE_SLIST, ","}, {LOCALE_SCURRENCY, "$"},
      {LOCALE_SMONDECIMALSEP, "."}, {LOCALE_SMONTHOUSANDSEP, ","}, {LOCALE_ICURRDIGITS, "2"},
      {LOCALE_S1159, "AM"}, {LOCALE_S2359, "PM"}, {LOCALE_STIMEFORMAT, "h:mm:ss tt"},
      {LOCALE_SSHORTDATE, "M/d/yyyy"}, {LOCALE_SLONGDATE, "dddd, MMMM dd, yyyy"}, {LOCALE_IDATE, "0"},
      {LOCALE_IFIRSTDAYOFWEEK, "6"}, {LOCALE_IFIRSTWEEKOFYEAR, "0"}, {LOCALE_ICALENDARTYPE, "1"},
      {LOCALE_IOPTIONALCALENDAR, "1"}, {LOCALE_SDATE, "/"}, {LOCALE_STIME, ":"}, {LOCALE_ITIME, "0"},
      {LOCALE_ITIMEMARKPOSN, "0"}, {LOCALE_IDAYLZERO, "0"}, {LOCALE_IMONLZERO, "0"},
      {LOCALE_IPAPERSIZE, "1"}},
     &kEnglishNames},
    {2057, // English (United Kingdom)
     {{LOCALE_SDECIMAL, "."}, {LOCALE_STHOUSAND, ","}, {LOCALE_SLIST, ","}, {LOCALE_SCURRENCY, "\xA3"},
      {LOCALE_SMONDECIMALSEP, "."}, {LOCALE_SMONTHOUSANDSEP, ","}, {LOCALE_ICURRDIGITS, "2"},
      {LOCALE_S1159, "AM"}, {LOCALE_S2359, "PM"}, {LOCALE_STIMEFORMAT, "HH:mm:ss"},
      {LOCALE_SSHORTDATE, "dd/MM/yyyy"}, {LOCALE_SLONGDATE, "dd MMMM yyyy"}, {LOCALE_IDATE, "1"},
      {LOCALE_IFIRSTDAYOFWEEK, "0"}, {LOCALE_IFIRSTWEEKOFYEAR, "2"}, {LOCALE_ICALENDARTYPE, "1"},
      {LOCALE_IOPTIONALCALENDAR, "1"}, {LOCALE_SDATE, "/"}, {LOCALE_STIME, ":"}, {LOCALE_ITIME, "1"},
      {LOCALE_ITIMEMARKPOSN, "0"}, {LOCALE_IDAYLZERO, "1"}, {LOCALE_IMONLZERO, "1"},
      {LOCALE_IPAPERSIZE, "9"}},
     &kEnglishNames},
    {1036, // French (France)
     {{LOCALE_SDECIMAL, ","}, {LOCALE_STHOUSAND, "\xA0"}, {LOCALE_SLIST, ";"}, {LOCALE_SCURRENCY, "\x80"},
      {LOCALE_SMONDECIMALSEP, ","}, {LOCALE_SMONTHOUSANDSEP, "\xA0"}, {LOCALE_ICURRDIGITS, "2"},
      {LOCALE_S1159, ""}, {LOCALE_S2359, ""}, {LOCALE_STIMEFORMAT, "HH:mm:ss"},
      {LOCALE_SSHORTDATE, "dd/MM/yyyy"}, {LOCALE_SLONGDATE, "dddd d MMMM yyyy"}, {LOCALE_IDATE, "1"},
      {LOCALE_IFIRSTDAYOFWEEK, "0"}, {LOCALE_IFIRSTWEEKOFYEAR, "2"}, {LOCALE_ICALENDARTYPE, "1"},
      {LOCALE_IOPTIONALCALENDAR, "1"}, {LOCALE_SDATE, "/"}, {LOCALE_STIME, ":"}, {LOCALE_ITIME, "1"},
      {LOCALE_ITIMEMARKPOSN, "0"}, {LOCALE_IDAYLZERO, "1"}, {LOCALE_IMONLZERO, "1"},
      {LOCALE_IPAPERSIZE, "9"}},
     &kFrenchNames},
    {4108, // French (Switzerland)
     {{LOCALE_SDECIMAL, "."}, {LOCALE_STHOUSAND, "'"}, {LOCALE_SLIST, ";"}, {LOCALE_SCURRENCY, "fr."},
      {LOCALE_SMONDECIMALSEP, "."}, {LOCALE_SMONTHOUSANDSEP, "'"}, {LOCALE_ICURRDIGITS, "2"},
      {LOCALE_S1159, ""}, {LOCALE_S2359, ""}, {LOCALE_STIMEFORMAT, "HH:mm:ss"},
      {LOCALE_SSHORTDATE, "dd.MM.yyyy"}, {LOCALE_SLONGDATE, "dddd, d. MMMM yyyy"}, {LOCALE_IDATE, "1"},
      {LOCALE_IFIRSTDAYOFWEEK, "0"}, {LOCALE_IFIRSTWEEKOFYEAR, "2"}, {LOCALE_ICALENDARTYPE, "1"},
      {LOCALE_IOPTIONALCALENDAR, "1"}, {LOCALE_SDATE, "."}, {LOCALE_STIME, ":"}, {LOCALE_ITIME, "1"},
      {LOCALE_ITIMEMARKPOSN, "0"}, {LOCALE_IDAYLZERO, "1"}, {LOCALE_IMONLZERO, "1"},
      {LOCALE_IPAPERSIZE, "9"}},
     &kFrenchNames},
    {1031, // German (Germany)
     {{LOCALE_SDECIMAL, ","}, {LOCALE_STHOUSAND, "."}, {LOCALE_SLIST, ";"}, {LOCALE_SCURRENCY, "\x80"},
      {LOCALE_SMONDECIMALSEP, ","}, {LOCALE_SMONTHOUSANDSEP, "."}, {LOCALE_ICURRDIGITS, "2"},
      {LOCALE_S1159, ""}, {LOCALE_S2359, ""}, {LOCALE_STIMEFORMAT, "HH:mm:ss"},
      {LOCALE_SSHORTDATE, "dd.MM.yyyy"}, {LOCALE_SLONGDATE, "dddd, d. MMMM yyyy"}, {LOCALE_IDATE, "1"},
      {LOCALE_IFIRSTDAYOFWEEK, "0"}, {LOCALE_IFIRSTWEEKOFYEAR, "2"}, {LOCALE_ICALENDARTYPE, "1"},
      {LOCALE_IOPTIONALCALENDAR, "1"}, {LOCALE_SDATE, "."}, {LOCALE_STIME, ":"}, {LOCALE_ITIME, "1"},
      {LOCALE_ITIMEMARKPOSN, "0"}, {LOCALE_IDAYLZERO, "1"}, {LOCALE_IMONLZERO, "1"},
      {LOCALE_IPAPERSIZE, "9"}},
     &kGermanNames},
    {2055, // German (Switzerland)
     {{LOCALE_SDECIMAL, "."}, {LOCALE_STHOUSAND, "'"}, {LOCALE_SLIST, ";"}, {LOCALE_SCURRENCY, "Fr."},
      {LOCALE_SMONDECIMALSEP, "."}, {LOCALE_SMONTHOUSANDSEP, "'"}, {LOCALE_ICURRDIGITS, "2"},
      {LOCALE_S1159, ""}, {LOCALE_S2359, ""}, {LOCALE_STIMEFORMAT, "HH:mm:ss"},
      {LOCALE_SSHORTDATE, "dd.MM.yyyy"}, {LOCALE_SLONGDATE, "dddd, d. MMMM yyyy"}, {LOCALE_IDATE, "1"},
      {LOCALE_IFIRSTDAYOFWEEK, "0"}, {LOCALE_IFIRSTWEEKOFYEAR, "2"}, {LOCALE_ICALENDARTYPE, "1"},
      {LOCALE_IOPTIONALCALENDAR, "1"}, {LOCALE_SDATE, "."}, {LOCALE_STIME, ":"}, {LOCALE_ITIME, "1"},
      {LOCALE_ITIMEMARKPOSN, "0"}, {LOCALE_IDAYLZERO, "1"}, {LOCALE_IMONLZERO, "1"},
      {LOCALE_IPAPERSIZE, "9"}},
     &kGermanNames},
    {1043, // Dutch (Netherlands)
     {{LOCALE_SDECIMAL, ","}, {LOCALE_STHOUSAND, "."}, {LOCALE_SLIST, ";"}, {LOCALE_SCURRENCY, "\x80"},
      {LOCALE_SMONDECIMALSEP, ","}, {LOCALE_SMONTHOUSANDSEP, "."}, {LOCALE_ICURRDIGITS, "2"},
      {LOCALE_S1159, ""}, {LOCALE_S2359, ""}, {LOCALE_STIMEFORMAT, "H:mm:ss"},
      {LOCALE_SSHORTDATE, "d-M-yyyy"}, {LOCALE_SLONGDATE, "dddd d MMMM yyyy"}, {LOCALE_IDATE, "1"},
      {LOCALE_IFIRSTDAYOFWEEK, "0"}, {LOCALE_IFIRSTWEEKOFYEAR, "2"}, {LOCALE_ICALENDARTYPE, "1"},
      {LOCALE_IOPTIONALCALENDAR, "1"}, {LOCALE_SDATE, "-"}, {LOCALE_STIME, ":"}, {LOCALE_ITIME, "1"},
      {LOCALE_ITIMEMARKPOSN, "0"}, {LOCALE_IDAYLZERO, "0"}, {LOCALE_IMONLZERO, "0"},
      {LOCALE_IPAPERSIZE, "9"}},
     &kDutchNames},
};


const LocaleData* FindLocale(LCID lcid)
{
    for (const LocaleData& l : kLocales)
        if (l.lcid == lcid)
            return &l;
    return nullptr;
}

const char* FindItem(const LocaleData& l, LCTYPE type)
{
    if (type >= LOCALE_SDAYNAME1 && type < LOCALE_SDAYNAME1 + 7)
        return l.names->days[type - LOCALE_SDAYNAME1];
    if (type >= LOCALE_SABBREVDAYNAME1 && type < LOCALE_SABBREVDAYNAME1 + 7)
        return l.names->abbrevDays[type - LOCALE_SABBREVDAYNAME1];
    if (type >= LOCALE_SMONTHNAME1 && type < LOCALE_SMONTHNAME1 + 12)
        return l.names->months[type - LOCALE_SMONTHNAME1];
    if (type >= LOCALE_SABBREVMONTHNAME1 && type < LOCALE_SABBREVMONTHNAME1 + 12)
        return l.names->abbrevMonths[type - LOCALE_SABBREVMONTHNAME1];
    for (const Item& item : l.items)
        if (item.type == type)
            return item.text;
    return nullptr;
}

// The Windows contract of the A-form information calls: size 0 asks for the size.
int CopyOut(std::string_view text, char* data, int size)
{
    const int needed = static_cast<int>(text.size()) + 1;
    if (size == 0)
        return needed;
    if (!data || size < needed)
        return 0;
    std::memcpy(data, text.data(), text.size());
    data[text.size()] = 0;
    return needed;
}

std::atomic<bool> g_calendarInfoHidden{false};
std::atomic<LCID> g_userDefault{1033};
std::atomic<LCID> g_systemDefault{1033};
thread_local LCID t_threadLocale = 0;

} // namespace

int GetLocaleInfoA(LCID lcid, LCTYPE type, char* data, int size)
{
    if (size < 0 || (type & LOCALE_RETURN_NUMBER))
        return 0;
    const LocaleData* l = FindLocale(ConvertDefaultLocale(lcid));
    if (!l)
        return 0;
    const char* text = FindItem(*l, type & ~(LOCALE_NOUSEROVERRIDE | LOCALE_USE_CP_ACP));
    return text ? CopyOut(text, data, size) : 0;
}

int GetCalendarInfoA(LCID lcid, CALID calendar, CALTYPE type, char* data, int size, uint32_t*)
{
    if (size < 0 || calendar != CAL_GREGORIAN || !FindLocale(ConvertDefaultLocale(lcid)))
        return 0;
    switch (type) {
    case CAL_ICALINTVALUE:
        return CopyOut("1", data, size);
    case CAL_ITWODIGITYEARMAX:
        return CopyOut("2029", data, size);
    default:
        return 0;
    }
}

CalendarInfoFunction FindCalendarInfo()
{
    return g_calendarInfoHidden.load(std::memory_order_relaxed) ? nullptr : &GetCalendarInfoA;
}

void HideCalendarInfo(bool hidden) { g_calendarInfoHidden.store(hidden, std::memory_order_relaxed); }

bool IsValidLocale(LCID lcid) { return FindLocale(lcid) != nullptr; }

LCID GetUserDefaultLCID() { return g_userDefault.load(std::memory_order_relaxed); }

LCID GetSystemDefaultLCID() { return g_systemDefault.load(std::memory_order_relaxed); }

LANGID GetSystemDefaultLangID() { return LangIdFromLcid(GetSystemDefaultLCID()); }

LCID ConvertDefaultLocale(LCID lcid)
{
    if (lcid == 0 || lcid == LOCALE_USER_DEFAULT)
        return GetUserDefaultLCID();
    if (lcid == LOCALE_SYSTEM_DEFAULT)
        return GetSystemDefaultLCID();
    // A neutral sublanguage stands for the default sublanguage of that language.
    if (SubLanguage(LangIdFromLcid(lcid)) == 0)
        return (lcid & ~LCID{0xFFFF}) | (1u << 10) | PrimaryLanguage(LangIdFromLcid(lcid));
    return lcid;
}

LCID GetThreadLocale() { return t_threadLocale ? t_threadLocale : GetUserDefaultLCID(); }

bool SetThreadLocale(LCID lcid)
{
    if (!IsValidLocale(lcid))
        return false;
    t_threadLocale = lcid;
    return true;
}

void SetDefaultLocales(LCID user, LCID system)
{
    g_userDefault.store(user, std::memory_order_relaxed);
    g_systemDefault.store(system, std::memory_order_relaxed);
}

} // namespace win
