#include "foundation/files/ETokenizer.h"

#include <algorithm>
#include <string>

ETokenizer::ETokenizer(const Chaine& text)
    : m_text(text), m_buffer(m_text.GetString()), m_length(m_text.GetLength())
{
}

void ETokenizer::SetSeparators(const Chaine& separators)
{
    m_separators = separators;
    m_isSeparator.fill(false);
    for (int i = 0; i < separators.GetLength(); ++i)
        m_isSeparator[static_cast<unsigned char>(separators[i])] = true;
}

void ETokenizer::SetPosition(int32_t position) { m_position = std::clamp(position, 0, m_length); }

int ETokenizer::BracketCode(unsigned char c) const
{
    switch (c) {
    case '(': return (m_options & kParentheses) ? kOpenParen : -1;
    case ')': return (m_options & kParentheses) ? kCloseParen : -1;
    case '{': return (m_options & kBraces) ? kOpenBrace : -1;
    case '}': return (m_options & kBraces) ? kCloseBrace : -1;
    case '[': return (m_options & kBrackets) ? kOpenBracket : -1;
    case ']': return (m_options & kBrackets) ? kCloseBracket : -1;
    default: return -1;
    }
}

int32_t ETokenizer::PassQuoted()
{
    const int32_t from = m_position;
    while (!AtEnd() && Current() != '"') {
        if (Current() == '\n')
            ++m_line;
        ++m_position;
    }
    return from;
}

int ETokenizer::SkipLine()
{
    m_tokenStart = m_position;
    while (!AtEnd()) {
        const unsigned char c = Current();
        ++m_position;
        if (c == '\n')
            ++m_line;
        if (c == '\n' || c == '\r')
            break;
    }
    while (!AtEnd() && (Current() == '\r' || Current() == '\n')) {
        if (Current() == '\n')
            ++m_line;
        ++m_position;
    }
    return AtEnd() ? kEndOfBuffer : kEndOfLine;
}

int ETokenizer::NextToken(Chaine& text)
{
    text.Empty();
    if (m_pushedBackLine != -1) {
        m_line = m_pushedBackLine;
        m_pushedBackLine = -1;
    }
    m_tokenStart = m_position;

    std::string word;
    bool started = false;
    const auto endWord = [&] {
        text = Chaine(word.data(), static_cast<int>(word.size()));
        return kWord;
    };
    const auto append = [&](char c) {
        word += c;
        started = true;
        ++m_position;
    };

    while (!AtEnd()) {
        const unsigned char c = Current();
        if (c == '\\') {
            // The character after a backslash is taken as it is, whatever it would mean.
            append('\\');
            if (!AtEnd()) {
                if (Current() == '\n')
                    ++m_line;
                append(static_cast<char>(Current()));
            }
            continue;
        }
        if (c == ' ' || c == '\t') {
            if (m_options & kBlanksInWords) {
                if (c == ' ' || started)
                    append(' ');
                else
                    ++m_position; // a tab before a word
                continue;
            }
            if (started)
                return endWord();
            ++m_position;
            continue;
        }
        if (c == '\r' || c == '\n') {
            if (started)
                return endWord();
            SkipLine();
            if (m_options & kReturnLineEnds)
                return kEndOfLine;
            continue;
        }
        if (const int code = BracketCode(c); code >= 0) {
            if (started)
                return endWord();
            ++m_position;
            return code;
        }
        if (m_isSeparator[c]) {
            if (started && (m_options & kSeparatorsInWords)) {
                append(static_cast<char>(c));
                continue;
            }
            if (started)
                return endWord();
            ++m_position;
            text.SetChar(static_cast<char>(c));
            return kSeparator;
        }
        if (c == '"' && (m_options & kQuotedStrings)) {
            if (started)
                return endWord();
            ++m_position;
            const int32_t from = PassQuoted();
            text = Chaine(m_buffer + from, m_position - from);
            if (!AtEnd())
                ++m_position; // the closing quote
            return kQuotedString;
        }
        if (c == '"' && (m_options & kQuotesInWords)) {
            append('"');
            const int32_t from = PassQuoted();
            word.append(m_buffer + from, static_cast<std::size_t>(m_position - from));
            if (!AtEnd())
                append('"');
            continue;
        }
        if (c >= 1 && c <= 31) {
            ++m_position; // other control characters are dropped
            continue;
        }
        append(static_cast<char>(c));
    }
    return started ? endWord() : kEndOfBuffer;
}
