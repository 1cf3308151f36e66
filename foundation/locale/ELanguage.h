#pragma once
// A handle on the cached locale data of one Windows locale id. Handles of the same id
// share one LanguageCache; each getter loads the group it needs on first use.
#include <cstdint>

#include "foundation/locale/LanguageCache.h"
#include "foundation/memory/SharedHandle.h"

class ELanguage {
public:
    // 1024 the user default, 2048 the system default, kFormatting the formatting locale
    // of ELoc; other ids as Windows converts them.
    static constexpr uint32_t kFormatting = 0xFFFFFFFF;

    explicit ELanguage(uint32_t lcid = kFormatting);

    uint32_t GetLCID() const { return m_lcid; }
    // Without loading anything: for single items (GetLocaleItem) and group state.
    LanguageCache& GetCache() const { return *m_cache; }

    const PTableau<Chaine>& GetDayNames(bool abbreviated) const;
    const PTableau<Chaine>& GetMonthNames(bool abbreviated) const;
    // 1-based index of the first name equal to the text without case; 0 when none.
    int FindDayName(const Chaine& text, bool abbreviated) const;
    int FindMonthName(const Chaine& text, bool abbreviated) const;

    const Chaine& GetAMDesignator() const;
    const Chaine& GetPMDesignator() const;
    // The time format without seconds.
    const Chaine& GetShortTimeText() const;
    uint32_t GetDateOrder() const;
    uint16_t GetTwoDigitYearMax() const;
    uint16_t GetFirstDayOfWeek() const;
    uint32_t GetFirstWeekOfYear() const;
    uint16_t GetCalendarId() const;
    // Compiled date and time patterns of this language.
    const EDateTimeFormat& GetShortDatePattern() const;
    const EDateTimeFormat& GetLongDatePattern() const;
    const EDateTimeFormat& GetTimePattern() const;
    const EDateTimeFormat& GetShortTimePattern() const;
    const EDateTimeFormat& GetShortDateTimePattern() const;
    const EDateTimeFormat& GetLongDateTimePattern() const;
    // The number group loaded: separators and currency words.
    const LanguageCache& GetNumberSettings() const;

    // The number written with this language's decimal separator, at most 32 characters;
    // decimals below -1 take the language's currency decimals (foundation/numbers/ELanguageNumbers.cpp).
    Chaine FormatDouble(double value, int decimals, bool blankIfNoDigit) const;
    // The amount in words of this language: French, German and English have words, every
    // other language writes digits. `units` is "main;fraction", each "many,one".
    Chaine AmountInWords(double value, int32_t decimals, int32_t mode, const Chaine& units,
                         int32_t unitForm, int32_t fractionForm) const;

    // Standard word 5 (true) or 6 (false).
    Chaine GetYesNoText(bool yes) const;
    const PTableau<Chaine>& GetStandardWords() const;
    // Whether the text names a boolean in this language; the value is set only then.
    [[nodiscard]] bool ParseBool(const Chaine& text, bool& value) const;
    // The beginning of the text that names a month, a day or a designator; empty when none.
    Chaine MatchName(const Chaine& text) const;

private:
    uint32_t m_lcid;
    SharedHandle<LanguageCache, Shared<LanguageCache>> m_cache;
};
