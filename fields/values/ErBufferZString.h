#pragma once
// Zero-terminated text in a fixed buffer of `size` bytes (at most size - 1 characters), and
// ErBufferAutre, the same under its own type code. Also the result of every text join.
#include <cstdint>

#include "fields/values/ErTextValue.h"

class ErBufferZString : public ErTextValue<ErBuffer> {
public:
    static constexpr int16_t kType = ErType::ZString;

    ErBufferZString(int32_t size, bool upperCase) : ErTextValue(size, upperCase) {}

    int16_t GetType() const override { return kType; }
    void CopySame(const ErBuffer& other) override;
    void Assign(const ErBuffer& other) override;
    void SetChaine(const Chaine& text) override;
    void SetMax() override;
    void SetMin() override;

    // Hours, minutes, seconds and hundredths between ':'.
    bdTime GetTime() const override;
    Chaine GetEditMask(int length, int decimals, unsigned flags) const override;
    Chaine Format(int length, int decimals, unsigned flags) const override;
    Chaine GetChaine() const override;

    // The own text followed by the other's, cut to the capacity.
    void Add(const ErBuffer& other) override;

    bool IsEmpty() const override;
    int16_t GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const override;
    int16_t GetArithType() const override { return ErArith::Floating; }
    int16_t GetTypeGroup() const override { return ErGroup::Text; }

private:
    // Characters before the terminator, never past the buffer.
    int32_t TextLength() const;
    void Store(const Chaine& text);
};

class ErBufferAutre final : public ErBufferZString {
public:
    static constexpr int16_t kType = ErType::Autre;

    using ErBufferZString::ErBufferZString;
    int16_t GetType() const override { return kType; }
};
