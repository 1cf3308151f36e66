#pragma once
// A compiled date and time pattern: tokens {field, style, the literal that follows} that
// write a field map as text and read text back into a field map. Names, designators and
// separators come from the pattern's language; zone names from the zone table.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/strings/Chaine.h"
#include "foundation/time/DateTimeFields.h"

class EDateTimeFormat {
public:
    // Styles: 1 shortest number, 2 two digits, 3 three, 4 four (fraction: 2, 3, 6, 9 digits;
    // offset: 2 compact, 4 with a colon), 5 abbreviated name or zone name, 6 full name.
    struct Token {
        int32_t field = DTF_None;
        int32_t style = 0;
        Chaine literal;
    };

    // Languages: -1 the current one, 1024 user default, 2048 system default, 2047 the fixed
    // English of the Internet forms, otherwise a locale id.
    EDateTimeFormat() = default;
    // 0 to 3 the current language's short date, long date, short date and time, and time
    // patterns; 4 RFC 822, 5 RFC 850, 6 asctime, 7 to 9 the ISO 8601 forms. Other values
    // leave the pattern empty.
    explicit EDateTimeFormat(int named);

    // The extended letter set adds D, w, W, z, Z and n to d, M, y, h, H, m, s and t. False
    // when no token results.
    bool Compile(const Chaine& pattern, int language, bool extended);
    // Numeric date presets 1 to 10 and time presets 1 to 4; other presets give an empty
    // pattern.
    static EDateTimeFormat NumericDate(int preset);
    static EDateTimeFormat NumericTime(int preset);
    // Guesses the pattern of a text typed without one; false, no tokens, when none fits.
    // Names are looked for in the given language (-1 the current one), then in the fixed
    // English of the Internet forms.
    bool Deduce(const Chaine& text, int language = -1);

    // A map holding every field of the pattern with the value 0, for a value to fill.
    DateTimeFields MakeFieldMap() const;
    // Empty text when the map is empty or lacks a field of the pattern.
    Chaine Format(const DateTimeFields& fields) const;
    // Reads from the start of the text and removes what it read. On failure the map is
    // empty, the text unchanged and the result false. Text after the last token stays.
    bool Parse(Chaine& text, DateTimeFields& fields) const;

    // The same over the values of a field map gathered by code, which the date and time
    // types use to spare building a map for one text.
    DateTimeValues MakeFieldValues() const;
    Chaine Format(const DateTimeValues& values) const;
    bool Parse(Chaine& text, DateTimeValues& values) const;

    int GetLanguage() const { return m_language; }
    bool IsEmpty() const { return !m_body; }
    int GetTokenCount() const { return m_body ? static_cast<int>(m_body->tokens.size()) : 0; }
    const Token& GetToken(int index) const { return m_body->tokens[static_cast<size_t>(index)]; }

private:
    using Tokens = std::vector<Token>;
    struct Body {
        Tokens tokens;
        // The fields of the tokens, each once, in increasing order, and as a set.
        std::vector<DateTimeField> fields;
        uint32_t fieldSet = 0;
    };
    void SetTokens(Tokens tokens, int language);

    // Compiled patterns are shared between threads through the language cache, so the
    // tokens are immutable and their count atomic; copies share them.
    std::shared_ptr<const Body> m_body;
    int32_t m_language = -1;
};
