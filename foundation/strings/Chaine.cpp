#include "foundation/strings/Chaine.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#include "foundation/strings/CaseTables.h"
#include "foundation/strings/TextSearch.h"
#include "platform/archive/Archive.h"
#include "platform/sys/User.h"
#include "platform/codepages/CodePages.h"

namespace {

// The shared empty string: header {1, 1, 1} and its terminator. Its count is never
// changed, so it is never freed and never written.
struct EmptyBlock {
    StringBlock header{1, 1, 1};
    char text[4] = {0, 0, 0, 0};
};
EmptyBlock g_empty;

StringBlock* SharedEmpty() { return &g_empty.header; }

bool IsResourceId(const char* text)
{
    return (reinterpret_cast<uintptr_t>(text) >> 16) == 0;
}

} // namespace

bool Chaine::IsShared(const StringBlock* block) noexcept
{
    return block == SharedEmpty() ||
           std::atomic_ref<const int32_t>(block->refs).load(std::memory_order_acquire) > 1;
}

void Chaine::AddRef(StringBlock* block) noexcept
{
    if (block != SharedEmpty())
        std::atomic_ref<int32_t>(block->refs).fetch_add(1, std::memory_order_relaxed);
}

void Chaine::Release(StringBlock* block) noexcept
{
    if (block == SharedEmpty())
        return;
    if (std::atomic_ref<int32_t>(block->refs).fetch_sub(1, std::memory_order_acq_rel) == 1)
        BlockStorage::Instance().Free(block);
}

// Lengths count the terminator and must stay positive as an int, so GetLength never wraps.
void Chaine::CheckLength(uint64_t length)
{
    if (length > kMaxLength)
        throw std::bad_alloc();
}

StringBlock* Chaine::NewBlock(uint32_t length)
{
    CheckLength(length);
    StringBlock* block = BlockStorage::Instance().Alloc(length);
    block->refs = 1;
    block->length = length;
    return block;
}

uint32_t Chaine::GrowthCapacity(uint32_t oldCapacity, uint32_t n)
{
    if (n < 256)
        return n;
    if (uint64_t{n} >= 2 * uint64_t{oldCapacity} || oldCapacity >= 32768)
        return n + 32768;
    return 2 * oldCapacity;
}

StringBlock* Chaine::CopyBeforeWrite(StringBlock* block)
{
    if (!IsShared(block))
        return block;
    if (block == SharedEmpty())
        return block; // nothing to write into an empty text
    StringBlock* copy = NewBlock(block->length);
    std::memcpy(copy->Text(), block->Text(), block->length);
    Release(block);
    return copy;
}

StringBlock* Chaine::PrepareBuffer(StringBlock* block, uint32_t n)
{
    CheckLength(n);
    if (!IsShared(block) && n < block->capacity) {
        block->length = n;
        return block;
    }
    const uint32_t capacity = GrowthCapacity(block == SharedEmpty() ? 0 : block->capacity, n);
    Release(block);
    StringBlock* fresh = NewBlock(capacity);
    fresh->length = n;
    return fresh;
}

StringBlock* Chaine::GrowBuffer(StringBlock* block, uint32_t n)
{
    CheckLength(n);
    if (!IsShared(block) && n < block->capacity) {
        block->length = n;
        return block;
    }
    const uint32_t capacity = GrowthCapacity(block == SharedEmpty() ? 0 : block->capacity, n);
    // An unshared heap block grows in place where the heap allows it.
    if (!IsShared(block) && (block->capacity & 1u) && capacity > BlockStorage::kPayloadSize) {
        if (StringBlock* grown = BlockStorage::ReallocHeap(block, capacity)) {
            grown->length = n;
            return grown;
        }
    }
    StringBlock* fresh = NewBlock(capacity);
    std::memcpy(fresh->Text(), block->Text(), std::min(block->length, n));
    fresh->length = n;
    Release(block);
    return fresh;
}

StringBlock* Chaine::CompactBuffer(StringBlock* block)
{
    if (block == SharedEmpty())
        return block;
    StringBlock* fresh = NewBlock(block->length);
    std::memcpy(fresh->Text(), block->Text(), block->length);
    Release(block);
    return fresh;
}

bool Chaine::IsSharedEmpty() const { return Block() == SharedEmpty(); }

