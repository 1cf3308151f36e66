#include "foundation/strings/Wildcard.h"

#include <cstring>

#include "foundation/strings/CaseTables.h"

namespace {

bool SameChar(char a, char b, bool noCase) { return a == b || (noCase && casefold::Upper(a) == casefold::Upper(b)); }

// Range bounds compare as signed bytes, folded first without case.
signed char RangeValue(char c, bool noCase) { return static_cast<signed char>(noCase ? casefold::Upper(c) : c); }

// One "[...]" or "[!...]" element against c; moves p past the set. The set ends at ']' or at
// the end of the pattern; a set without members matches any character.
bool MatchSet(const char*& p, char c, bool noCase)
{
    ++p; // '['
    const bool negate = *p == '!';
    if (negate)
        ++p;
    bool hasMembers = false;
    bool found = false;
    while (*p && *p != ']') {
        char low = *p;
        if (low == '`') {
            if (!*++p)
                break;
            low = *p;
        }
        ++p;
        hasMembers = true;
        if (p[0] == '-' && p[1] && p[1] != ']') {
            const char* q = p + 1;
            if (*q == '`' && q[1])
                ++q;
            const char high = *q;
            p = q + 1;
            const signed char x = RangeValue(c, noCase);
            if (RangeValue(low, noCase) <= x && x <= RangeValue(high, noCase))
                found = true;
        } else if (SameChar(low, c, noCase)) {
            found = true;
        }
    }
    if (*p == ']')
        ++p;
    return !hasMembers || found != negate;
}

// One element other than '*' against c; moves p past it.
bool MatchElement(const char*& p, char c, bool noCase)
{
    switch (*p) {
    case '#':
        ++p;
        return c >= '0' && c <= '9';
    case '?':
        ++p;
        return true;
    case '[':
        return MatchSet(p, c, noCase);
    case '`':
        if (!p[1]) { // a backquote closing the pattern stands for any character
            ++p;
            return true;
        }
        p += 2;
        return SameChar(p[-1], c, noCase);
    default:
        return SameChar(*p++, c, noCase);
    }
}

struct Matcher {
    bool noCase;
    bool whole;
    PTableau<Chaine>* captures;

    void Capture(const char* text, int n) const
    {
        if (captures)
            captures->InsertAt(0, Chaine(text, n));
    }

    int Match(const char* t, const char* p) const
    {
        int count = 0;
        while (*t && *p) {
            if (*p != '*') {
                if (!MatchElement(p, *t, noCase))
                    return 0;
                ++t;
                ++count;
                continue;
            }
            while (*p == '*')
                ++p;
            if (!*p) {
                const int rest = static_cast<int>(std::strlen(t));
                Capture(t, rest);
                return count + rest;
            }
            // The shortest run after which the rest of the pattern matches. Captures of the
            // inner match go in first, so pushing this one in front keeps pattern order.
            for (int i = 0; t[i]; ++i) {
                if (const int rest = Match(t + i, p); rest > 0) {
                    Capture(t, i);
                    return count + i + rest;
                }
            }
            return 0;
        }
        const char* q = p;
        while (*q == '*')
            ++q;
        if (q != p && !*q)
            return count; // a final '*' left over when the text ran out
        if (!*p && (!whole || !*t))
            return count;
        return 0;
    }
};

} // namespace

int WildcardMatch(const char* text, const char* pattern, bool noCase, bool whole, PTableau<Chaine>* captures)
{
    if (!text || !pattern)
        return 0;
    return Matcher{noCase, whole, captures}.Match(text, pattern);
}

bool Chaine::FindWildcard(Chaine& result, const char* pattern, int& position, PTableau<Chaine>* captures, int start,
                          bool noCase) const
{
    if (captures)
        captures->Free();
    const int count = GetLength();
    if (pattern && start >= 0) {
        // The terminator position is tried too, though only an empty match could happen there.
        for (int p = start; p <= count; ++p) {
            if (captures)
                captures->Free();
            if (const int n = WildcardMatch(m_text + p, pattern, noCase, false, captures); n > 0) {
                result = Mid(p, n);
                position = p;
                return true;
            }
        }
    }
    position = -1;
    result = EmptyString();
    return false;
}

bool Chaine::FindPattern(Chaine& result, const char* pattern, int& position, PTableau<Chaine>* captures,
                         int start) const
{
    return FindWildcard(result, pattern, position, captures, start, false);
}

int Chaine::FindWildcardCapture(const char* pattern, Chaine& captured, int start, bool noCase) const
{
    PTableau<Chaine> captures;
    Chaine result;
    int position = -1;
    FindWildcard(result, pattern, position, &captures, start, noCase);
    captured = captures.GetAt(0); // empty without a match or without '*'
    return position;
}
