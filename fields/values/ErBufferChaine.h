#pragma once
// Text of any length in one shared Chaine of its own; `size` (at least 4) does not limit it.
// In a record image the value's slot holds a constructed Chaine.
#include <cstdint>
#include <memory>

#include "fields/values/ErTextValue.h"

class ErBufferChaine final : public ErTextValue<ErBuffer> {
public:
    static constexpr int16_t kType = ErType::Chaine;
    static constexpr int32_t kMinSize = 4;

    ErBufferChaine(int32_t size, bool upperCase);

    int16_t GetType() const override { return kType; }
    void Allocate() override;
    void Free() override;
    void CopySame(const ErBuffer& other) override;
    void Assign(const ErBuffer& other) override;
    void CopyTo(void* place) const override;
    void CopyFrom(const void* place) override;
    void Clear() override;
    // The blob's text up to its first zero byte; an empty blob gives the empty text.
    void SetBlobText(const EBlobHolder& blob) override;
    void SetChaine(const Chaine& text) override;
    void SetMax() override;
    void SetMin() override;

    Chaine GetEditMask(int length, int decimals, unsigned flags) const override;
    Chaine Format(int length, int decimals, unsigned flags) const override;
    Chaine GetChaine() const override;
    // The text's bytes, not those of the object that holds it.
    void GetBlob(EBlobHolder& blob) const override;
    // The text with its terminator, and none of the value flags of the holder.
    void GetBlobText(EBlobHolder& blob) const override;

    void Add(const ErBuffer& other) override;

    bool IsEmpty() const override;
    int16_t GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const override;
    int16_t GetArithType() const override { return ErArith::Floating; }
    int16_t GetTypeGroup() const override { return ErGroup::Text; }

private:
    Chaine* Text() const { return static_cast<Chaine*>(data); }

    std::unique_ptr<Chaine> m_text;
};
