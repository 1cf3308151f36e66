#pragma once
// One character in one signed byte. Read as a number it is its digit (other characters
// are 0); control characters show as "0x" and their code in hexadecimal.
#include <cstdint>

#include "fields/values/ErBuffer.h"

class ErBufferCharacter final : public ErBuffer {
public:
    static constexpr int16_t kType = ErType::Character;

    ErBufferCharacter(int32_t size, bool upperCase) : ErBuffer(size, upperCase) {}

    // The character a value stands for: "0x" and hexadecimal digits give that code (its low
    // byte), any other text its first character, the empty text 0.
    static int8_t CharacterOf(const ErBuffer& value);

    int16_t GetType() const override { return kType; }
    void CopySame(const ErBuffer& other) override;
    void Assign(const ErBuffer& other) override;
    void SetDate(const bdDate& date) override;
    void SetTime(const bdTime& time) override;
    void SetChaine(const Chaine& text) override;
    void SetDecimal64(const EDecimal64& value) override;
    void SetDouble(double value) override;
    // Upper case whatever the flag says.
    void SetChar(int8_t value) override;
    void SetUInt64(uint64_t value) override;
    void SetInt64(int64_t value) override;
    void SetBool(bool value) override;
    void SetMax() override;
    void SetEmpty() override;
    void SetMin() override;

    double GetDouble() const override;
    Chaine GetEditMask(int length, int decimals, unsigned flags) const override;
    Chaine Format(int length, int decimals, unsigned flags) const override;
    Chaine GetChaine() const override;
    int64_t GetInt64() const override;

    bool IsEqual(const ErBuffer& other) const override;
    bool IsLessOrEqual(const ErBuffer& other) const override;
    bool IsGreaterOrEqual(const ErBuffer& other) const override;

    int16_t GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const override;
    int16_t GetTypeGroup() const override { return ErGroup::Text; }

private:
    int8_t Load() const;
    void Store(int8_t c);
};
