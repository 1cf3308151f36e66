/*
 * Implements the integer values once as template members, with the text conversions supplied by
 * each rules struct. A setter converts its input to the class's width and ends in Store; getters
 * and tests start from Load. Add, Subtract, Multiply and Divide read the other value through
 * Rules::Read, compute, and store the result in place, dropping bits that do not fit. The explicit
 * instantiations at the end produce the code for each rules struct.
 */
#include "fields/values/ErBufferInteger.h"

#include <cstdlib>
#include <limits>
#include <type_traits>

#include "fields/values/ErResultTypes.h"
#include "fields/values/ValueCasts.h"

namespace {

// Wrapping arithmetic is done unsigned, never narrower than 32 bits: narrower operands
// would be promoted to int, whose overflow is undefined.
template <class Value>
using Unsigned = std::conditional_t<(sizeof(Value) < 4), uint32_t, std::make_unsigned_t<Value>>;

// Keeps the low bits of the unsigned result. For int8_t, 100 + 100 is computed as 200 in 32 bits
// and comes back as -56.
template <class Value>
Value Wrap(Unsigned<Value> v)
{
    return static_cast<Value>(v);
}

// Text with its spaces taken out, as every integer reading begins.
Chaine WithoutSpaces(const Chaine& text)
{
    // Remove edits in place, so it works on a copy. Inner spaces go too: "1 234" becomes "1234",
    // where strtoll would otherwise stop after the 1.
    Chaine compact = text;
    compact.Remove(' ');
    return compact;
}

} // namespace

// The cast keeps the low 8 bits of the number read, so 300 becomes 44.
ErInt8Rules::Value ErInt8Rules::Parse(const Chaine& text) { return static_cast<Value>(text.ToInt()); }
Chaine ErInt8Rules::Text(Value value) { return Chaine().SetLong(value); }
ErUInt8Rules::Value ErUInt8Rules::Parse(const Chaine& text) { return static_cast<Value>(text.ToInt()); }
Chaine ErUInt8Rules::Text(Value value) { return Chaine().SetLong(value); }
ErInt16Rules::Value ErInt16Rules::Parse(const Chaine& text) { return static_cast<Value>(text.ToInt()); }
Chaine ErInt16Rules::Text(Value value) { return Chaine().SetLong(value); }
ErUInt16Rules::Value ErUInt16Rules::Parse(const Chaine& text) { return static_cast<Value>(text.ToInt()); }
Chaine ErUInt16Rules::Text(Value value) { return Chaine().SetLong(value); }
ErInt32Rules::Value ErInt32Rules::Parse(const Chaine& text) { return text.ToInt(); }
Chaine ErInt32Rules::Text(Value value) { return Chaine().SetLong(value); }
ErUInt32Rules::Value ErUInt32Rules::Parse(const Chaine& text) { return text.ToULong(); }
Chaine ErUInt32Rules::Text(Value value) { return Chaine().SetULong(value); }

// The whole 64-bit number: out of range saturates, and the unsigned reading negates a
// minus sign modulo 2^64, as the 32-bit readings do at their width.
ErInt64Rules::Value ErInt64Rules::Parse(const Chaine& text)
{
    // The temporary string lives until the end of this statement, which keeps the pointer valid.
    // With no end pointer, text after the digits is ignored and text without a number gives 0.
    return std::strtoll(WithoutSpaces(text).GetString(), nullptr, 10);
}

Chaine ErInt64Rules::Text(Value value)
{
    if (value >= 0)
        return Chaine().SetUInt64(static_cast<uint64_t>(value));
    // The magnitude is computed unsigned because negating the smallest int64_t would overflow. For
    // -5, 0 minus (2^64 - 5) is 5, written "-5"; the minimum gives 9223372036854775808.
    return '-' + Chaine().SetUInt64(0u - static_cast<uint64_t>(value));
}

ErUInt64Rules::Value ErUInt64Rules::Parse(const Chaine& text)
{
    return std::strtoull(WithoutSpaces(text).GetString(), nullptr, 10);
}

Chaine ErUInt64Rules::Text(Value value) { return Chaine().SetUInt64(value); }

template <class Rules>
void ErBufferInteger<Rules>::SetChaine(const Chaine& text)
{
    this->Store(Rules::Parse(text));
}

