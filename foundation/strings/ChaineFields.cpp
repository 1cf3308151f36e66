// Fields of a Chaine cut at a separator character: reading, extracting, splitting, joining.
#include <cstring>

#include "foundation/containers/PTableau.h"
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

PTableau<Chaine> Chaine::Split(char separator, bool noCase) const
{
    PTableau<Chaine> fields;
    const int count = GetLength();
    if (count == 0)
        return fields;
    for (int from = 0;;) {
        const int end = FindSeparator(m_text, count, from, separator, noCase);
        if (end < 0) {
            fields.Add(Mid(from));
            return fields;
        }
        fields.Add(Mid(from, end - from));
        from = end + 1;
    }
}

Chaine& Chaine::Join(const PTableau<Chaine>& array, char separator)
{
    const unsigned n = array.Size();
    uint32_t total = n > 0 ? n - 1 : 0;
    for (unsigned i = 0; i < n; ++i)
        total += static_cast<uint32_t>(array.GetAt(i).GetLength());
    if (total == 0) {
        Empty();
        return *this;
    }
    // Built apart: the array may hold this very string.
    Chaine out(NewBlock(total + 1));
    char* p = out.m_text;
    for (unsigned i = 0; i < n; ++i) {
        if (i > 0)
            *p++ = separator;
        const Chaine item = array.GetAt(i);
        std::memcpy(p, item.m_text, static_cast<std::size_t>(item.GetLength()));
        p += item.GetLength();
    }
    *p = 0;
    return *this = std::move(out);
}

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
