#pragma once
// The blob values: each holds an EBlobHolder of its own whose bytes are a shared CSBlob. A
// value of the blob's own kind moves in and out as a copy of its bytes; the record image
// is a holder too, and moving a value to or from a record shares the bytes instead.
//   ErBufferBlob          bytes, read as numbers from their leading bytes
//   ErBufferBlobText      plain text with its terminator
//   ErBufferBlobRichText  RTF text with its terminator, read as its plain text
//   ErBufferBlobImage, ErBufferBlobSound, ErBufferBlobVideo  media bytes, nothing else
#include <cstdint>
#include <memory>
#include <span>

#include "fields/values/ErBuffer.h"
#include "fields/values/ErByteValue.h"
#include "fields/values/ErTextValue.h"
#include "foundation/memory/CSBlob.h"

class ErBufferBlobBase : public ErBuffer {
public:
    void Allocate() override;
    void Free() override;
    void CopySame(const ErBuffer& other) override;
    // The other value asked for this blob's kind.
    void Assign(const ErBuffer& other) override;
    void CopyTo(void* place) const override;
    void CopyFrom(const void* place) override;
    void Clear() override;
    void SetMax() override;
    void SetMin() override;

    // Every blob gives its own bytes.
    void GetBlob(EBlobHolder& blob) const override;

    // Blobs have no order and no two are equal.
    bool IsEqual(const ErBuffer& other) const override;
    bool IsLessOrEqual(const ErBuffer& other) const override;
    bool IsGreaterOrEqual(const ErBuffer& other) const override;

    int16_t GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const override;

protected:
    using ErBuffer::ErBuffer;

    EBlobHolder* Holder() const { return static_cast<EBlobHolder*>(data); }
    // The bytes that may be read; none without storage.
    std::span<const unsigned char> HeldBytes() const;
    // A value of the own kind coming in (a copy of its bytes, flags 0-3 and has-blob) and
    // going out.
    void TakeBlob(const EBlobHolder& source);
    void GiveBlob(EBlobHolder& destination) const;
    // The text in the bytes, up to the first zero byte; stored with its terminator.
    Chaine HeldText() const;
    void StoreText(const Chaine& text);

    virtual void ReadOwnKind(const ErBuffer& other, EBlobHolder& into) const = 0;

private:
    std::unique_ptr<EBlobHolder> m_holder;
};

class ErBufferBlob final : public ErByteValue<ErBufferBlobBase> {
public:
    static constexpr int16_t kType = ErType::Blob;

    ErBufferBlob(int32_t size, bool upperCase) : ErByteValue(size, upperCase) {}

    int16_t GetType() const override { return kType; }
    void SetBlob(const EBlobHolder& blob) override;
    // The text's bytes and its terminator.
    void SetChaine(const Chaine& text) override;
    void SetChar(int8_t value) override;
    void SetBool(bool value) override;

    bool GetBool() const override;
    Chaine GetChaine() const override;

protected:
    std::span<const unsigned char> ValueBytes() const override { return HeldBytes(); }
    void StoreValueBytes(const void* bytes, size_t n) override;
    void ReadOwnKind(const ErBuffer& other, EBlobHolder& into) const override { other.GetBlob(into); }
};

// Text blobs compare and join as text.
class ErBufferBlobTextual : public ErTextValue<ErBufferBlobBase> {
public:
    // The plain texts joined; a rich text stores the joined text as RTF again.
    void Add(const ErBuffer& other) override;

    int16_t GetArithType() const override { return ErArith::Floating; }
    int16_t GetTypeGroup() const override { return ErGroup::Text; }

protected:
    using ErTextValue::ErTextValue;
};

class ErBufferBlobText final : public ErBufferBlobTextual {
public:
    static constexpr int16_t kType = ErType::BlobText;

    ErBufferBlobText(int32_t size, bool upperCase) : ErBufferBlobTextual(size, upperCase) {}

    int16_t GetType() const override { return kType; }
    void SetBlobText(const EBlobHolder& blob) override;
    void SetChaine(const Chaine& text) override;
    // As many bytes 0xFF as the text has room for, and its terminator.
    void SetMax() override;

