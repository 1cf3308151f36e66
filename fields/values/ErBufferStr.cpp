/*
 * Keeps text in a fixed field, cutting what is too long and zero-filling the rest. Text, numbers
 * and booleans all pass through SetChaine to Store; Assign on an upper-case field calls Store
 * directly to reserve one byte.
 */
#include "fields/values/ErBufferStr.h"

#include <algorithm>
#include <cstring>

#include "fields/values/ErResultTypes.h"
#include "fields/values/ValueCasts.h"

void ErBufferStr::Store(const Chaine& text, int32_t n)
{
    if (!data || size < 1)
        return;
    n = std::clamp(n, 0, size);
    // Callers pass an n no greater than the text's length; the clamp protects only the field.
    std::memcpy(data, text.GetString(), static_cast<size_t>(n));
    std::memset(Bytes() + n, 0, static_cast<size_t>(size - n));
}

void ErBufferStr::SetChaine(const Chaine& text)
{
    const Chaine entered = ervalue::Entering(text, upperCase);
    Store(entered, std::min(entered.GetLength(), size));
}

// An upper-cased copy keeps a terminator, as the zero-terminated text does.
void ErBufferStr::Assign(const ErBuffer& other)
{
    if (!upperCase) {
        SetChaine(other.GetChaine());
        return;
    }
    const Chaine text = other.GetChaine();
    // With size 4, "abcdef" is stored as "ABC" and a zero byte, while SetChaine would fill all
    // four bytes.
    Store(ervalue::Entering(text.Left(size - 1), true), std::min(text.GetLength(), size - 1));
}

// The whole integer part: a large value is cut by the width like any text, never wrapped.
void ErBufferStr::SetDouble(double value) { SetChaine(ervalue::IntegerText(ervalue::TruncateToInt64(value))); }

void ErBufferStr::SetDecimal64(const EDecimal64& value) { SetDouble(value.ToDouble()); }

void ErBufferStr::SetBool(bool value) { SetChaine(Chaine(value ? "1" : "0")); }

void ErBufferStr::SetMax()
{
    if (data && size > 0)
        std::memset(data, 0xFF, static_cast<size_t>(size));
}

void ErBufferStr::SetMin() { Clear(); }

Chaine ErBufferStr::GetChaine() const
{
    if (!data || size < 1)
        return Chaine();
    return Chaine(data, size, true);
}

// Only the first byte is tested; what follows a leading zero does not matter.
bool ErBufferStr::IsEmpty() const { return !data || size < 1 || Bytes()[0] == 0; }

int16_t ErBufferStr::GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const
{
    return erresult::Text(*this, op, other, size);
}
