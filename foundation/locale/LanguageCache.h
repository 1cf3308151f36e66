#pragma once
// The locale data of one Windows locale id, shared by every ELanguage of that id and
// filled group by group on first use. A group is loaded under the cache's lock and then
// only read, so readers need no lock once its bit is set.
#include <atomic>
#include <cstdint>
#include <memory>

#include "foundation/containers/PTableau.h"
#include "foundation/strings/Chaine.h"
#include "platform/sys/CriticalSection.h"

class EDateTimeFormat;

class LanguageCache {
public:
    // The loaded-group bits.
    enum Group : uint32_t {
        kMonthNames = 0x2,
        kDayNames = 0x4,
        kDateSettings = 0x8,
        kTimeSettings = 0x10,
        kDateTimePatterns = 0x20,
        kNumberSettings = 0x40,
        kStandardWords = 0x80,
        kBooleans = 0x200,
    };

    // Positions in the list of standard words.
    enum StandardWord : unsigned { kYes = 5, kNo = 6, kTrue = 7, kFalse = 8 };
    static constexpr unsigned kStandardWordCount = 27;

    explicit LanguageCache(uint32_t lcid);
    ~LanguageCache();
    LanguageCache(const LanguageCache&) = delete;
    LanguageCache& operator=(const LanguageCache&) = delete;

    uint32_t GetLCID() const { return m_lcid; }
    bool IsLoaded(Group group) const { return (m_loaded.load(std::memory_order_acquire) & group) != 0; }

    // One locale item read now, never cached; empty when the locale has none.
    Chaine GetLocaleItem(uint32_t type) const;
    Chaine GetCalendarItem(uint32_t type) const;

    void LoadMonthNames() { Load(kMonthNames, &LanguageCache::ReadMonthNames); }
    void LoadDayNames() { Load(kDayNames, &LanguageCache::ReadDayNames); }
    void LoadDateSettings() { Load(kDateSettings, &LanguageCache::ReadDateGroup); }
    void LoadTimeSettings() { Load(kTimeSettings, &LanguageCache::ReadTimeGroup); }
    void LoadDateTimePatterns() { Load(kDateTimePatterns, &LanguageCache::ReadDateTimePatterns); }
    void LoadNumberSettings() { Load(kNumberSettings, &LanguageCache::ReadNumberSettings); }
    void LoadStandardWords() { Load(kStandardWords, &LanguageCache::ReadStandardWords); }
    void LoadBooleans() { Load(kBooleans, &LanguageCache::ReadBooleans); }

    // Items of a group; valid once the group is loaded.
    const PTableau<Chaine>& MonthNames(bool abbreviated) const { return abbreviated ? m_abbrevMonths : m_months; }
    const PTableau<Chaine>& DayNames(bool abbreviated) const { return abbreviated ? m_abbrevDays : m_days; }
    uint32_t GetDateOrder() const { return m_dateOrder; }
    uint16_t GetTwoDigitYearMax() const { return m_twoDigitYearMax; }
    uint16_t GetFirstDayOfWeek() const { return m_firstDayOfWeek; }
    uint32_t GetFirstWeekOfYear() const { return m_firstWeekOfYear; }
    uint16_t GetCalendarId() const { return m_calendarId.load(std::memory_order_relaxed); }
    const Chaine& GetAMDesignator() const { return m_am; }
    const Chaine& GetPMDesignator() const { return m_pm; }
    const Chaine& GetTimeFormat() const { return m_timeFormat; }
    const Chaine& GetShortTimeText() const { return m_shortTimeText; }
    const Chaine& GetDecimalSeparator() const { return m_decimal; }
    const Chaine& GetThousandsSeparator() const { return m_thousands; }
    const Chaine& GetListSeparator() const { return m_list; }
    const Chaine& GetCurrencySymbol() const { return m_currency; }
    const Chaine& GetMainCurrencyUnit() const { return m_mainUnit; }
    const Chaine& GetFractionCurrencySymbol() const { return m_fractionSymbol; }
    const Chaine& GetFractionCurrencyUnit() const { return m_fractionUnit; }
    const Chaine& GetMonetaryDecimalSeparator() const { return m_monetaryDecimal; }
    const Chaine& GetMonetaryThousandsSeparator() const { return m_monetaryThousands; }
    const PTableau<Chaine>& StandardWords() const { return m_standardWords; }

    // Compiled date and time patterns: the short and long dates with the date settings, the
    // time and short time with the time settings, the two date-and-time patterns apart.
    // The time topic compiles and keeps them (foundation/time/LanguagePatterns.cpp).
    const EDateTimeFormat& ShortDatePattern() const;
    const EDateTimeFormat& LongDatePattern() const;
    const EDateTimeFormat& TimePattern() const;
    const EDateTimeFormat& ShortTimePattern() const;
    const EDateTimeFormat& ShortDateTimePattern() const;
    const EDateTimeFormat& LongDateTimePattern() const;
    const PTableau<Chaine>& TrueWords() const { return m_trueWords; }
    const PTableau<Chaine>& FalseWords() const { return m_falseWords; }

    // The English words that stand in for missing standard words.
    static const PTableau<Chaine>& DefaultStandardWords();
    // The 27 standard words from the ';'-separated text of string 64000, a missing or
    // empty word taking the English default.
    static PTableau<Chaine> StandardWordsFrom(const Chaine& text);

private:
    void Load(Group group, void (LanguageCache::*read)());
    void ReadMonthNames();
    void ReadDayNames();
    void ReadDateSettings();
    void ReadTimeSettings();
    void ReadNumberSettings();
    void ReadStandardWords();
    void ReadBooleans();
    void ReadDateGroup();
    void ReadTimeGroup();
    void ReadDateTimePatterns();
    uint32_t LocaleNumber(uint32_t type) const;

    // The compiled patterns, defined where they are compiled.
    struct Patterns;
    struct PatternsDeleter {
        void operator()(Patterns* patterns) const;
    };
    static std::unique_ptr<Patterns, PatternsDeleter> NewPatterns();

    sys::CriticalSection m_lock;
    const uint32_t m_lcid;
    std::atomic<uint32_t> m_loaded{0};

    PTableau<Chaine> m_standardWords;
    PTableau<Chaine> m_days, m_abbrevDays, m_months, m_abbrevMonths;
    Chaine m_decimal, m_thousands, m_list, m_currency;
    Chaine m_mainUnit, m_fractionSymbol, m_fractionUnit;
    Chaine m_monetaryDecimal, m_monetaryThousands;
    Chaine m_am, m_pm, m_timeFormat, m_shortTimeText;
    uint32_t m_dateOrder = 0;
    uint16_t m_twoDigitYearMax = 0;
    uint16_t m_firstDayOfWeek = 0;
    uint32_t m_firstWeekOfYear = 0;
    std::atomic<uint16_t> m_calendarId{0};
    PTableau<Chaine> m_trueWords, m_falseWords;
    const std::unique_ptr<Patterns, PatternsDeleter> m_patterns;
};
