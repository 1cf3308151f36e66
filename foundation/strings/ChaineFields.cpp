// Fields of a Chaine cut at a separator character: reading, extracting, splitting, joining.
#include "foundation/strings/CaseTables.h"
#include "foundation/strings/Chaine.h"

namespace {

// First position in [from, count) holding c; the terminator is not a field separator.
int FindSeparator(const char* text, int count, int from, char c, bool noCase)
{
    const char folded = casefold::Upper(c);
    for (int i = from; i < count; ++i)
        if (text[i] == c || (noCase && casefold::Upper(text[i]) == folded))
            return i;
    return -1;
}

// Start of field n: after its n-th separator; -1 when there are fewer separators.
int FieldStart(const char* text, int count, char separator, int n, bool noCase)
{
    int from = 0;
    for (int k = 0; k < n; ++k) {
        const int p = FindSeparator(text, count, from, separator, noCase);
        if (p < 0)
            return -1;
        from = p + 1;
    }
    return from;
}

} // namespace

Chaine Chaine::GetField(char separator, int n, bool noCase) const
{
    return GetFieldEx(separator, n, noCase, false);
}

Chaine Chaine::GetFieldEx(char separator, int n, bool noCase, bool rest) const
{
    const int count = GetLength();
    const int from = n < 0 ? -1 : FieldStart(m_text, count, separator, n, noCase);
    if (from < 0)
        return EmptyString();
    if (rest)
        return Mid(from);
    const int end = FindSeparator(m_text, count, from, separator, noCase);
    return end < 0 ? Mid(from) : Mid(from, end - from);
}

Chaine Chaine::ExtractField(char separator, int n, bool noCase)
{
    const int count = GetLength();
    const int from = n < 0 ? -1 : FieldStart(m_text, count, separator, n, noCase);
    if (from < 0)
        return EmptyString();
    const int end = FindSeparator(m_text, count, from, separator, noCase);
    // A field leaves with the separator after it; the last one leaves the separator before it.
    const Chaine field = end < 0 ? Mid(from) : Mid(from, end - from);
    const int removeEnd = end < 0 ? count : end + 1;
    ReplaceRange(from, removeEnd - from, nullptr);
    return field;
}

Chaine Chaine::ExtractLine(int n)
{
    Chaine line = ExtractField('\n', n, false);
    return line.TrimLeftChar('\r').TrimRightChar('\r');
}

bool Chaine::SplitAtFirst(char c, Chaine& before, Chaine& after, bool noCase) const
{
    const int p = FindSeparator(m_text, GetLength(), 0, c, noCase);
    if (p < 0) {
        before = *this;
        return false;
    }
    Chaine head = Left(p);
    Chaine tail = Mid(p + 1);
    before = std::move(head);
    after = std::move(tail);
    return true;
}

Chaine Chaine::BeforeFirst(char c, bool noCase) const
{
    const int p = FindSeparator(m_text, GetLength(), 0, c, noCase);
    return p < 0 ? *this : Left(p);
}

Chaine Chaine::AfterFirst(char c, bool noCase) const
{
    const int p = FindSeparator(m_text, GetLength(), 0, c, noCase);
    return p < 0 ? Chaine() : Mid(p + 1);
}

Chaine Chaine::AfterLast(char c) const
{
    for (int i = GetLength() - 1; i >= 0; --i)
        if (m_text[i] == c)
            return Mid(i + 1);
    return Chaine();
}
