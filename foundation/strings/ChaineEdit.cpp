// Searching, replacing, removing, inserting, trimming, padding and line wrapping of Chaine.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/strings/CaseTables.h"
#include "foundation/strings/Chaine.h"
#include "foundation/strings/HexDigits.h"
#include "foundation/strings/TextSearch.h"

namespace {

std::size_t SafeLength(const char* text) { return text ? std::strlen(text) : 0; }

// Membership of the bytes of a zero-terminated set; the zero byte is never a member.
std::array<bool, 256> MembershipTable(const char* set)
{
    std::array<bool, 256> table{};
    for (const char* p = set; p && *p; ++p)
        table[static_cast<unsigned char>(*p)] = true;
    return table;
}

// True when p points into the `count` characters (or terminator) of text.
bool PointsInto(const char* p, const char* text, int count)
{
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const auto from = reinterpret_cast<std::uintptr_t>(text);
    return p && at >= from && at <= from + static_cast<std::uintptr_t>(count);
}

// A copy of `text` when it lies inside the string about to be written in place.
Chaine KeepIfInside(const char*& text, const char* own, int count)
{
    if (!PointsInto(text, own, count))
        return Chaine();
    Chaine keep(text);
    text = keep.GetString();
    return keep;
}

// Cuts an unshared string to its first n characters after an edit in place.
void Shorten(Chaine& s, int n)
{
    if (n == 0)
        s.Empty();
    else
        s.GetBufferSetLength(n); // shorter than the block: only the length changes
}

} // namespace

bool Chaine::Contains(char c) const
{
    return std::memchr(m_text, c, static_cast<std::size_t>(GetLength())) != nullptr;
}

int Chaine::FindChar(char c, bool noCase, int start) const
{
    const int count = GetLength();
    if (start < 0 || start > count)
        return -1;
    // The scan covers the terminator, so a search for 0 ends there at the latest.
    const std::size_t span = static_cast<std::size_t>(count - start) + 1;
    if (!noCase || casefold::Upper(c) == casefold::Lower(c)) {
        const void* hit = std::memchr(m_text + start, c, span);
        return hit ? static_cast<int>(static_cast<const char*>(hit) - m_text) : -1;
    }
    const char folded = casefold::Upper(c);
    for (int i = start; i <= count; ++i)
        if (casefold::Upper(m_text[i]) == folded)
            return i;
    return -1;
}

int Chaine::ReverseFindChar(char c, bool noCase, int start) const
{
    const int count = GetLength();
    if (start == -1 || start > count)
        start = count;
    if (start < 0)
        return -1;
    const char folded = casefold::Upper(c);
    for (int i = start; i >= 0; --i)
        if (m_text[i] == c || (noCase && casefold::Upper(m_text[i]) == folded))
            return i;
    return -1;
}

int Chaine::Find(const char* text, bool noCase, int start) const
{
    const std::size_t m = SafeLength(text);
    const int count = GetLength();
    if (start < 0 || static_cast<long>(start) + static_cast<long>(m) > count)
        return -1;
    if (m == 0)
        return start;
    const std::size_t n = static_cast<std::size_t>(count - start);
    const char* hit = noCase ? textsearch::FindNoCase(m_text + start, n, text, m)
                             : textsearch::FindExact(m_text + start, n, text, m);
    return hit ? static_cast<int>(hit - m_text) : -1;
}

bool Chaine::MatchAt(const char* text, int n, bool noCase, int position) const
{
    if (n == 0)
        return true;
    if (n < 0 || position < 0 || static_cast<long>(position) + n > GetLength() || !text)
        return false;
    return textsearch::Equal(m_text + position, text, static_cast<std::size_t>(n), noCase);
}

namespace {

// First position in [start, count) whose character is (or, with `member` false, is not) in
// the set; the terminator is never found.
int ScanSet(const char* text, int count, const char* set, int start, bool member)
{
    if (start < 0 || start >= count)
        return -1;
    const auto table = MembershipTable(set);
    for (int i = start; i < count; ++i)
        if (table[static_cast<unsigned char>(text[i])] == member)
            return i;
    return -1;
}

} // namespace

int Chaine::FindOneOf(const char* set, int start) const { return ScanSet(m_text, GetLength(), set, start, true); }

int Chaine::FindNotOneOf(const char* set, int start) const
{
    return ScanSet(m_text, GetLength(), set, start, false);
}

bool Chaine::CharEquals(char a, char b, bool noCase)
{
    return a == b || (noCase && casefold::Upper(a) == casefold::Upper(b));
}

