/*
 * Keeps text with a zero byte inside its buffer. Assign and Add go through SetChaine, which
 * applies upper case, and then Store, which cuts and pads; reading stops at the first zero byte.
 */
#include "fields/values/ErBufferZString.h"

#include <algorithm>
#include <cstring>

#include "fields/values/ErResultTypes.h"

int32_t ErBufferZString::TextLength() const
{
    if (!data || size < 1)
        return 0;
    const void* end = std::memchr(data, 0, static_cast<size_t>(size));
    // Bytes with no zero among them count as text over the full size.
    return end ? static_cast<int32_t>(static_cast<const unsigned char*>(end) - Bytes()) : size;
}

// At most size - 1 characters, then zero bytes to the end of the buffer.
void ErBufferZString::Store(const Chaine& text)
{
    if (!data || size < 1)
        return;
    const int32_t n = std::min(text.GetLength(), size - 1);
    std::memcpy(data, text.GetString(), static_cast<size_t>(n));
    std::memset(Bytes() + n, 0, static_cast<size_t>(size - n));
}

void ErBufferZString::SetChaine(const Chaine& text)
{
    if (!upperCase) {
        Store(text);
        return;
    }
    Chaine upper = text;
    Store(upper.MakeUpper());
}

void ErBufferZString::Assign(const ErBuffer& other) { SetChaine(other.GetChaine()); }

void ErBufferZString::CopySame(const ErBuffer& other)
{
    ErBuffer::CopySame(other);
    // Sets the last byte to zero whatever the base copy left there, so the text stays terminated.
    if (data && size > 0)
        Bytes()[size - 1] = 0;
}

void ErBufferZString::SetMax()
{
    if (!data || size < 1)
        return;
    // The last byte stays zero, so the largest value is still terminated text.
    std::memset(data, 0xFF, static_cast<size_t>(size - 1));
    Bytes()[size - 1] = 0;
}

void ErBufferZString::SetMin() { Clear(); }

bdTime ErBufferZString::GetTime() const { return bdTime().FromText(GetChaine()); }

Chaine ErBufferZString::GetChaine() const { return Chaine(data, TextLength()); }

// The joined text is built before the buffer is written, so a value can be added to itself. With
// size 6, "abc" plus "def" gives "abcde".
void ErBufferZString::Add(const ErBuffer& other) { SetChaine(GetChaine() + other.GetChaine()); }

bool ErBufferZString::IsEmpty() const { return TextLength() == 0; }

int16_t ErBufferZString::GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const
{
    return erresult::Text(*this, op, other, size);
}
