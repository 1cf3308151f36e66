#include "foundation/locale/ELanguage.h"

#include <cstring>
#include <mutex>

#include "foundation/collections/EAssociative.h"
#include "foundation/locale/ELoc.h"
#include "platform/win/Locale.h"

namespace {

using CacheHandle = SharedHandle<LanguageCache, Shared<LanguageCache>>;

// The caches by locale id. The lock guards the first creation of a cache when two
// threads ask for a new id at once; caches are never removed while the module runs.
struct CacheTable {
    std::mutex lock;
    FSortedMap<uint32_t, CacheHandle> caches;
};

CacheTable& Caches()
{
    static CacheTable table;
    return table;
}

CacheHandle CacheFor(uint32_t lcid)
{
    CacheTable& table = Caches();
    std::lock_guard guard(table.lock);
    const int i = table.caches.Find(lcid, kFindOrAdd);
    CacheHandle& handle = table.caches[static_cast<unsigned>(i)].value;
    if (!handle)
        handle = CacheHandle(std::make_unique<LanguageCache>(lcid));
    return handle;
}

uint32_t ResolveLcid(uint32_t lcid)
{
    switch (lcid) {
    case win::LOCALE_USER_DEFAULT: return win::GetUserDefaultLCID();
    case win::LOCALE_SYSTEM_DEFAULT: return win::GetSystemDefaultLCID();
    case ELanguage::kFormatting: return ELoc::GetDefaultLCID();
    default: return win::ConvertDefaultLocale(lcid);
    }
}

int FindName(const PTableau<Chaine>& names, const Chaine& text)
{
    for (unsigned i = 0; i < names.Size(); ++i)
        if (names.GetAt(i).EqualsNoCase(text))
            return static_cast<int>(i) + 1;
    return 0;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A word matches a one-character text by its first character, a longer text whole.
int MatchWord(const PTableau<Chaine>& words, const Chaine& text)
{
    for (unsigned i = 0; i < words.Size(); ++i) {
        const Chaine word = words.GetAt(i);
        const bool match = text.GetLength() == 1 ? !word.IsEmpty() && text.IsCharNoCase(word[0])
                                                 : word.EqualsNoCase(text);
        if (match)
            return static_cast<int>(i);
    }
    return -1;
}

bool IsNameSeparator(char c) { return c != 0 && std::strchr(" .,;:!?*=+-%/\\()[]0123456879", c); }

} // namespace

ELanguage::ELanguage(uint32_t lcid) : m_lcid(ResolveLcid(lcid)), m_cache(CacheFor(m_lcid)) {}

const PTableau<Chaine>& ELanguage::GetDayNames(bool abbreviated) const
{
    m_cache->LoadDayNames();
    return m_cache->DayNames(abbreviated);
}

const PTableau<Chaine>& ELanguage::GetMonthNames(bool abbreviated) const
{
    m_cache->LoadMonthNames();
    return m_cache->MonthNames(abbreviated);
}

int ELanguage::FindDayName(const Chaine& text, bool abbreviated) const
{
    return FindName(GetDayNames(abbreviated), text);
}

int ELanguage::FindMonthName(const Chaine& text, bool abbreviated) const
{
    return FindName(GetMonthNames(abbreviated), text);
}

const Chaine& ELanguage::GetAMDesignator() const
{
    m_cache->LoadTimeSettings();
    return m_cache->GetAMDesignator();
}

const Chaine& ELanguage::GetPMDesignator() const
{
    m_cache->LoadTimeSettings();
    return m_cache->GetPMDesignator();
}

const Chaine& ELanguage::GetShortTimeText() const
{
    m_cache->LoadTimeSettings();
    return m_cache->GetShortTimeText();
}

uint32_t ELanguage::GetDateOrder() const
{
    m_cache->LoadDateSettings();
    return m_cache->GetDateOrder();
}

uint16_t ELanguage::GetTwoDigitYearMax() const
{
    m_cache->LoadDateSettings();
    return m_cache->GetTwoDigitYearMax();
}

uint16_t ELanguage::GetFirstDayOfWeek() const
{
    m_cache->LoadDateSettings();
    return m_cache->GetFirstDayOfWeek();
}

uint32_t ELanguage::GetFirstWeekOfYear() const
{
    m_cache->LoadDateSettings();
    return m_cache->GetFirstWeekOfYear();
}

uint16_t ELanguage::GetCalendarId() const
{
    m_cache->LoadDateSettings();
    return m_cache->GetCalendarId();
}

const EDateTimeFormat& ELanguage::GetShortDatePattern() const
{
    m_cache->LoadDateSettings();
    return m_cache->ShortDatePattern();
}

const EDateTimeFormat& ELanguage::GetLongDatePattern() const
{
    m_cache->LoadDateSettings();
    return m_cache->LongDatePattern();
}

const EDateTimeFormat& ELanguage::GetTimePattern() const
{
    m_cache->LoadTimeSettings();
    return m_cache->TimePattern();
}

const EDateTimeFormat& ELanguage::GetShortTimePattern() const
{
    m_cache->LoadTimeSettings();
    return m_cache->ShortTimePattern();
}

const EDateTimeFormat& ELanguage::GetShortDateTimePattern() const
{
    m_cache->LoadDateTimePatterns();
    return m_cache->ShortDateTimePattern();
}

const EDateTimeFormat& ELanguage::GetLongDateTimePattern() const
{
    m_cache->LoadDateTimePatterns();
    return m_cache->LongDateTimePattern();
}

const LanguageCache& ELanguage::GetNumberSettings() const
{
    m_cache->LoadNumberSettings();
    return *m_cache;
}

Chaine ELanguage::GetYesNoText(bool yes) const
{
    return GetStandardWords().GetAt(yes ? LanguageCache::kYes : LanguageCache::kNo);
}

const PTableau<Chaine>& ELanguage::GetStandardWords() const
{
    m_cache->LoadStandardWords();
    return m_cache->StandardWords();
}

bool ELanguage::ParseBool(const Chaine& text, bool& value) const
{
    int begin = 0;
    int end = text.GetLength();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    if (begin == end)
        return false;
    const Chaine word = text.Mid(begin, end - begin);
    m_cache->LoadBooleans();
    if (MatchWord(m_cache->TrueWords(), word) >= 0) {
        value = true;
        return true;
    }
    if (MatchWord(m_cache->FalseWords(), word) >= 0) {
        value = false;
        return true;
    }
    return false;
}

Chaine ELanguage::MatchName(const Chaine& text) const
{
    const PTableau<Chaine>* lists[] = {&GetMonthNames(false), &GetDayNames(false), &GetMonthNames(true),
                                       &GetDayNames(true)};
    const Chaine designators[] = {GetAMDesignator(), GetPMDesignator()};
    const bool lastIsSeparator = !text.IsEmpty() && IsNameSeparator(text[text.GetLength() - 1]);
    auto accepts = [&](const Chaine& name) {
        if (name.IsEmpty() || !text.MatchAt(name, name.GetLength(), true, 0))
            return false;
        const int n = name.GetLength();
        return n == text.GetLength() || IsNameSeparator(text[n]) || lastIsSeparator;
    };
    for (const PTableau<Chaine>* list : lists)
        for (unsigned i = 0; i < list->Size(); ++i)
            if (const Chaine name = list->GetAt(i); accepts(name))
                return text.Left(name.GetLength());
    for (const Chaine& name : designators)
        if (accepts(name))
            return text.Left(name.GetLength());
    return Chaine();
}