const Chaine& Chaine::EmptyString()
{
    static const Chaine empty;
    return empty;
}

const Chaine& Chaine::CrLf()
{
    static const Chaine crlf("\r\n");
    return crlf;
}

Chaine::Chaine() noexcept : m_text(g_empty.text) {}

Chaine::Chaine(const Chaine& other) noexcept : m_text(other.m_text) { AddRef(MutableBlock()); }

Chaine::Chaine(Chaine&& other) noexcept : m_text(other.m_text) { other.m_text = g_empty.text; }

Chaine::Chaine(const char* text) : m_text(g_empty.text)
{
    // Small values are string resource ids: never dereferenced.
    if (IsResourceId(text)) {
        if (const auto id = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(text) & 0xFFFF))
            LoadAfxString(id);
        return;
    }
    Assign(text, static_cast<uint32_t>(std::strlen(text)));
}

Chaine::Chaine(char c, int count) : m_text(g_empty.text)
{
    if (count < 1)
        return;
    StringBlock* block = NewBlock(static_cast<uint32_t>(count) + 1);
    std::memset(block->Text(), c, static_cast<std::size_t>(count));
    block->Text()[count] = 0;
    Adopt(block);
}

Chaine::Chaine(const void* bytes, int count, bool stopAtZero) : m_text(g_empty.text)
{
    if (!bytes || count < 1)
        return;
    const char* text = static_cast<const char*>(bytes);
    if (stopAtZero)
        count = static_cast<int>(strnlen(text, static_cast<std::size_t>(count)));
    if (count < 1)
        return;
    Assign(text, static_cast<uint32_t>(count));
}

Chaine::~Chaine() { Release(MutableBlock()); }

// A new exact-size block holding `count` bytes and the terminator.
void Chaine::Assign(const char* bytes, uint32_t count)
{
    if (count == 0) {
        Empty();
        return;
    }
    StringBlock* block = NewBlock(count + 1);
    std::memcpy(block->Text(), bytes, count);
    block->Text()[count] = 0;
    Release(MutableBlock());
    Adopt(block);
}

Chaine& Chaine::operator=(const Chaine& other) noexcept
{
    if (m_text != other.m_text) {
        StringBlock* mine = MutableBlock();
        m_text = other.m_text;
        AddRef(MutableBlock());
        Release(mine);
    }
    return *this;
}

Chaine& Chaine::operator=(Chaine&& other) noexcept
{
    if (this != &other) {
        Release(MutableBlock());
        m_text = other.m_text;
        other.m_text = g_empty.text;
    }
    return *this;
}

Chaine& Chaine::operator=(const char* text)
{
    if (IsResourceId(text)) {
        Empty();
        return *this;
    }
    if (text == m_text)
        return *this;
    const auto n = static_cast<uint32_t>(std::strlen(text));
    const StringBlock* mine = Block();
    if (text > mine->Text() && text < mine->Text() + mine->length) {
        Chaine copy(text);
        return *this = std::move(copy);
    }
    Adopt(PrepareBuffer(MutableBlock(), n + 1));
    std::memcpy(m_text, text, n + 1);
    return *this;
}

Chaine& Chaine::SetChar(char c)
{
    Adopt(PrepareBuffer(MutableBlock(), 2));
    m_text[0] = c;
    m_text[1] = 0;
    return *this;
}

Chaine& Chaine::SetBytes(const void* bytes, int count)
{
    if (count < 0)
        count = 0;
    const auto n = static_cast<uint32_t>(count);
    const char* src = static_cast<const char*>(bytes);
    const StringBlock* mine = Block();
    if (n && src >= mine->Text() && src < mine->Text() + mine->length) {
        Chaine copy(src, count);
        return *this = std::move(copy);
    }
    Adopt(PrepareBuffer(MutableBlock(), n + 1));
    if (n)
        std::memcpy(m_text, src, n);
    m_text[n] = 0;
    return *this;
}

Chaine& Chaine::AssignN(const char* text, int count)
{
    if (!text || IsResourceId(text) || count < 1) {
        Empty();
        return *this;
    }
    Assign(text, static_cast<uint32_t>(strnlen(text, static_cast<std::size_t>(count))));
    return *this;
}

void Chaine::Empty()
{
    Release(MutableBlock());
    m_text = g_empty.text;
}

