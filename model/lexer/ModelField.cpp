#include "model/lexer/ModelField.h"

#include <cstring>

#include "model/lexer/ITagger.h"

namespace {

constexpr char kQuote = '@';
constexpr char kEscape = '\\';
constexpr char kTagOpen[] = "<zttag>";
constexpr char kTagClose[] = "</zttag>";
constexpr int kMinTagLength = 16;

bool IsCrLf(const char* p) { return p[0] == '\r' && p[1] == '\n'; }

// Blanks, an optional sign, then decimal digits up to the first other character or `end`.
uint64_t NumberIn(const char* p, const char* end)
{
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+'))
        ++p;
    uint64_t value = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p)
        value = value * 10 + static_cast<uint64_t>(*p - '0');
    return negative ? ~value + 1 : value;
}

bool LooksLikeTag(const char* text, std::size_t length)
{
    constexpr std::size_t open = sizeof kTagOpen - 1;
    constexpr std::size_t close = sizeof kTagClose - 1;
    return length >= static_cast<std::size_t>(kMinTagLength) && std::memcmp(text, kTagOpen, open) == 0
           && std::memcmp(text + length - close, kTagClose, close) == 0;
}

void ReadPlain(Chaine& out, const char*& p)
{
    const char* start = p;
    while (*p && *p != '\t' && *p != '\r' && *p != '\n')
        ++p;
    out.SetBytes(start, static_cast<int>(p - start));
    if (IsCrLf(p))
        p += 2;
    else if (*p)
        ++p;
}

// `p` is on the opening "@". A field without its closing "@" ends with the text.
void ReadQuoted(Chaine& out, const char*& p)
{
    const char* start = ++p;
    int escapes = 0;
    while (*p && !(*p == kQuote && p[-1] != kEscape)) {
        if (*p == kQuote)
            ++escapes;
        ++p;
    }
    const auto raw = static_cast<int>(p - start);
    if (escapes == 0) {
        out.SetBytes(start, raw);
    } else {
        char* buffer = out.GetBufferSetLength(raw);
        int n = 0;
        for (const char* q = start; q < p; ++q) {
            if (*q == kQuote)
                buffer[n - 1] = kQuote;   // takes the place of its backslash
            else
                buffer[n++] = *q;
        }
        out.ReleaseBuffer(n);
    }
    // The closing "@" and the separator after it, then the LF of a CR LF.
    for (int i = 0; i < 2 && *p; ++i)
        ++p;
    if (*p == '\n')
        ++p;
}

} // namespace

void ReadModelField(Chaine& out, const char*& cursor, int version, ITagger* tagger)
{
    for (;;) {
        out.Empty();
        const char first = *cursor;
        while (IsCrLf(cursor))
            cursor += 2;
        if (first == kQuote)
            ReadQuoted(out, cursor);
        else
            ReadPlain(out, cursor);
        if (version < kFirstTaggedModelVersion
            || !LooksLikeTag(out.GetString(), static_cast<std::size_t>(out.GetLength())))
            return;
        if (tagger)
            tagger->OnTag(out);
    }
}

Chaine ReadModelText(const char*& cursor, int version, ITagger* tagger)
{
    Chaine field;
    ReadModelField(field, cursor, version, tagger);
    return field;
}

uint64_t ModelFieldNumber(const char* text) { return NumberIn(text, text + std::strlen(text)); }

uint64_t ReadModelFieldNumber(const char*& cursor, int version, ITagger* tagger)
{
    const char* p = cursor;
    if (*p != kQuote) {
        while (IsCrLf(p))
            p += 2;
        // Only a field that starts with '<' may be a tag.
        if (*p != '<') {
            const char* start = p;
            while (*p && *p != '\t' && *p != '\r' && *p != '\n')
                ++p;
            const uint64_t value = NumberIn(start, p);
            if (IsCrLf(p))
                p += 2;
            else if (*p)
                ++p;
            cursor = p;
            return value;
        }
    }
    Chaine field;
    ReadModelField(field, cursor, version, tagger);
    return ModelFieldNumber(field);
}

bool AppendModelText(Chaine& line, const Chaine& text)
{
    const auto length = static_cast<std::size_t>(text.GetLength());
    const char* s = text.GetString();
    if ((length && s[0] == kQuote) || std::strcspn(s, "\t\r\n") < length)
        return AppendModelQuoted(line, text);
    if (std::strlen(s) != length || LooksLikeTag(s, length))
        return false;
    line += text;
    return true;
}

bool AppendModelQuoted(Chaine& line, const Chaine& text)
{
    const auto length = static_cast<std::size_t>(text.GetLength());
    const char* s = text.GetString();
    if ((length && s[length - 1] == kEscape) || std::strlen(s) != length || LooksLikeTag(s, length))
        return false;
    Chaine field("@");
    const char* run = s;
    for (const char* p = s; *p; ++p) {
        if (*p != kQuote)
            continue;
        field += Chaine(run, static_cast<int>(p - run));
        field += "\\@";
        run = p + 1;
    }
    field += run;
    field += "@";
    line += field;
    return true;
}
