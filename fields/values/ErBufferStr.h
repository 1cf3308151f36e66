#pragma once
// Fixed-width text of `size` bytes: shorter text is padded with zero bytes, text that fills
// the width has no terminator.
#include <cstdint>

#include "fields/values/ErTextValue.h"

class ErBufferStr final : public ErTextValue<ErBuffer> {
public:
    static constexpr int16_t kType = ErType::Str;

    ErBufferStr(int32_t size, bool upperCase) : ErTextValue(size, upperCase) {}

    int16_t GetType() const override { return kType; }
    void Assign(const ErBuffer& other) override;
    void SetChaine(const Chaine& text) override;
    // A fixed-width number field: the integer part only.
    void SetDouble(double value) override;
    void SetDecimal64(const EDecimal64& value) override;
    void SetBool(bool value) override;
    void SetMax() override;
    void SetMin() override;

    Chaine GetEditMask(int length, int decimals, unsigned flags) const override;
    Chaine Format(int length, int decimals, unsigned flags) const override;
    Chaine GetChaine() const override;

    bool IsEmpty() const override;
    int16_t GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const override;
    int16_t GetArithType() const override { return ErArith::Floating; }
    int16_t GetTypeGroup() const override { return ErGroup::Text; }

private:
    // The first `n` characters of the text, then zero bytes to the end of the field.
    void Store(const Chaine& text, int32_t n);
};
