#pragma once
// Guesses the pattern of a date, time or time-stamp text typed without one: the text is cut
// into numbers, names and separators, each piece gets the fields it could be, a few rules
// narrow them, and the pattern's literals are the text's own separators.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/strings/Chaine.h"
#include "foundation/time/EDateTimeFormat.h"

class EDateTimeDeducer {
public:
    using Token = EDateTimeFormat::Token;

    // Languages are asked in turn for names: the given one (-1 the current language),
    // then the fixed English of the Internet forms.
    explicit EDateTimeDeducer(int language = -1);

    // False when the text is empty or no pattern fits; nothing is thrown.
    bool Deduce(const Chaine& text);

    const std::vector<Token>& GetTokens() const { return m_tokens; }
    std::vector<Token> TakeTokens() { return std::move(m_tokens); }
    int GetLanguage() const { return m_languages.front(); }

private:
    // One piece of the text: the fields it could be, in order of preference.
    struct Slot {
        std::vector<int> candidates;
        int style = 0;
        std::string literal;
        int First() const { return candidates.empty() ? -1 : candidates.front(); }
        bool Only(int field) const { return candidates.size() == 1 && candidates.front() == field; }
    };
    enum class Step { kNext, kResolve, kFail };

    Step ScanOne();
    Step ScanDigits();
    Step ScanWord();
    bool NumberSlot(std::string_view digits, std::string_view separator);
    bool PlainNumber(std::string_view digits);
    bool AddSlot(Slot slot);
    bool SetMode(int mode);
    void AppendLiteral(std::string_view text);
    bool Resolve();
    bool ResolveDate(std::vector<Slot*>& group);
    bool ResolveTime(std::vector<Slot*>& group);

    std::vector<int> m_languages;
    std::vector<Slot> m_slots;
    std::string m_text;
    std::string_view m_rest;
    int m_mode = 0;
    bool m_timeOver = false;
    std::vector<Token> m_tokens;
};