void Chaine::SetAt(int index, char c)
{
    if (index < 0 || index >= GetLength())
        return;
    MakeWritable();
    m_text[index] = c;
}

Chaine& Chaine::Append(const char* bytes, uint32_t count)
{
    if (count == 0)
        return *this;
    const StringBlock* mine = Block();
    if (bytes >= mine->Text() && bytes < mine->Text() + mine->length) {
        const Chaine copy(bytes, static_cast<int>(count));
        return Append(copy.m_text, count);
    }
    const uint32_t oldChars = mine->length - 1;
    Adopt(GrowBuffer(MutableBlock(), oldChars + count + 1));
    std::memcpy(m_text + oldChars, bytes, count);
    m_text[oldChars + count] = 0;
    return *this;
}

Chaine& Chaine::operator+=(const Chaine& other)
{
    const Chaine keep(other); // `other` may be this string
    return Append(keep.m_text, static_cast<uint32_t>(keep.GetLength()));
}

Chaine& Chaine::operator+=(const char* text)
{
    if (IsResourceId(text))
        return *this;
    return Append(text, static_cast<uint32_t>(std::strlen(text)));
}

Chaine Chaine::Concat(const char* a, uint32_t na, const char* b, uint32_t nb)
{
    if (na + nb == 0)
        return Chaine();
    StringBlock* block = NewBlock(na + nb + 1);
    std::memcpy(block->Text(), a, na);
    std::memcpy(block->Text() + na, b, nb);
    block->Text()[na + nb] = 0;
    return Chaine(block);
}

Chaine operator+(const Chaine& a, const Chaine& b)
{
    return Chaine::Concat(a.m_text, static_cast<uint32_t>(a.GetLength()), b.m_text,
                          static_cast<uint32_t>(b.GetLength()));
}

Chaine operator+(const Chaine& a, const char* b)
{
    if (IsResourceId(b))
        return a;
    return Chaine::Concat(a.m_text, static_cast<uint32_t>(a.GetLength()), b,
                          static_cast<uint32_t>(std::strlen(b)));
}

Chaine operator+(const Chaine& a, char c)
{
    if (c == 0)
        return a;
    return Chaine::Concat(a.m_text, static_cast<uint32_t>(a.GetLength()), &c, 1);
}

Chaine operator+(char c, const Chaine& a)
{
    if (c == 0)
        return a;
    return Chaine::Concat(&c, 1, a.m_text, static_cast<uint32_t>(a.GetLength()));
}

Chaine& Chaine::AppendWithSeparator(const char* separator, const Chaine& item)
{
    if (IsEmpty())
        return *this = item;
    *this += separator;
    return *this += item;
}

Chaine& Chaine::AppendWithSeparatorChar(char separator, const Chaine& item)
{
    if (IsEmpty())
        return *this = item;
    if (separator)
        Append(&separator, 1);
    return *this += item;
}

bool operator==(const Chaine& a, const Chaine& b)
{
    if (a.m_text == b.m_text)
        return true;
    const StringBlock* x = a.Block();
    const StringBlock* y = b.Block();
    return x->length == y->length && std::memcmp(a.m_text, b.m_text, x->length) == 0;
}

bool operator==(const Chaine& a, const char* b)
{
    if (IsResourceId(b))
        return a.IsEmpty() && b == nullptr;
    return std::strcmp(a.m_text, b) == 0;
}

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

int CompareBytes(const char* a, uint32_t na, const char* b, uint32_t nb)
{
    const int c = std::memcmp(a, b, std::min(na, nb));
    if (c != 0)
        return Sign(c);
    return na < nb ? -1 : (na > nb ? 1 : 0);
}

