#pragma once
// Windows locale information for the locale ids the engine uses (1033, 2057, 1036, 4108,
// 1031, 2055, 1043): the item texts GetLocaleInfoA returns in code page 1252, the two
// calendar items the engine reads, the machine's default locales and the thread locale.
#include <cstdint>

namespace win {

using LCID = uint32_t;
using LANGID = uint16_t;
using LCTYPE = uint32_t;
using CALID = uint32_t;
using CALTYPE = uint32_t;

constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;

constexpr LANGID PrimaryLanguage(LANGID id) { return static_cast<LANGID>(id & 0x3FF); }
constexpr LANGID SubLanguage(LANGID id) { return static_cast<LANGID>(id >> 10); }
constexpr LANGID LangIdFromLcid(LCID lcid) { return static_cast<LANGID>(lcid & 0xFFFF); }

// Item flags.
constexpr LCTYPE LOCALE_NOUSEROVERRIDE = 0x80000000;
constexpr LCTYPE LOCALE_USE_CP_ACP = 0x40000000;
constexpr LCTYPE LOCALE_RETURN_NUMBER = 0x20000000;

// Items.
constexpr LCTYPE LOCALE_SLIST = 0x0C;
constexpr LCTYPE LOCALE_SDECIMAL = 0x0E;
constexpr LCTYPE LOCALE_STHOUSAND = 0x0F;
constexpr LCTYPE LOCALE_SCURRENCY = 0x14;
constexpr LCTYPE LOCALE_SMONDECIMALSEP = 0x16;
constexpr LCTYPE LOCALE_SMONTHOUSANDSEP = 0x17;
constexpr LCTYPE LOCALE_ICURRDIGITS = 0x19;
constexpr LCTYPE LOCALE_SDATE = 0x1D;
constexpr LCTYPE LOCALE_STIME = 0x1E;
constexpr LCTYPE LOCALE_SSHORTDATE = 0x1F;
constexpr LCTYPE LOCALE_SLONGDATE = 0x20;
constexpr LCTYPE LOCALE_IDATE = 0x21;
constexpr LCTYPE LOCALE_ITIME = 0x23;
constexpr LCTYPE LOCALE_IDAYLZERO = 0x26;
constexpr LCTYPE LOCALE_IMONLZERO = 0x27;
constexpr LCTYPE LOCALE_S1159 = 0x28;
constexpr LCTYPE LOCALE_S2359 = 0x29;
constexpr LCTYPE LOCALE_SDAYNAME1 = 0x2A;        // Monday; 0x2A-0x30
constexpr LCTYPE LOCALE_SABBREVDAYNAME1 = 0x31;  // 0x31-0x37
constexpr LCTYPE LOCALE_SMONTHNAME1 = 0x38;      // 0x38-0x43
constexpr LCTYPE LOCALE_SABBREVMONTHNAME1 = 0x44; // 0x44-0x4F
constexpr LCTYPE LOCALE_STIMEFORMAT = 0x1003;
constexpr LCTYPE LOCALE_ITIMEMARKPOSN = 0x1005;
constexpr LCTYPE LOCALE_ICALENDARTYPE = 0x1009;
constexpr LCTYPE LOCALE_IPAPERSIZE = 0x100A;
constexpr LCTYPE LOCALE_IOPTIONALCALENDAR = 0x100B;
constexpr LCTYPE LOCALE_IFIRSTDAYOFWEEK = 0x100C;
constexpr LCTYPE LOCALE_IFIRSTWEEKOFYEAR = 0x100D;

// Calendar items.
constexpr CALID CAL_GREGORIAN = 1;
constexpr CALTYPE CAL_ICALINTVALUE = 0x01;
constexpr CALTYPE CAL_ITWODIGITYEARMAX = 0x30;

// Copies the item's text and terminator into `data` and returns the characters written,
// terminator included; with size 0 returns the size needed. 0 when the locale or the
// item is unknown, the buffer too small, or LOCALE_RETURN_NUMBER asked for.
int GetLocaleInfoA(LCID lcid, LCTYPE type, char* data, int size);
// The same contract for the calendar items above (value out is not used).
int GetCalendarInfoA(LCID lcid, CALID calendar, CALTYPE type, char* data, int size, uint32_t* value);

// GetCalendarInfoA as the engine finds it by name in the loaded system library (older
// systems lack it); null when absent.
using CalendarInfoFunction = int (*)(LCID, CALID, CALTYPE, char*, int, uint32_t*);
CalendarInfoFunction FindCalendarInfo();
// Makes FindCalendarInfo answer null, as on a system without the function (tests).
void HideCalendarInfo(bool hidden);

bool IsValidLocale(LCID lcid);
LCID GetUserDefaultLCID();
LCID GetSystemDefaultLCID();
LANGID GetSystemDefaultLangID();
// LOCALE_USER_DEFAULT, LOCALE_SYSTEM_DEFAULT and the neutral forms become real locale ids.
LCID ConvertDefaultLocale(LCID lcid);

// The calling thread's locale: the user default until the thread sets its own.
LCID GetThreadLocale();
// False (the locale unchanged) for a locale id this machine does not know.
bool SetThreadLocale(LCID lcid);

// The machine's user and system default locales (1033 until set; tests set them).
void SetDefaultLocales(LCID user, LCID system);

} // namespace win
