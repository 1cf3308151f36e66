#pragma once
// Uninterpreted bytes, and the value of every type code that has no class of its own.
#include <cstdint>
#include <span>

#include "fields/values/ErByteValue.h"

class ErBufferRaw final : public ErByteValue<ErBuffer> {
public:
    static constexpr int16_t kType = ErType::Raw;

    ErBufferRaw(int32_t size, bool upperCase) : ErByteValue(size, upperCase) {}

    // The bytes of any value: its own bytes, or for a value that keeps an object behind its
    // data, the bytes its blob gives (kept alive in `holder`).
    static std::span<const unsigned char> BytesOf(const ErBuffer& value, EBlobHolder& holder);

    int16_t GetType() const override { return kType; }
    void Assign(const ErBuffer& other) override;
    // The text's first bytes; the bytes after them keep their contents.
    void SetChaine(const Chaine& text) override;
    void SetMax() override;
    void SetMin() override;

    bool GetBool() const override;
    Chaine GetChaine() const override;

    Chaine GetEditMask(int length, int decimals, unsigned flags) const override;
    Chaine Format(int length, int decimals, unsigned flags) const override;

    bool IsEqual(const ErBuffer& other) const override;
    bool IsLessOrEqual(const ErBuffer& other) const override;
    bool IsGreaterOrEqual(const ErBuffer& other) const override;

    bool IsEmpty() const override;
    int16_t GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const override;
    // Only '+': a new raw value holding both values' bytes, self's first.
    std::unique_ptr<ErBuffer> Operate(int16_t op, const ErBuffer& other) const override;

protected:
    std::span<const unsigned char> ValueBytes() const override { return OwnBytes(); }
    // As many of the bytes as the value has room for.
    void StoreValueBytes(const void* bytes, size_t n) override;

private:
    std::span<const unsigned char> OwnBytes() const;
    // Negative, zero or positive as self orders before, with or after the other's bytes.
    int Compare(const ErBuffer& other) const;
};
