#include "fields/values/ErBufferFixedPoint.h"

#include <limits>
#include <type_traits>

#include "fields/values/ErResultTypes.h"
#include "dico/DicoLimits.h"

namespace {

template <class Value>
Value WrappingAdd(Value a, Value b)
{
    using U = std::make_unsigned_t<Value>;
    return static_cast<Value>(static_cast<U>(static_cast<U>(a) + static_cast<U>(b)));
}

template <class Value>
Value WrappingSubtract(Value a, Value b)
{
    using U = std::make_unsigned_t<Value>;
    return static_cast<Value>(static_cast<U>(static_cast<U>(a) - static_cast<U>(b)));
}

// v units of `scale` raw each; 0 when that does not fit the raw integer.
int64_t ScaledOrZero(int64_t v, int64_t scale)
{
    int64_t raw = 0;
    return __builtin_mul_overflow(v, scale, &raw) ? 0 : raw;
}

int64_t ScaledOrZero(uint64_t v, int64_t scale)
{
    return v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? 0
                                                                            : ScaledOrZero(static_cast<int64_t>(v), scale);
}

// The decimal types write ','; value text always uses '.'.
template <class Decimal>
Chaine TwoDecimals(const Decimal& value)
{
    char text[100];
    const int n = value.ToText(text, 0, 2);
    Chaine result(text, n);
    return result.ReplaceChar(',', '.');
}

constexpr int64_t kDecimal32Scale = 1000;
constexpr int64_t kDecimal64Scale = 10000000;
constexpr int64_t kCurrencyScale = 10000;
// Raw units of the seven-decimal value in one of the three-decimal value.
constexpr int64_t kDecimal64PerDecimal32 = kDecimal64Scale / kDecimal32Scale;

// The seven-decimal value cut to three decimals and to 32 bits.
EDecimal32 Decimal32Of(const EDecimal64& value)
{
    return EDecimal32::FromRaw(static_cast<int32_t>(value.GetRaw() / kDecimal64PerDecimal32));
}

} // namespace

template <class Rules>
void ErBufferFixedPoint<Rules>::SetDouble(double value)
{
    Set(Rules::FromDouble(value));
}

template <class Rules>
void ErBufferFixedPoint<Rules>::SetEmpty()
{
    this->Store(0);
}

template <class Rules>
double ErBufferFixedPoint<Rules>::GetDouble() const
{
    return Get().ToDouble();
}

template <class Rules>
void ErBufferFixedPoint<Rules>::Add(const ErBuffer& other)
{
    this->Store(WrappingAdd(this->Load(), Rules::Read(other)));
}

template <class Rules>
void ErBufferFixedPoint<Rules>::Subtract(const ErBuffer& other)
{
    this->Store(WrappingSubtract(this->Load(), Rules::Read(other)));
}

template <class Rules>
void ErBufferFixedPoint<Rules>::Multiply(const ErBuffer& other)
{
    Fixed value = Get();
    value *= Rules::Make(Rules::Read(other));
    Set(value);
}

template <class Rules>
void ErBufferFixedPoint<Rules>::Divide(const ErBuffer& other)
{
    Fixed value = Get();
    value /= Rules::Make(Rules::Read(other));
    Set(value);
}

template <class Rules>
bool ErBufferFixedPoint<Rules>::IsEmpty() const
{
    return this->Load() == 0;
}

template class ErBufferFixedPoint<ErDec32Rules>;
template class ErBufferFixedPoint<ErDec64Rules>;
template class ErBufferFixedPoint<ErCurrencyRules>;

void ErBufferDec32::SetInt64(int64_t value)
{
    Store(static_cast<int32_t>(static_cast<uint32_t>(value) * static_cast<uint32_t>(kDecimal32Scale)));
}

void ErBufferDec32::SetDecimal64(const EDecimal64& value) { Set(Decimal32Of(value)); }
void ErBufferDec32::SetChaine(const Chaine& text) { Set(EDecimal32().FromText(text.GetString(), 0)); }
void ErBufferDec32::SetMax() { Set(DICO_MAX_DECIMAL32); }
void ErBufferDec32::SetMin() { Set(DICO_MIN_DECIMAL32); }
int64_t ErBufferDec32::GetInt64() const { return Get().ToInt(); }
EDecimal32 ErBufferDec32::GetDecimal32() const { return Get(); }
EDecimal64 ErBufferDec32::GetDecimal64() const { return EDecimal64::FromRaw(int64_t{Load()} * kDecimal64PerDecimal32); }
Chaine ErBufferDec32::GetChaine() const { return TwoDecimals(Get()); }

int16_t ErBufferDec32::GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const
{
    return erresult::Decimal32(op, other, size);
}

void ErBufferDec64::SetUInt64(uint64_t value) { Store(ScaledOrZero(value, kDecimal64Scale)); }
void ErBufferDec64::SetInt64(int64_t value) { Store(ScaledOrZero(value, kDecimal64Scale)); }
void ErBufferDec64::SetDecimal64(const EDecimal64& value) { Set(value); }
void ErBufferDec64::SetChaine(const Chaine& text) { Set(EDecimal64().FromText(text.GetString(), 0)); }
void ErBufferDec64::SetMax() { Set(DICO_MAX_DECIMAL64); }
void ErBufferDec64::SetMin() { Set(DICO_MIN_DECIMAL64); }
int64_t ErBufferDec64::GetInt64() const { return Get().ToInt64(); }
EDecimal32 ErBufferDec64::GetDecimal32() const { return Decimal32Of(Get()); }
EDecimal64 ErBufferDec64::GetDecimal64() const { return Get(); }
Chaine ErBufferDec64::GetChaine() const { return TwoDecimals(Get()); }

int16_t ErBufferDec64::GetResultType(int16_t op, const ErBuffer&, int32_t* size) const
{
    return erresult::Decimal64(op, size);
}

void ErBufferCurrency::SetUInt64(uint64_t value) { Store(ScaledOrZero(value, kCurrencyScale)); }
void ErBufferCurrency::SetInt64(int64_t value) { Store(ScaledOrZero(value, kCurrencyScale)); }
void ErBufferCurrency::SetDecimal64(const EDecimal64& value) { Set(ECurrency(value)); }
void ErBufferCurrency::SetCurrency(const ECurrency& value) { Set(value); }
void ErBufferCurrency::SetChaine(const Chaine& text) { Set(ECurrency().FromText(text.GetString())); }
void ErBufferCurrency::SetMax() { Set(ECurrency::MaxValue()); }
void ErBufferCurrency::SetMin() { Set(ECurrency::MinValue()); }
int64_t ErBufferCurrency::GetInt64() const { return Load() / kCurrencyScale; }
EDecimal32 ErBufferCurrency::GetDecimal32() const { return Decimal32Of(Get().ToDecimal64()); }
EDecimal64 ErBufferCurrency::GetDecimal64() const { return Get().ToDecimal64(); }
ECurrency ErBufferCurrency::GetCurrency() const { return Get(); }
Chaine ErBufferCurrency::GetChaine() const { return Get().ToText(); }

int16_t ErBufferCurrency::GetResultType(int16_t op, const ErBuffer&, int32_t* size) const
{
    return erresult::Decimal64(op, size);
}