bool Chaine::StartsWith(const char* prefix) const
{
    const std::size_t m = SafeLength(prefix);
    return m <= static_cast<std::size_t>(GetLength()) && std::memcmp(m_text, prefix, m) == 0;
}

bool Chaine::BeginsWithNoCase(const char* prefix) const
{
    const std::size_t m = SafeLength(prefix);
    if (m > static_cast<std::size_t>(GetLength()))
        return false;
    for (std::size_t i = 0; i < m; ++i)
        if (casefold::Upper(m_text[i]) != casefold::Upper(prefix[i]))
            return false;
    return true;
}

Chaine& Chaine::Replace(const char* oldText, const char* newText, bool noCase, int start)
{
    const std::size_t oldLen = SafeLength(oldText);
    const std::size_t newLen = SafeLength(newText);
    if (newLen == 0)
        return RemoveAll(oldText, noCase, start);
    if (oldLen == 0 || std::strcmp(oldText, newText) == 0)
        return *this;
    const int count = GetLength();
    if (start < 0 || static_cast<long>(start) + static_cast<long>(oldLen) > count)
        return *this;
    const auto find = [&](const char* from, const char* end) {
        const auto n = static_cast<std::size_t>(end - from);
        return noCase ? textsearch::FindNoCase(from, n, oldText, oldLen)
                      : textsearch::FindExact(from, n, oldText, oldLen);
    };

    const char* hit = find(m_text + start, m_text + count);
    if (!hit)
        return *this;
    if (oldLen == newLen) {
        const Chaine keepOld = KeepIfInside(oldText, m_text, count);
        const Chaine keepNew = KeepIfInside(newText, m_text, count);
        const auto offset = hit - m_text;
        MakeWritable();
        char* end = m_text + count;
        for (char* p = m_text + offset; p;) {
            std::memcpy(p, newText, newLen);
            p = const_cast<char*>(find(p + oldLen, end));
        }
        return *this;
    }

    // One pass into a growing buffer; only the finished text is copied into a block.
    std::string out;
    out.reserve(newLen > oldLen ? static_cast<std::size_t>(count) + static_cast<std::size_t>(count) / 4
                                : static_cast<std::size_t>(count));
    const char* end = m_text + count;
    const char* from = m_text;
    while (hit) {
        out.append(from, static_cast<std::size_t>(hit - from));
        out.append(newText, newLen);
        from = hit + oldLen;
        hit = find(from, end);
    }
    out.append(from, static_cast<std::size_t>(end - from));
    Assign(out.data(), static_cast<uint32_t>(out.size()));
    return *this;
}

int Chaine::ReplaceFirst(const char* oldText, const char* newText, bool noCase, int start)
{
    const int position = Find(oldText, noCase, start);
    if (position >= 0)
        ReplaceRange(position, static_cast<int>(SafeLength(oldText)), newText);
    return position;
}

Chaine& Chaine::ReplaceRange(int position, int n, const char* text)
{
    const int count = GetLength();
    if (position < 0 || position > count)
        return *this;
    n = std::clamp(n, 0, count - position);
    const auto insert = static_cast<uint32_t>(SafeLength(text));
    const uint32_t total = static_cast<uint32_t>(count - n) + insert;
    if (total == 0) {
        Empty();
        return *this;
    }
    Chaine out(NewBlock(total + 1));
    std::memcpy(out.m_text, m_text, static_cast<std::size_t>(position));
    if (insert)
        std::memcpy(out.m_text + position, text, insert);
    std::memcpy(out.m_text + position + insert, m_text + position + n,
                static_cast<std::size_t>(count - position - n));
    out.m_text[total] = 0;
    return *this = std::move(out);
}

Chaine& Chaine::RemoveAll(const char* text, bool noCase, int start)
{
    const std::size_t m = SafeLength(text);
    const int count = GetLength();
    if (m == 0 || start < 0 || static_cast<long>(start) + static_cast<long>(m) > count)
        return *this;
    const Chaine keep = KeepIfInside(text, m_text, count);
    const auto find = [&](const char* from, const char* end) {
        const auto n = static_cast<std::size_t>(end - from);
        return noCase ? textsearch::FindNoCase(from, n, text, m) : textsearch::FindExact(from, n, text, m);
    };
    const char* hit = find(m_text + start, m_text + count);
    if (!hit)
        return *this;
    const auto offset = hit - m_text;
    MakeWritable();
    // Compacting left to right in place: the write position never passes the read position.
    const char* end = m_text + count;
    char* write = m_text + offset;
    const char* read = write;
    for (hit = write; hit; hit = find(read, end)) {
        const auto piece = static_cast<std::size_t>(hit - read);
        std::memmove(write, read, piece);
        write += piece;
        read = hit + m;
    }
    const auto tail = static_cast<std::size_t>(end - read);
    std::memmove(write, read, tail);
    Shorten(*this, static_cast<int>(write + tail - m_text));
    return *this;
}