    Chaine GetEditMask(int length, int decimals, unsigned flags) const override;
    Chaine Format(int length, int decimals, unsigned flags) const override;
    Chaine GetChaine() const override;
    void GetBlobText(EBlobHolder& blob) const override;

    bool IsEmpty() const override;
    int16_t GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const override;

protected:
    void ReadOwnKind(const ErBuffer& other, EBlobHolder& into) const override { other.GetBlobText(into); }
};

class ErBufferBlobRichText final : public ErBufferBlobTextual {
public:
    static constexpr int16_t kType = ErType::BlobRichText;
    // The shortest stored RTF that can say anything: the document opening and default head
    // alone are longer.
    static constexpr int kMinRtfLength = 50;

    ErBufferBlobRichText(int32_t size, bool upperCase) : ErBufferBlobTextual(size, upperCase) {}

    int16_t GetType() const override { return kType; }
    void SetBlobRichText(const EBlobHolder& blob) override;
    // Plain text in, stored as RTF with the default head.
    void SetChaine(const Chaine& text) override;

    Chaine GetEditMask(int length, int decimals, unsigned flags) const override;
    Chaine Format(int length, int decimals, unsigned flags) const override;
    // The plain text of the stored RTF.
    Chaine GetChaine() const override;
    void GetBlobRichText(EBlobHolder& blob) const override;

    // Decided on the stored RTF, not on its plain text.
    bool IsEmpty() const override;
    int16_t GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const override;

protected:
    void ReadOwnKind(const ErBuffer& other, EBlobHolder& into) const override { other.GetBlobRichText(into); }
};

// Media bytes: any value of another kind empties them, and they read as nothing else.
class ErBufferBlobMedia : public ErBufferBlobBase {
public:
    void SetBlobRichText(const EBlobHolder& blob) override;
    void SetBlobText(const EBlobHolder& blob) override;
    void SetChaine(const Chaine& text) override;
    void SetInt64(int64_t value) override;

    int16_t GetTypeGroup() const override { return ErGroup::Media; }

protected:
    using ErBufferBlobBase::ErBufferBlobBase;
};

class ErBufferBlobImage final : public ErBufferBlobMedia {
public:
    static constexpr int16_t kType = ErType::BlobImage;

    ErBufferBlobImage(int32_t size, bool upperCase) : ErBufferBlobMedia(size, upperCase) {}

    int16_t GetType() const override { return kType; }
    void SetBlobImage(const EBlobHolder& blob) override { TakeBlob(blob); }
    void GetBlobImage(EBlobHolder& blob) const override { GiveBlob(blob); }
    Chaine GetEditMask(int length, int decimals, unsigned flags) const override;

protected:
    void ReadOwnKind(const ErBuffer& other, EBlobHolder& into) const override { other.GetBlobImage(into); }
};

class ErBufferBlobSound final : public ErBufferBlobMedia {
public:
    static constexpr int16_t kType = ErType::BlobSound;

    ErBufferBlobSound(int32_t size, bool upperCase) : ErBufferBlobMedia(size, upperCase) {}

    int16_t GetType() const override { return kType; }
    void SetBlobSound(const EBlobHolder& blob) override { TakeBlob(blob); }
    void GetBlobSound(EBlobHolder& blob) const override { GiveBlob(blob); }

protected:
    void ReadOwnKind(const ErBuffer& other, EBlobHolder& into) const override { other.GetBlobSound(into); }
};

class ErBufferBlobVideo final : public ErBufferBlobMedia {
public:
    static constexpr int16_t kType = ErType::BlobVideo;

    ErBufferBlobVideo(int32_t size, bool upperCase) : ErBufferBlobMedia(size, upperCase) {}

    int16_t GetType() const override { return kType; }
    void SetBlobVideo(const EBlobHolder& blob) override { TakeBlob(blob); }
    void GetBlobVideo(EBlobHolder& blob) const override { GiveBlob(blob); }

protected:
    void ReadOwnKind(const ErBuffer& other, EBlobHolder& into) const override { other.GetBlobVideo(into); }
};