template <class Rules>
void ErBufferInteger<Rules>::SetDouble(double value)
{
    // uint64_t has its own conversion because its upper half does not fit in an int64_t. The other
    // widths pass through int64_t and then lose their high bits: 300.7 ends as 44 in an 8-bit
    // value.
    if constexpr (std::is_same_v<Value, uint64_t>)
        this->Store(ervalue::TruncateToUInt64(value));
    else
        SetInt64(ervalue::TruncateToInt64(value));
}

template <class Rules>
void ErBufferInteger<Rules>::SetInt64(int64_t value)
{
    this->Store(static_cast<Value>(value));
}

template <class Rules>
void ErBufferInteger<Rules>::SetMax()
{
    this->Store(std::numeric_limits<Value>::max());
}

template <class Rules>
void ErBufferInteger<Rules>::SetMin()
{
    this->Store(std::numeric_limits<Value>::min());
}

template <class Rules>
void ErBufferInteger<Rules>::SetEmpty()
{
    this->Store(0);
}

template <class Rules>
double ErBufferInteger<Rules>::GetDouble() const
{
    // Exact up to 2^53 in magnitude; larger 64-bit values may be rounded.
    return static_cast<double>(this->Load());
}

template <class Rules>
Chaine ErBufferInteger<Rules>::GetChaine() const
{
    return Rules::Text(this->Load());
}

template <class Rules>
int64_t ErBufferInteger<Rules>::GetInt64() const
{
    // An unsigned 64-bit value above the int64_t maximum comes out negative: 2^64 - 1 gives -1.
    return static_cast<int64_t>(this->Load());
}

template <class Rules>
void ErBufferInteger<Rules>::Add(const ErBuffer& other)
{
    using U = Unsigned<Value>;
    this->Store(Wrap<Value>(static_cast<U>(static_cast<U>(this->Load()) + static_cast<U>(Rules::Read(other)))));
}

template <class Rules>
void ErBufferInteger<Rules>::Subtract(const ErBuffer& other)
{
    using U = Unsigned<Value>;
    // For uint8_t, 3 - 5 is 4294967294 in 32 bits, which is stored as 254.
    this->Store(Wrap<Value>(static_cast<U>(static_cast<U>(this->Load()) - static_cast<U>(Rules::Read(other)))));
}

template <class Rules>
void ErBufferInteger<Rules>::Multiply(const ErBuffer& other)
{
    using U = Unsigned<Value>;
    // 65535 * 65535 would overflow int; as uint32_t it is 4294836225, and uint16_t keeps 1.
    this->Store(Wrap<Value>(static_cast<U>(static_cast<U>(this->Load()) * static_cast<U>(Rules::Read(other)))));
}

// A zero divisor leaves 0, as the fixed-point values do; the signed minimum divided by -1
// wraps to itself.
template <class Rules>
void ErBufferInteger<Rules>::Divide(const ErBuffer& other)
{
    using U = Unsigned<Value>;
    // Both operands are read before any Store, so a value may be divided by itself.
    const Value divisor = Rules::Read(other);
    const Value value = this->Load();
    if (divisor == 0)
        this->Store(0);
    else if (std::is_signed_v<Value> && divisor == static_cast<Value>(-1))
        this->Store(Wrap<Value>(static_cast<U>(U{0} - static_cast<U>(value))));
    else
        this->Store(static_cast<Value>(value / divisor));
}

template <class Rules>
bool ErBufferInteger<Rules>::IsEmpty() const
{
    // Zero and empty are the same state, and a value without storage loads as zero, so it is empty
    // too.
    return this->Load() == 0;
}

template <class Rules>
int16_t ErBufferInteger<Rules>::GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const
{
    // Describes the result of an expression, not of the in-place methods: division is reported as
    // Double, while Divide turns 7 / 2 into 3.
    return erresult::Integer(op, Rules::kArith, other, size);
}

// The member bodies are visible only in this file, so a new rules struct needs its own line here
// or its class will not link.
template class ErBufferInteger<ErInt8Rules>;
template class ErBufferInteger<ErUInt8Rules>;
template class ErBufferInteger<ErInt16Rules>;
template class ErBufferInteger<ErUInt16Rules>;
template class ErBufferInteger<ErInt32Rules>;
template class ErBufferInteger<ErIntRules>;
template class ErBufferInteger<ErUInt32Rules>;
template class ErBufferInteger<ErInt64Rules>;
template class ErBufferInteger<ErUInt64Rules>;
