#include "foundation/locale/LanguageCache.h"

#include <cstring>

#include "foundation/process/EInitInfos.h"
#include "foundation/strings/StringResources.h"
#include "platform/win/Locale.h"

namespace {

constexpr uint32_t kStandardWordsString = 64000;
// The fixed language of the Internet date forms: primary language 0x3FF, sublanguage 1.
constexpr win::LANGID kInternetLanguage = 0x7FF;
constexpr win::LCID kInternetSource = 1033;
constexpr uint32_t kItemFlags = win::LOCALE_NOUSEROVERRIDE | win::LOCALE_USE_CP_ACP | win::LOCALE_RETURN_NUMBER;

// A Windows information call made twice: once for the size, once for the text.
template <typename Call>
Chaine ReadInfo(Call call)
{
    const int size = call(nullptr, 0);
    if (size <= 1)
        return Chaine();
    Chaine text;
    char* buffer = text.GetBufferSetLength(size - 1);
    const int written = call(buffer, size);
    text.ReleaseBuffer(written > 0 ? written - 1 : 0);
    return text;
}

} // namespace

LanguageCache::LanguageCache(uint32_t lcid) : m_lcid(lcid), m_patterns(NewPatterns())
{
    m_calendarId = static_cast<uint16_t>(LocaleNumber(win::LOCALE_ICALENDARTYPE));
}

LanguageCache::~LanguageCache() = default;

Chaine LanguageCache::GetLocaleItem(uint32_t type) const
{
    type &= ~win::LOCALE_RETURN_NUMBER;
    win::LCID source = m_lcid;
    const win::LANGID language = win::LangIdFromLcid(m_lcid);
    if (win::PrimaryLanguage(language) == 0x3FF) {
        if (language != kInternetLanguage)
            return Chaine();
        switch (type & ~kItemFlags) {
        case win::LOCALE_SSHORTDATE: return Chaine("yyyyMMdd");
        case win::LOCALE_IDATE: return Chaine("2");
        case win::LOCALE_IDAYLZERO:
        case win::LOCALE_IMONLZERO: return Chaine("1");
        default: source = kInternetSource;
        }
    }
    return ReadInfo([&](char* data, int size) { return win::GetLocaleInfoA(source, type, data, size); });
}

Chaine LanguageCache::GetCalendarItem(uint32_t type) const
{
    const win::CalendarInfoFunction calendarInfo = win::FindCalendarInfo();
    if (!calendarInfo) {
        switch (type) {
        case win::CAL_ICALINTVALUE: return GetLocaleItem(win::LOCALE_IOPTIONALCALENDAR);
        case win::CAL_ITWODIGITYEARMAX: return Chaine("2029");
        default: return Chaine();
        }
    }
    // The Internet language takes its calendar from English, as it does its other items.
    const win::LCID source = win::LangIdFromLcid(m_lcid) == kInternetLanguage ? kInternetSource : m_lcid;
    const win::CALID calendar = m_calendarId.load(std::memory_order_relaxed);
    return ReadInfo([&](char* data, int size) { return calendarInfo(source, calendar, type, data, size, nullptr); });
}

uint32_t LanguageCache::LocaleNumber(uint32_t type) const
{
    return static_cast<uint32_t>(GetLocaleItem(type).ToInt());
}

void LanguageCache::Load(Group group, void (LanguageCache::*read)())
{
    if (IsLoaded(group))
        return;
    sys::SingleLock lock(m_lock);
    if (m_loaded.load(std::memory_order_relaxed) & group)
        return; // another thread loaded it while this one waited
    (this->*read)();
    m_loaded.fetch_or(group, std::memory_order_release);
}

void LanguageCache::ReadMonthNames()
{
    for (uint32_t i = 0; i < 12; ++i)
        m_months.Add(GetLocaleItem(win::LOCALE_SMONTHNAME1 + i));
    for (uint32_t i = 0; i < 12; ++i)
        m_abbrevMonths.Add(GetLocaleItem(win::LOCALE_SABBREVMONTHNAME1 + i));
}

