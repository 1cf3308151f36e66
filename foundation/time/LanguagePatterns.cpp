// The compiled date and time patterns of a language cache: the time topic compiles them
// from the locale's pattern texts and keeps them with the cache.
#include "foundation/locale/LanguageCache.h"

#include "foundation/time/EDateTimeFormat.h"
#include "platform/win/Locale.h"

struct LanguageCache::Patterns {
    EDateTimeFormat shortDate, longDate, time, shortTime, shortDateTime, longDateTime;
};

void LanguageCache::PatternsDeleter::operator()(Patterns* patterns) const
{
    std::default_delete<Patterns>()(patterns);
}

std::unique_ptr<LanguageCache::Patterns, LanguageCache::PatternsDeleter> LanguageCache::NewPatterns()
{
    return std::unique_ptr<Patterns, PatternsDeleter>(std::make_unique<Patterns>().release());
}

const EDateTimeFormat& LanguageCache::ShortDatePattern() const { return m_patterns->shortDate; }
const EDateTimeFormat& LanguageCache::LongDatePattern() const { return m_patterns->longDate; }
const EDateTimeFormat& LanguageCache::TimePattern() const { return m_patterns->time; }
const EDateTimeFormat& LanguageCache::ShortTimePattern() const { return m_patterns->shortTime; }
const EDateTimeFormat& LanguageCache::ShortDateTimePattern() const { return m_patterns->shortDateTime; }
const EDateTimeFormat& LanguageCache::LongDateTimePattern() const { return m_patterns->longDateTime; }

void LanguageCache::ReadDateGroup()
{
    ReadDateSettings();
    const int language = static_cast<int>(m_lcid);
    m_patterns->shortDate.Compile(GetLocaleItem(win::LOCALE_SSHORTDATE), language, false);
    m_patterns->longDate.Compile(GetLocaleItem(win::LOCALE_SLONGDATE), language, false);
}

void LanguageCache::ReadTimeGroup()
{
    ReadTimeSettings();
    const int language = static_cast<int>(m_lcid);
    m_patterns->time.Compile(m_timeFormat, language, false);
    m_patterns->shortTime.Compile(m_shortTimeText, language, false);
}

void LanguageCache::ReadDateTimePatterns()
{
    LoadDateSettings();
    LoadTimeSettings();
    const int language = static_cast<int>(m_lcid);
    m_patterns->longDateTime.Compile(GetLocaleItem(win::LOCALE_SLONGDATE) + " " + m_timeFormat, language, false);
    m_patterns->shortDateTime.Compile(GetLocaleItem(win::LOCALE_SSHORTDATE) + " " + m_timeFormat, language, false);
}
