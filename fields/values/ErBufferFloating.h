#pragma once
// The floating-point values: ErBufferDouble (IEEE double) and ErBufferFloat (IEEE single).
// They compare and compute as IEEE values: a NaN is unequal to everything, even itself.
#include <cstdint>

#include "fields/values/ErBufferScalar.h"

template <class Rules>
class ErBufferFloating : public ErBufferNumber<Rules> {
public:
    using Value = typename Rules::Value;
    static constexpr int16_t kType = Rules::kType;

    ErBufferFloating(int32_t size, bool upperCase) : ErBufferNumber<Rules>(size, upperCase) {}

    int16_t GetType() const override { return kType; }
    void SetChaine(const Chaine& text) override;
    void SetDouble(double value) override;
    void SetUInt64(uint64_t value) override;
    void SetInt64(int64_t value) override;
    void SetMax() override;
    void SetEmpty() override;
    void SetMin() override;

    Chaine GetEditMask(int length, int decimals, unsigned flags) const override;
    Chaine Format(int length, int decimals, unsigned flags) const override;
    double GetDouble() const override;
    float GetFloat() const override;
    Chaine GetChaine() const override;
    int64_t GetInt64() const override;

    void Add(const ErBuffer& other) override;
    void Subtract(const ErBuffer& other) override;
    void Multiply(const ErBuffer& other) override;
    void Divide(const ErBuffer& other) override;

    bool IsEmpty() const override;
    int16_t GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const override;
    int16_t GetArithType() const override { return ErArith::Floating; }
    int16_t GetTypeGroup() const override { return ErGroup::Number; }
};

// Read(other): the other value at this class's precision; Narrow(double): a double stored.
// Max and Min are the largest finite and the smallest positive normal values.
struct ErDoubleRules {
    using Value = double;
    static constexpr int16_t kType = ErType::Double;
    static Value Read(const ErBuffer& other) { return other.GetDouble(); }
    static Value Narrow(double value) { return value; }
};

struct ErFloatRules {
    using Value = float;
    static constexpr int16_t kType = ErType::Float;
    static Value Read(const ErBuffer& other) { return other.GetFloat(); }
    static Value Narrow(double value);
};

class ErBufferDouble final : public ErBufferFloating<ErDoubleRules> {
public:
    using ErBufferFloating::ErBufferFloating;
};
class ErBufferFloat final : public ErBufferFloating<ErFloatRules> {
public:
    using ErBufferFloating::ErBufferFloating;
};
