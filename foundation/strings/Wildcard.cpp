#include "foundation/strings/Wildcard.h"

#include <cstring>
#include <utility>
#include <vector>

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

// The pattern cut at its runs of stars into segments. Every element stands for exactly one
// character, so a segment has a fixed length, and placing each segment at the first place it
// fits (the shortest run for the star before it) leaves the most text to the rest: a match is
// found, or refused, without going back, in time bounded by text length times pattern length.
class CompiledPattern {
public:
    explicit CompiledPattern(const char* pattern)
    {
        m_segments.push_back(0);
        for (const char* p = pattern; *p;) {
            if (*p == '*') {
                while (*p == '*')
                    ++p;
                m_segments.push_back(m_elements.size());
                continue;
            }
            m_elements.push_back(p);
            MatchElement(p, 'x', false); // only to step past the element
        }
        m_segments.push_back(m_elements.size());
    }

    // Star runs in the pattern.
    std::size_t StarRuns() const { return m_segments.size() - 2; }

    // The characters matched from `pos` in the text of length n, 0 for none. Star runs
    // that consumed text are put in `runs` as (offset, length) in pattern order.
    int MatchAt(const char* text, int n, int pos, bool noCase, bool whole, std::vector<std::pair<int, int>>& runs,
                bool& restFailed) const
    {
        runs.clear();
        restFailed = false;
        const int firstLength = Length(0);
        if (n - pos < firstLength || !SegmentAt(0, text, pos, noCase))
            return 0;
        int cur = pos + firstLength;
        const std::size_t starRuns = StarRuns();
        if (starRuns == 0)
            return whole && cur != n ? 0 : firstLength;
        for (std::size_t s = 1; s <= starRuns; ++s) {
            const int length = Length(s);
            if (length == 0) { // the final star run takes what is left
                if (cur < n)
                    runs.emplace_back(cur, n - cur);
                return n - pos;
            }
            int at = -1;
            if (whole && s == starRuns) {
                if (n - length >= cur && SegmentAt(s, text, n - length, noCase))
                    at = n - length;
            } else {
                for (int j = cur; j + length <= n; ++j) {
                    if (SegmentAt(s, text, j, noCase)) {
                        at = j;
                        break;
                    }
                }
            }
            if (at < 0) {
                restFailed = true;
                return 0;
            }
            runs.emplace_back(cur, at - cur);
            cur = at + length;
        }
        return cur - pos;
    }

private:
    int Length(std::size_t s) const { return static_cast<int>(m_segments[s + 1] - m_segments[s]); }

    bool SegmentAt(std::size_t s, const char* text, int at, bool noCase) const
    {
        for (std::size_t e = m_segments[s]; e < m_segments[s + 1]; ++e) {
            const char* p = m_elements[e];
            if (!MatchElement(p, text[at++], noCase))
                return false;
        }
        return true;
    }

    std::vector<const char*> m_elements;  // where each one-character element starts
    std::vector<std::size_t> m_segments; // element index where each segment starts, then the end
};

void PutCaptures(const char* text, const std::vector<std::pair<int, int>>& runs, PTableau<Chaine>* captures)
{
    if (!captures)
        return;
    for (std::size_t i = 0; i < runs.size(); ++i)
        captures->InsertAt(static_cast<unsigned>(i), Chaine(text + runs[i].first, runs[i].second));
}

} // namespace

int WildcardMatch(const char* text, const char* pattern, bool noCase, bool whole, PTableau<Chaine>* captures)
{
    if (!text || !pattern)
        return 0;
    const CompiledPattern compiled(pattern);
    std::vector<std::pair<int, int>> runs;
    bool restFailed = false;
    const int n = compiled.MatchAt(text, static_cast<int>(std::strlen(text)), 0, noCase, whole, runs, restFailed);
    if (n > 0)
        PutCaptures(text, runs, captures);
    return n;
}

bool Chaine::FindWildcard(Chaine& result, const char* pattern, int& position, PTableau<Chaine>* captures, int start,
                          bool noCase) const
{
    if (captures)
        captures->Free();
    const int count = GetLength();
    if (pattern && start >= 0) {
        const CompiledPattern compiled(pattern);
        std::vector<std::pair<int, int>> runs;
        // A NUL byte ends the text a match may take, as it ends a C string.
        for (int p = start; p < count;) {
            const void* nul = std::memchr(m_text + p, 0, static_cast<std::size_t>(count - p));
            const int end = nul ? static_cast<int>(static_cast<const char*>(nul) - m_text) : count;
            for (; p < end; ++p) {
                bool restFailed = false;
                if (const int n = compiled.MatchAt(m_text, end, p, noCase, false, runs, restFailed); n > 0) {
                    PutCaptures(m_text, runs, captures);
                    result = Mid(p, n);
                    position = p;
                    return true;
                }
                // What follows the first star run did not fit after here: it fits after no
                // later start before the end.
                if (restFailed)
                    break;
            }
            p = end + 1;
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