Chaine& Chaine::Remove(const Chaine& text) { return RemoveAll(text.m_text, false, 0); }

Chaine& Chaine::Remove(char c)
{
    if (!Contains(c))
        return *this;
    MakeWritable();
    Shorten(*this, static_cast<int>(std::remove(m_text, m_text + GetLength(), c) - m_text));
    return *this;
}

Chaine& Chaine::RemoveChars(const char* set)
{
    if (FindOneOf(set) < 0)
        return *this;
    const auto table = MembershipTable(set);
    MakeWritable();
    const auto member = [&](char c) { return table[static_cast<unsigned char>(c)]; };
    Shorten(*this, static_cast<int>(std::remove_if(m_text, m_text + GetLength(), member) - m_text));
    return *this;
}

Chaine& Chaine::ReplaceChar(char from, char to, int start)
{
    const int count = GetLength();
    if (from == to || start < 0 || start >= count)
        return *this;
    const void* first = std::memchr(m_text + start, from, static_cast<std::size_t>(count - start));
    if (!first)
        return *this;
    const auto offset = static_cast<const char*>(first) - m_text;
    MakeWritable();
    std::replace(m_text + offset, m_text + count, from, to);
    return *this;
}

Chaine& Chaine::Delete(int position, int n)
{
    const int count = GetLength();
    if (position < 0 || position >= count || n < 1)
        return *this;
    if (n >= count - position) {
        *this = Left(position);
        return *this;
    }
    return ReplaceRange(position, n, nullptr);
}

char Chaine::RemoveAt(int position)
{
    if (position < 0 || position >= GetLength())
        return 0;
    const char c = m_text[position];
    ReplaceRange(position, 1, nullptr);
    return c;
}

Chaine& Chaine::Insert(int position, const char* text)
{
    const auto insert = static_cast<uint32_t>(SafeLength(text));
    if (insert == 0 || position < 0)
        return *this;
    const int count = GetLength();
    if (position <= count)
        return ReplaceRange(position, 0, text);
    const Chaine keep(text); // `text` may point into this string
    const auto gap = static_cast<uint32_t>(position - count);
    const auto oldCount = static_cast<uint32_t>(count);
    Adopt(GrowBuffer(MutableBlock(), oldCount + gap + insert + 1));
    std::memset(m_text + oldCount, ' ', gap);
    std::memcpy(m_text + oldCount + gap, keep.m_text, insert);
    m_text[oldCount + gap + insert] = 0;
    return *this;
}

Chaine& Chaine::InsertChar(int position, char c)
{
    const char text[2] = {c, 0};
    return Insert(position, text);
}

Chaine& Chaine::TrimLeftChar(char c)
{
    const int count = GetLength();
    int i = 0;
    while (i < count && m_text[i] == c)
        ++i;
    if (i > 0)
        *this = Mid(i);
    return *this;
}

Chaine& Chaine::TrimRightChar(char c)
{
    int i = GetLength();
    while (i > 0 && m_text[i - 1] == c)
        --i;
    if (i < GetLength())
        *this = Left(i);
    return *this;
}

Chaine& Chaine::TrimRightAny(const char* set)
{
    const auto table = MembershipTable(set);
    int i = GetLength();
    while (i > 0 && table[static_cast<unsigned char>(m_text[i - 1])])
        --i;
    if (i < GetLength())
        *this = Left(i);
    return *this;
}

namespace {

// The padded text in a new block: `left` fill characters, the text, `right` fill characters.
Chaine Padded(const Chaine& s, int left, int right, char fill)
{
    const int count = s.GetLength();
    Chaine out(fill, left + count + right);
    std::memcpy(out.GetBuffer(0) + left, s.GetString(), static_cast<std::size_t>(count));
    return out;
}

} // namespace

Chaine& Chaine::PadLeft(int n, char fill)
{
    const int missing = n - GetLength();
    if (missing > 0)
        *this = Padded(*this, missing, 0, fill);
    return *this;
}

