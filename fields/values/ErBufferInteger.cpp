#include "fields/values/ErBufferInteger.h"

#include <limits>
#include <type_traits>

#include "fields/values/ValueCasts.h"

namespace {

// Wrapping arithmetic is done unsigned, never narrower than 32 bits: narrower operands
// would be promoted to int, whose overflow is undefined.
template <class Value>
using Unsigned = std::conditional_t<(sizeof(Value) < 4), uint32_t, std::make_unsigned_t<Value>>;

template <class Value>
Value Wrap(Unsigned<Value> v)
{
    return static_cast<Value>(v);
}

} // namespace

template <class Rules>
void ErBufferInteger<Rules>::Assign(const ErBuffer& other)
{
    this->Store(Rules::Read(other));
}

template <class Rules>
void ErBufferInteger<Rules>::SetDouble(double value)
{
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
    return static_cast<double>(this->Load());
}

template <class Rules>
int64_t ErBufferInteger<Rules>::GetInt64() const
{
    return static_cast<int64_t>(this->Load());
}

template <class Rules>
bool ErBufferInteger<Rules>::IsEqual(const ErBuffer& other) const
{
    return this->Load() == Rules::Read(other);
}

template <class Rules>
bool ErBufferInteger<Rules>::IsLessOrEqual(const ErBuffer& other) const
{
    return this->Load() <= Rules::Read(other);
}

template <class Rules>
bool ErBufferInteger<Rules>::IsGreaterOrEqual(const ErBuffer& other) const
{
    return this->Load() >= Rules::Read(other);
}

template <class Rules>
bool ErBufferInteger<Rules>::IsNotEqual(const ErBuffer& other) const
{
    return this->Load() != Rules::Read(other);
}

template <class Rules>
bool ErBufferInteger<Rules>::IsLess(const ErBuffer& other) const
{
    return this->Load() < Rules::Read(other);
}

template <class Rules>
bool ErBufferInteger<Rules>::IsGreater(const ErBuffer& other) const
{
    return this->Load() > Rules::Read(other);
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
    this->Store(Wrap<Value>(static_cast<U>(static_cast<U>(this->Load()) - static_cast<U>(Rules::Read(other)))));
}

template <class Rules>
void ErBufferInteger<Rules>::Multiply(const ErBuffer& other)
{
    using U = Unsigned<Value>;
    this->Store(Wrap<Value>(static_cast<U>(static_cast<U>(this->Load()) * static_cast<U>(Rules::Read(other)))));
}

// A zero divisor leaves 0, as the fixed-point values do; the signed minimum divided by -1
// wraps to itself.
template <class Rules>
void ErBufferInteger<Rules>::Divide(const ErBuffer& other)
{
    using U = Unsigned<Value>;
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
    return this->Load() == 0;
}

template <class Rules>
int16_t ErBufferInteger<Rules>::GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const
{
    if (size)
        *size = -1;
    switch (op) {
    case ErOperator::Add:
    case ErOperator::Subtract:
    case ErOperator::Multiply:
        return ervalue::WidenInteger(other.GetArithType(), Rules::kArith, other.GetArithType());
    case ErOperator::Divide: return ErArith::Floating;
    default: return ErType::Undefined;
    }
}

template class ErBufferInteger<ErInt8Rules>;
template class ErBufferInteger<ErUInt8Rules>;
template class ErBufferInteger<ErInt16Rules>;
template class ErBufferInteger<ErUInt16Rules>;
template class ErBufferInteger<ErInt32Rules>;
template class ErBufferInteger<ErIntRules>;
template class ErBufferInteger<ErUInt32Rules>;
template class ErBufferInteger<ErInt64Rules>;
template class ErBufferInteger<ErUInt64Rules>;
