#pragma once
// Cuts a text held in memory into words, bracket tokens, separator tokens, quoted strings and
// line ends, counting lines; configuration readers ask it for one token at a time.
#include <array>
#include <cstdint>

#include "foundation/strings/Chaine.h"

class ETokenizer {
public:
    // Token codes returned by NextToken and SkipLine.
    enum Token : int {
        kWord = 0,
        kOpenParen = 1,
        kCloseParen = 2,
        kOpenBrace = 3,
        kCloseBrace = 4,
        kOpenBracket = 5,
        kCloseBracket = 6,
        kEndOfLine = 7,
        kEndOfBuffer = 8,
        kSeparator = 9,
        kQuotedString = 10,
    };

    // Option bits.
    enum Option : uint32_t {
        kReturnLineEnds = 0x01,
        kSeparatorsInWords = 0x02, // once a word has started
        kParentheses = 0x04,
        kBraces = 0x08,
        kBrackets = 0x10,
        kBlanksInWords = 0x20,     // a tab inside a word becomes a blank
        kQuotedStrings = 0x40,
        kQuotesInWords = 0x80,     // "..." belongs to the word, quotes included
    };

    // The tokenizer shares the text's buffer, so the text stays valid while it is read.
    explicit ETokenizer(const Chaine& text);

    // The code of the next token; words, separators and quoted strings also give their text
    // (other tokens leave `text` empty).
    int NextToken(Chaine& text);
    // Passes the rest of the line and the run of CR and LF after it: kEndOfLine, or
    // kEndOfBuffer when nothing is left.
    int SkipLine();

    void SetOptions(uint32_t options) { m_options = options; }
    uint32_t GetOptions() const { return m_options; }
    // Each character of the set is a one-character separator token.
    void SetSeparators(const Chaine& separators);
    const Chaine& GetSeparators() const { return m_separators; }

    int32_t GetLineNumber() const { return m_line; }
    void SetLineNumber(int32_t line) { m_line = line; }
    // The next NextToken first makes `line` the line number: a reader that moves back to a
    // token start moves the line count back with it. -1 cancels.
    void PushBackLineNumber(int32_t line) { m_pushedBackLine = line; }

    // Offsets from the start of the text.
    int32_t GetPosition() const { return m_position; }
    void SetPosition(int32_t position);
    int32_t GetTokenStart() const { return m_tokenStart; }

private:
    bool AtEnd() const { return m_position >= m_length; }
    unsigned char Current() const { return static_cast<unsigned char>(m_buffer[m_position]); }
    int BracketCode(unsigned char c) const;
    // Passes characters up to (not including) the next '"' or the end; counts line feeds.
    int32_t PassQuoted();

    Chaine m_text;
    const char* m_buffer;
    int32_t m_length;
    int32_t m_position = 0;
    int32_t m_tokenStart = 0;
    uint32_t m_options = 0;
    Chaine m_separators;
    std::array<bool, 256> m_isSeparator{};
    int32_t m_line = 0;
    int32_t m_pushedBackLine = -1;
};
