#pragma once
// The two boolean values: ErBufferBool in one byte, ErBufferbdBool in a 32-bit word. Both
// hold 0 or 1, compare with false below true and have no arithmetic of their own.
#include <cstdint>

#include "fields/values/ErBufferScalar.h"

template <class Rules>
class ErBufferBoolean : public ErBufferScalar<typename Rules::Value> {
public:
    using Value = typename Rules::Value;
    static constexpr int16_t kType = Rules::kType;

    ErBufferBoolean(int32_t size, bool upperCase) : ErBufferScalar<Value>(size, upperCase) {}

    int16_t GetType() const override { return kType; }
    void Assign(const ErBuffer& other) override;
    // A text the interface language does not read as yes or no leaves the value unchanged.
    void SetChaine(const Chaine& text) override;
    void SetInt64(int64_t value) override;
    void SetMax() override;
    void SetMin() override;

    Chaine GetEditMask(int length, int decimals, unsigned flags) const override;
    Chaine Format(int length, int decimals, unsigned flags) const override;
    double GetDouble() const override;
    bool GetBool() const override;
    // The interface language's word for yes or no.
    Chaine GetChaine() const override;
    int64_t GetInt64() const override;

    bool IsEqual(const ErBuffer& other) const override;
    bool IsLessOrEqual(const ErBuffer& other) const override;
    bool IsGreaterOrEqual(const ErBuffer& other) const override;
    bool IsNotEqual(const ErBuffer& other) const override;
    bool IsLess(const ErBuffer& other) const override;
    bool IsGreater(const ErBuffer& other) const override;

    bool IsEmpty() const override;
    int16_t GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const override;
    int16_t GetTypeGroup() const override { return ErGroup::Number; }
};

struct ErBoolRules {
    using Value = uint8_t;
    static constexpr int16_t kType = ErType::Bool;
};

// The word reads as a signed 32-bit number.
struct ErbdBoolRules {
    using Value = int32_t;
    static constexpr int16_t kType = ErType::bdBool;
};

class ErBufferBool final : public ErBufferBoolean<ErBoolRules> {
public:
    using ErBufferBoolean::ErBufferBoolean;
};
class ErBufferbdBool final : public ErBufferBoolean<ErbdBoolRules> {
public:
    using ErBufferBoolean::ErBufferBoolean;
};