template <typename Fold>
int CompareFolded(const char* a, uint32_t na, const char* b, uint32_t nb, Fold fold)
{
    const uint32_t n = std::min(na, nb);
    for (uint32_t i = 0; i < n; ++i) {
        const int x = fold(static_cast<unsigned char>(a[i]));
        const int y = fold(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return na < nb ? -1 : (na > nb ? 1 : 0);
}

// Upper-case folding compared as signed bytes: accented letters sort before ASCII.
int FoldUpperSigned(unsigned char c) { return static_cast<signed char>(casefold::Upper(c)); }
int FoldLower(unsigned char c) { return casefold::Lower(c); }

uint32_t TextLength(const char* text) { return IsResourceId(text) ? 0 : static_cast<uint32_t>(std::strlen(text)); }
const char* TextOrEmpty(const char* text) { return IsResourceId(text) ? "" : text; }

} // namespace

int Chaine::Compare(const Chaine& other) const
{
    if (m_text == other.m_text)
        return 0;
    return CompareBytes(m_text, Block()->length - 1, other.m_text, other.Block()->length - 1);
}

int Chaine::Compare(const char* other) const
{
    return CompareBytes(m_text, static_cast<uint32_t>(std::strlen(m_text)), TextOrEmpty(other), TextLength(other));
}

int Chaine::CompareNoCase(const Chaine& other) const
{
    if (m_text == other.m_text)
        return 0;
    return CompareFolded(m_text, Block()->length - 1, other.m_text, other.Block()->length - 1, FoldUpperSigned);
}

int Chaine::CompareNoCase(const char* other) const
{
    return CompareFolded(m_text, static_cast<uint32_t>(std::strlen(m_text)), TextOrEmpty(other), TextLength(other),
                         FoldUpperSigned);
}

int Chaine::CompareLower(const Chaine& other) const
{
    if (m_text == other.m_text)
        return 0;
    return CompareFolded(m_text, Block()->length - 1, other.m_text, other.Block()->length - 1, FoldLower);
}

bool Chaine::EqualsNoCase(const Chaine& other) const
{
    if (m_text == other.m_text)
        return true;
    const uint32_t n = Block()->length;
    return n == other.Block()->length && textsearch::Equal(m_text, other.m_text, n - 1, true);
}

bool Chaine::EqualsNoCase(const char* other) const
{
    const char* b = TextOrEmpty(other);
    const char* a = m_text;
    for (; *a && *b; ++a, ++b)
        if (casefold::Upper(*a) != casefold::Upper(*b))
            return false;
    return *a == 0 && *b == 0;
}

bool Chaine::IsChar(char c) const { return GetLength() == 1 && m_text[0] == c; }

bool Chaine::IsCharNoCase(char c) const
{
    return GetLength() == 1 && casefold::Upper(m_text[0]) == casefold::Upper(c);
}

bool Chaine::ShareIfEqual(const Chaine& other)
{
    if (!(*this == other))
        return false;
    *this = other;
    return true;
}

Chaine& Chaine::MakeUpper()
{
    MakeWritable();
    for (char* p = m_text, *end = m_text + GetLength(); p < end; ++p)
        *p = casefold::Upper(*p);
    return *this;
}

Chaine& Chaine::MakeLower()
{
    MakeWritable();
    for (char* p = m_text, *end = m_text + GetLength(); p < end; ++p)
        *p = casefold::Lower(*p);
    return *this;
}

Chaine& Chaine::MakeReverse()
{
    MakeWritable();
    std::reverse(m_text, m_text + GetLength());
    return *this;
}

Chaine& Chaine::AnsiToOem()
{
    MakeWritable();
    win::AnsiToOem(m_text, static_cast<std::size_t>(GetLength()));
    return *this;
}

Chaine& Chaine::OemToAnsi()
{
    MakeWritable();
    win::OemToAnsi(m_text, static_cast<std::size_t>(GetLength()));
    return *this;
}

Chaine& Chaine::ToCodePage(int codePage)
{
    if (!win::IsSupportedCodePage(codePage) || IsEmpty())
        return *this;
    MakeWritable();
    for (int i = 0; i < GetLength(); ++i) {
        const char16_t u = win::ToUnicode(static_cast<unsigned char>(m_text[i]), win::kCodePageAnsi);
        const int b = win::FromUnicode(u, codePage);
        m_text[i] = b < 0 ? ' ' : static_cast<char>(b);
    }
    return *this;
}

Chaine Chaine::Left(int n) const
{
    if (n < 1)
        return EmptyString();
    if (n >= GetLength())
        return *this;
    return Chaine(m_text, n);
}

Chaine Chaine::Mid(int start) const
{
    if (start < 0 || start > GetLength())
        return EmptyString();
    if (start == 0)
        return *this;
    return Chaine(m_text + start, GetLength() - start);
}

Chaine Chaine::Mid(int start, int n) const
{
    if (start < 0 || start > GetLength())
        return EmptyString();
    const int available = GetLength() - start;
    if (n >= available)
        return Mid(start);
    if (n < 1)
        return Chaine();
    return Chaine(m_text + start, n);
}

Chaine Chaine::Right(int n) const
{
    if (n < 1)
        return Chaine();
    if (n >= GetLength())
        return *this;
    return Chaine(m_text + GetLength() - n, n);
}

Chaine Chaine::SpanIncluding(const char* set) const
{
    return Left(static_cast<int>(std::strspn(m_text, TextOrEmpty(set))));
}

Chaine Chaine::SpanExcluding(const char* set) const
{
    return Left(static_cast<int>(std::strcspn(m_text, TextOrEmpty(set))));
}

Chaine Chaine::WordFrom(int start) const
{
    if (start < 0 || start > GetLength())
        return EmptyString();
    return Mid(start, static_cast<int>(std::strcspn(m_text + start, " ,.;-:!?()")));
}

char* Chaine::GetBufferAt(int index)
{
    if (index < 0 || index > GetLength())
        return nullptr;
    MakeWritable();
    return m_text + index;
}

char* Chaine::GetBuffer(int n)
{
    if (n < 0)
        n = 0;
    if (GetLength() < n) {
        Adopt(GrowBuffer(MutableBlock(), static_cast<uint32_t>(n) + 1));
        m_text[n] = 0;
    } else {
        MakeWritable();
    }
    return m_text;
}

char* Chaine::GetBufferSetLength(int n)
{
    if (n < 0)
        n = 0;
    Adopt(GrowBuffer(MutableBlock(), static_cast<uint32_t>(n) + 1));
    m_text[n] = 0;
    return m_text;
}

void Chaine::ReleaseBuffer(int n)
{
    if (n < 0)
        n = static_cast<int>(strnlen(m_text, Block()->capacity));
    if (n == 0) {
        Empty();
        return;
    }
    Adopt(GrowBuffer(MutableBlock(), static_cast<uint32_t>(n) + 1));
    m_text[n] = 0;
    Adopt(CompactBuffer(MutableBlock()));
}

void Chaine::CopyToBuffer(char* buffer, int size, char fill) const
{
    if (!buffer || size < 1)
        return;
    const int n = GetLength();
    if (n <= size - 1) {
        std::memcpy(buffer, m_text, static_cast<std::size_t>(n));
        std::memset(buffer + n, fill, static_cast<std::size_t>(size - n));
    } else {
        std::memcpy(buffer, m_text, static_cast<std::size_t>(size - 1));
        buffer[size - 1] = fill;
    }
}

void Chaine::CopyToField(char* buffer, int size, char fill) const
{
    if (!buffer || size < 1)
        return;
    if (GetLength() >= size)
        std::memcpy(buffer, m_text, static_cast<std::size_t>(size));
    else
        CopyToBuffer(buffer, size, fill);
}

void Chaine::SetUserName()
{
    const std::string name = win::Utf8ToCp1252(sys::UserName());
    Assign(name.data(), static_cast<uint32_t>(std::min<std::size_t>(name.size(), 256)));
}

void Chaine::Isolate()
{
    if (IsSharedEmpty())
        return;
    const uint32_t n = Block()->length;
    StringBlock* block = BlockStorage::AllocHeap(n);
    block->refs = 1;
    block->length = n;
    std::memcpy(block->Text(), m_text, n);
    Release(MutableBlock());
    Adopt(block);
}

CArchive& operator<<(CArchive& ar, const Chaine& s)
{
    const auto n = static_cast<uint32_t>(s.GetLength());
    ar.WriteStringLength(n);
    ar.Write(s.m_text, n);
    return ar;
}

CArchive& operator>>(CArchive& ar, Chaine& s)
{
    if (!ar.IsLoading())
        throw CArchiveException(CArchiveException::writeOnly);
    // The length is refused before anything is allocated when the archive cannot hold it.
    bool wide = false;
    const uint32_t n = ar.ReadStringLength(wide);
    if (n == 0) {
        s.Empty();
        return ar;
    }
    if (wide) {
        const std::string narrow = ar.ReadStringChars(n, true);
        s.SetBytes(narrow.data(), static_cast<int>(narrow.size()));
        return ar;
    }
    s.Adopt(Chaine::PrepareBuffer(s.MutableBlock(), n + 1));
    ar.ReadExact(s.m_text, n);
    s.m_text[n] = 0;
    return ar;
}
