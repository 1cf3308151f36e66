/*
 * Stores numbers, dates and times as their memory image and reads them back by reinterpreting the
 * leading bytes. No type is recorded, so a getter must match the setter used to get the same value
 * back; nothing is converted between types.
 */
#include "fields/values/ErByteValue.h"

#include "fields/values/ErBufferBlob.h"

template <class Base>
void ErByteValue<Base>::SetTime(const bdTime& time)
{
    StoreAs(time);
}

template <class Base>
void ErByteValue<Base>::SetDate(const bdDate& date)
{
    StoreAs(date);
}

template <class Base>
void ErByteValue<Base>::SetDecimal64(const EDecimal64& value)
{
    StoreAs(value.GetRaw());
}

template <class Base>
void ErByteValue<Base>::SetDouble(double value)
{
    StoreAs(value);
}

template <class Base>
void ErByteValue<Base>::SetInt64(int64_t value)
{
    // Writes eight bytes, while GetInt64 reads four: on a little-endian machine 4294967301 reads
    // back as 5.
    StoreAs(value);
}

template <class Base>
double ErByteValue<Base>::GetDouble() const
{
    return Leading<double>();
}

template <class Base>
bdDate ErByteValue<Base>::GetDate() const
{
    return Leading<bdDate>();
}

template <class Base>
bdTime ErByteValue<Base>::GetTime() const
{
    return Leading<bdTime>();
}

template <class Base>
EDecimal32 ErByteValue<Base>::GetDecimal32() const
{
    // Takes four bytes as the raw number, so it does not convert a stored EDecimal64, which
    // occupies eight.
    return EDecimal32::FromRaw(Leading<int32_t>());
}

template <class Base>
int8_t ErByteValue<Base>::GetChar() const
{
    return Leading<int8_t>();
}

template <class Base>
uint8_t ErByteValue<Base>::GetUChar() const
{
    return Leading<uint8_t>();
}

template <class Base>
int16_t ErByteValue<Base>::GetShort() const
{
    return Leading<int16_t>();
}

template <class Base>
uint16_t ErByteValue<Base>::GetUShort() const
{
    return Leading<uint16_t>();
}

template <class Base>
EDecimal64 ErByteValue<Base>::GetDecimal64() const
{
    return EDecimal64::FromRaw(Leading<int64_t>());
}

template <class Base>
float ErByteValue<Base>::GetFloat() const
{
    return Leading<float>();
}

// Four bytes, sign-extended, as the record's integers are.
template <class Base>
int64_t ErByteValue<Base>::GetInt64() const
{
    return Leading<int32_t>();
}

// The bodies are compiled only here, so each base class in use needs a line.
template class ErByteValue<ErBuffer>;
template class ErByteValue<ErBufferBlobBase>;