Chaine& Chaine::PadRight(int n, char fill)
{
    const int missing = n - GetLength();
    if (missing > 0)
        *this = Padded(*this, 0, missing, fill);
    return *this;
}

Chaine& Chaine::PadCenter(int n, char fill)
{
    const int missing = n - GetLength();
    if (missing > 0)
        *this = Padded(*this, missing / 2, missing - missing / 2, fill);
    return *this;
}

Chaine Chaine::Quote(char c) const
{
    std::string out;
    out.reserve(static_cast<std::size_t>(GetLength()) + 2);
    out += c;
    for (int i = 0; i < GetLength(); ++i) {
        if (m_text[i] == c)
            out += c;
        out += m_text[i];
    }
    out += c;
    return Chaine(out.data(), static_cast<int>(out.size()));
}

Chaine& Chaine::WordWrap(int width)
{
    std::string out;
    const char* text = m_text;
    const int count = GetLength();
    int lineStart = 0;
    while (lineStart < count) {
        // One line up to its line feed, carriage returns dropped at both ends.
        const void* lf = std::memchr(text + lineStart, '\n', static_cast<std::size_t>(count - lineStart));
        const int lineEnd = lf ? static_cast<int>(static_cast<const char*>(lf) - text) : count;
        int from = lineStart;
        int to = lineEnd;
        lineStart = lf ? lineEnd + 1 : count;
        while (from < to && text[from] == '\r')
            ++from;
        while (to > from && text[to - 1] == '\r')
            --to;

        while (width > 0 && to - from > width) {
            int space = -1;
            for (int i = from + width - 1; i >= from; --i) {
                if (text[i] == ' ') {
                    space = i;
                    break;
                }
            }
            if (space >= 0) {
                out.append(text + from, static_cast<std::size_t>(space - from));
                from = space + 1;
            } else {
                out.append(text + from, static_cast<std::size_t>(width));
                from += width;
            }
            out += "\r\n";
        }
        out.append(text + from, static_cast<std::size_t>(to - from));
        out += "\r\n";
    }
    Assign(out.data(), static_cast<uint32_t>(out.size()));
    return *this;
}

Chaine Chaine::ToCRLF() const
{
    const int count = GetLength();
    std::string out;
    out.reserve(static_cast<std::size_t>(count) + static_cast<std::size_t>(count) / 16);
    for (int i = 0; i < count; ++i) {
        if (m_text[i] == '\n' && (i == 0 || m_text[i - 1] != '\r'))
            out += '\r';
        out += m_text[i];
    }
    if (out.size() == static_cast<std::size_t>(count))
        return *this;
    return Chaine(out.data(), static_cast<int>(out.size()));
}

Chaine& Chaine::SetHex(uint32_t value)
{
    char digits[8];
    for (int i = 7; i >= 0; --i, value >>= 4)
        digits[i] = hexdigit::kUpper[value & 0xF];
    Assign(digits, 8);
    return *this;
}

uint32_t Chaine::GetHex() const
{
    uint32_t value = 0;
    for (int i = 0; i < 8; ++i) {
        const int digit = hexdigit::Value(m_text[i]);
        if (digit < 0)
            break; // the terminator stops the scan too
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    return value;
}

Chaine& Chaine::SetHexBytes(const void* bytes, int n)
{
    if (n <= 0 || !bytes) {
        Empty();
        return *this;
    }
    const auto* in = static_cast<const unsigned char*>(bytes);
    std::string out(static_cast<std::size_t>(n) * 2, '0');
    for (int i = 0; i < n; ++i) {
        out[2 * static_cast<std::size_t>(i)] = hexdigit::kUpper[in[i] >> 4];
        out[2 * static_cast<std::size_t>(i) + 1] = hexdigit::kUpper[in[i] & 0xF];
    }
    Assign(out.data(), static_cast<uint32_t>(out.size()));
    return *this;
}

int Chaine::GetHexBytes(void* buffer, int size) const
{
    if (size <= 0)
        return 0;
    const int available = GetLength() / 2;
    const int n = std::min(available, size);
    if (!buffer)
        return n;
    auto* out = static_cast<unsigned char*>(buffer);
    if (available < size)
        std::memset(out, 0, static_cast<std::size_t>(size));
    for (int i = 0; i < n; ++i) {
        // A character that is not a digit counts as -1; the byte keeps the low 8 bits.
        const int value = 16 * hexdigit::Value(m_text[2 * i]) + hexdigit::Value(m_text[2 * i + 1]);
        out[i] = static_cast<unsigned char>(value & 0xFF);
    }
    return n;
}