void LanguageCache::ReadDayNames()
{
    for (uint32_t i = 0; i < 7; ++i)
        m_days.Add(GetLocaleItem(win::LOCALE_SDAYNAME1 + i));
    for (uint32_t i = 0; i < 7; ++i)
        m_abbrevDays.Add(GetLocaleItem(win::LOCALE_SABBREVDAYNAME1 + i));
}

void LanguageCache::ReadDateSettings()
{
    m_dateOrder = LocaleNumber(win::LOCALE_IDATE);
    m_twoDigitYearMax = static_cast<uint16_t>(GetCalendarItem(win::CAL_ITWODIGITYEARMAX).ToInt());
    if (m_calendarId.load(std::memory_order_relaxed) == 0)
        m_calendarId.store(1, std::memory_order_relaxed);
    m_firstDayOfWeek = static_cast<uint16_t>(LocaleNumber(win::LOCALE_IFIRSTDAYOFWEEK));
    m_firstWeekOfYear = LocaleNumber(win::LOCALE_IFIRSTWEEKOFYEAR);
}

void LanguageCache::ReadTimeSettings()
{
    m_am = GetLocaleItem(win::LOCALE_S1159);
    m_pm = GetLocaleItem(win::LOCALE_S2359);
    m_timeFormat = GetLocaleItem(win::LOCALE_STIMEFORMAT);
    if (!std::strchr(m_timeFormat, 's')) {
        m_shortTimeText = m_timeFormat;
        return;
    }
    const Chaine separator = GetLocaleItem(win::LOCALE_STIME);
    if (LocaleNumber(win::LOCALE_ITIME) != 0)
        m_shortTimeText = Chaine("HH") + separator + "mm";
    // A 12-hour clock keeps two minute digits: "3:05 PM", never "3:5 PM".
    else if (LocaleNumber(win::LOCALE_ITIMEMARKPOSN) != 0)
        m_shortTimeText = Chaine("tt h") + separator + "mm";
    else
        m_shortTimeText = Chaine("h") + separator + "mm tt";
}

void LanguageCache::ReadStandardWords()
{
    WideResourceBuffer buffer;
    Chaine text;
    if (LoadStringInLanguage(buffer, kStandardWordsString, GetDllInstance(), win::LangIdFromLcid(m_lcid)))
        text = buffer.ToChaine();
    m_standardWords = StandardWordsFrom(text);
}

PTableau<Chaine> LanguageCache::StandardWordsFrom(const Chaine& text)
{
    const PTableau<Chaine> loaded = text.Split(';');
    const PTableau<Chaine>& defaults = DefaultStandardWords();
    PTableau<Chaine> words;
    for (unsigned i = 0; i < defaults.Size(); ++i) {
        const Chaine word = loaded.GetAt(i);
        words.Add(word.IsEmpty() ? defaults.GetAt(i) : word);
    }
    return words;
}

void LanguageCache::ReadBooleans()
{
    LoadStandardWords();
    m_trueWords.Add(m_standardWords.GetAt(kYes));
    m_trueWords.Add(m_standardWords.GetAt(kTrue));
    for (const char* word : {"yes", "true", "1"})
        m_trueWords.Add(Chaine(word));
    m_falseWords.Add(m_standardWords.GetAt(kNo));
    m_falseWords.Add(m_standardWords.GetAt(kFalse));
    for (const char* word : {"no", "false", "0"})
        m_falseWords.Add(Chaine(word));
}

const PTableau<Chaine>& LanguageCache::DefaultStandardWords()
{
    // Torn down with the module's other statics, under the identifier they know it by.
    static const PTableau<Chaine>* words = [] {
        auto* list = new PTableau<Chaine>(
            Chaine("OK;Cancel;Abort;Retry;Ignore;Yes;No;True;False;Close;Help;Previous;Next;Finish;Error;Warning;"
                   "Info;Disk;Directory;Path;File;Finished;Application;DB;Status;Date;Description")
                .Split(';'));
        EInitInfos(&EInitInfos::DeleteAtLevel4<PTableau<Chaine>>, list, "ELanguageInfos", "", 59).Register();
        return list;
    }();
    return *words;
}
