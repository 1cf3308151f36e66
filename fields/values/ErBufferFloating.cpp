#include "fields/values/ErBufferFloating.h"

#include <limits>
#include <type_traits>

#include "fields/values/ErResultTypes.h"
#include "fields/values/ValueCasts.h"

float ErFloatRules::Narrow(double value) { return ervalue::ToSingle(value); }

// Either '.' or ',' separates the decimals; spaces anywhere are dropped first.
template <class Rules>
void ErBufferFloating<Rules>::SetChaine(const Chaine& text)
{
    Chaine compact = text;
    SetDouble(compact.Remove(' ').ToDouble());
}

template <class Rules>
void ErBufferFloating<Rules>::SetDouble(double value)
{
    this->Store(Rules::Narrow(value));
}

// Unsigned values above 2^63 stay positive.
template <class Rules>
void ErBufferFloating<Rules>::SetUInt64(uint64_t value)
{
    SetDouble(static_cast<double>(value));
}

template <class Rules>
void ErBufferFloating<Rules>::SetInt64(int64_t value)
{
    SetDouble(static_cast<double>(value));
}

template <class Rules>
void ErBufferFloating<Rules>::SetMax()
{
    this->Store(std::numeric_limits<Value>::max());
}

template <class Rules>
void ErBufferFloating<Rules>::SetEmpty()
{
    this->Store(0);
}

template <class Rules>
void ErBufferFloating<Rules>::SetMin()
{
    this->Store(std::numeric_limits<Value>::min());
}

template <class Rules>
double ErBufferFloating<Rules>::GetDouble() const
{
    return this->Load();
}

template <class Rules>
float ErBufferFloating<Rules>::GetFloat() const
{
    if constexpr (std::is_same_v<Value, float>)
        return this->Load();
    else
        return ErBuffer::GetFloat();
}

// Always '.', up to six decimals without trailing zeros.
template <class Rules>
Chaine ErBufferFloating<Rules>::GetChaine() const
{
    return Chaine().SetDouble(this->Load(), -1);
}

template <class Rules>
int64_t ErBufferFloating<Rules>::GetInt64() const
{
    return ervalue::TruncateToInt64(this->Load());
}

// IEEE arithmetic at the class's precision; a zero divisor gives an infinity or a NaN.
template <class Rules>
void ErBufferFloating<Rules>::Add(const ErBuffer& other)
{
    this->Store(static_cast<Value>(this->Load() + Rules::Read(other)));
}

template <class Rules>
void ErBufferFloating<Rules>::Subtract(const ErBuffer& other)
{
    this->Store(static_cast<Value>(this->Load() - Rules::Read(other)));
}

template <class Rules>
void ErBufferFloating<Rules>::Multiply(const ErBuffer& other)
{
    this->Store(static_cast<Value>(this->Load() * Rules::Read(other)));
}

template <class Rules>
void ErBufferFloating<Rules>::Divide(const ErBuffer& other)
{
    this->Store(static_cast<Value>(this->Load() / Rules::Read(other)));
}

// A NaN is not empty.
template <class Rules>
bool ErBufferFloating<Rules>::IsEmpty() const
{
    return this->Load() == 0;
}

template <class Rules>
int16_t ErBufferFloating<Rules>::GetResultType(int16_t op, const ErBuffer&, int32_t* size) const
{
    return erresult::Floating(op, size);
}

template class ErBufferFloating<ErDoubleRules>;
template class ErBufferFloating<ErFloatRules>;
