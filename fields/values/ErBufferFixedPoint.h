#pragma once
// The fixed-point values: ErBufferDec32 (3 decimals in 32 bits), ErBufferDec64 (7 decimals
// in 64 bits) and ErBufferCurrency (4 decimals in 64 bits). They compare their raw integers,
// add and subtract them wrapping, and multiply and divide as their fixed-point type does.
#include <cstdint>

#include "fields/values/ErBufferScalar.h"

// Rules: the raw integer (Value), its fixed-point type (Fixed) and the conversions between.
template <class Rules>
class ErBufferFixedPoint : public ErBufferNumber<Rules> {
public:
    using Value = typename Rules::Value;
    using Fixed = typename Rules::Fixed;
    static constexpr int16_t kType = Rules::kType;

    ErBufferFixedPoint(int32_t size, bool upperCase) : ErBufferNumber<Rules>(size, upperCase) {}

    int16_t GetType() const override { return kType; }
    void SetDouble(double value) override;
    void SetEmpty() override;

    double GetDouble() const override;

    void Add(const ErBuffer& other) override;
    void Subtract(const ErBuffer& other) override;
    // A zero operand or divisor gives 0, as the fixed-point types do.
    void Multiply(const ErBuffer& other) override;
    void Divide(const ErBuffer& other) override;

    bool IsEmpty() const override;
    int16_t GetArithType() const override { return ErArith::Fixed; }
    int16_t GetTypeGroup() const override { return ErGroup::Number; }

protected:
    Fixed Get() const { return Rules::Make(this->Load()); }
    void Set(const Fixed& value) { this->Store(value.GetRaw()); }
};

struct ErDec32Rules {
    using Value = int32_t;
    using Fixed = EDecimal32;
    static constexpr int16_t kType = ErType::Dec32;
    static Value Read(const ErBuffer& other) { return other.GetDecimal32().GetRaw(); }
    static Fixed Make(Value raw) { return EDecimal32::FromRaw(raw); }
    static Fixed FromDouble(double value) { return EDecimal32().FromDouble(value); }
};

struct ErDec64Rules {
    using Value = int64_t;
    using Fixed = EDecimal64;
    static constexpr int16_t kType = ErType::Dec64;
    static Value Read(const ErBuffer& other) { return other.GetDecimal64().GetRaw(); }
    static Fixed Make(Value raw) { return EDecimal64::FromRaw(raw); }
    static Fixed FromDouble(double value) { return EDecimal64().FromDouble(value); }
};

struct ErCurrencyRules {
    using Value = int64_t;
    using Fixed = ECurrency;
    static constexpr int16_t kType = ErType::Currency;
    static Value Read(const ErBuffer& other) { return other.GetCurrency().GetRaw(); }
    static Fixed Make(Value raw) { return ECurrency::FromRaw(raw); }
    static Fixed FromDouble(double value) { return ECurrency(value); }
};

class ErBufferDec32 final : public ErBufferFixedPoint<ErDec32Rules> {
public:
    using ErBufferFixedPoint::ErBufferFixedPoint;

    // Whole numbers: the low 32 bits times 1,000, wrapping at 32 bits.
    void SetInt64(int64_t value) override;
    // The seven decimals cut to three, kept to 32 bits.
    void SetDecimal64(const EDecimal64& value) override;
    void SetChaine(const Chaine& text) override;
    void SetMax() override;
    void SetMin() override;

    int64_t GetInt64() const override;
    EDecimal32 GetDecimal32() const override;
    EDecimal64 GetDecimal64() const override;
    Chaine GetEditMask(int length, int decimals, unsigned flags) const override;
    Chaine Format(int length, int decimals, unsigned flags) const override;
    // Two decimals, cut, with '.' whatever the language.
    Chaine GetChaine() const override;

    // A double stays a double; anything else gives the seven-decimal value.
    int16_t GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const override;
};

class ErBufferDec64 final : public ErBufferFixedPoint<ErDec64Rules> {
public:
    using ErBufferFixedPoint::ErBufferFixedPoint;

    // Whole numbers of every width; 0 for one whose raw value would not fit 64 bits.
    void SetUInt64(uint64_t value) override;
    void SetInt64(int64_t value) override;
    void SetDecimal64(const EDecimal64& value) override;
    void SetChaine(const Chaine& text) override;
    void SetMax() override;
    void SetMin() override;

    // The whole integer part, toward zero.
    int64_t GetInt64() const override;
    EDecimal32 GetDecimal32() const override;
    EDecimal64 GetDecimal64() const override;
    Chaine GetEditMask(int length, int decimals, unsigned flags) const override;
    Chaine Format(int length, int decimals, unsigned flags) const override;
    Chaine GetChaine() const override;

    int16_t GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const override;
};

class ErBufferCurrency final : public ErBufferFixedPoint<ErCurrencyRules> {
public:
    using ErBufferFixedPoint::ErBufferFixedPoint;

    void SetUInt64(uint64_t value) override;
    void SetInt64(int64_t value) override;
    void SetDecimal64(const EDecimal64& value) override;
    void SetCurrency(const ECurrency& value) override;
    void SetChaine(const Chaine& text) override;
    void SetMax() override;
    void SetMin() override;

    // The whole integer part of the amount, toward zero.
    int64_t GetInt64() const override;
    EDecimal32 GetDecimal32() const override;
    EDecimal64 GetDecimal64() const override;
    ECurrency GetCurrency() const override;
    Chaine GetEditMask(int length, int decimals, unsigned flags) const override;
    Chaine Format(int length, int decimals, unsigned flags) const override;
    // Four decimals, '.', at most 32 characters; zero gives the empty text.
    Chaine GetChaine() const override;

    int16_t GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const override;
};
