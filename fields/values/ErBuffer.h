#pragma once
// One value of a data-dictionary field, of one dictionary type: its bytes, and how it
// converts to and from every other type, compares and computes. Made by type code only.
#include <cstdint>
#include <memory>

#include "fields/values/ErTypes.h"
#include "foundation/numbers/ECurrency.h"
#include "foundation/numbers/EDecimal.h"
#include "foundation/numbers/EGuid.h"
#include "foundation/strings/Chaine.h"
#include "foundation/time/ETimeStamp.h"
#include "foundation/time/bdDate.h"
#include "foundation/time/bdTime.h"

class EBlobHolder;

class ErBuffer {
public:
    // Sizes are byte counts between 0 and kMaxSize.
    static constexpr int32_t kMaxSize = 32767;

    // A negative size takes the type's default size; a size above kMaxSize is held at
    // kMaxSize. An unknown code gives a raw value. No storage until Allocate.
    static std::unique_ptr<ErBuffer> Create(int16_t type, int32_t size, bool upperCase);
    static int32_t DefaultSize(int16_t type);

    virtual ~ErBuffer();

    ErBuffer(const ErBuffer&) = delete;
    ErBuffer& operator=(const ErBuffer&) = delete;

    void* GetData() const { return data; }
    int32_t GetSize() const { return size; }
    // Record fields point a value into a record image; the record keeps those bytes.
    void SetData(void* place) { data = place; }
    bool IsUpperCase() const { return upperCase != 0; }
    // Text already stored keeps its case.
    void SetUpperCase(bool on) { upperCase = on ? 1 : 0; }

    virtual int16_t GetType() const = 0;
    virtual void Allocate();
    virtual void Free();
    virtual void CopySame(const ErBuffer& other);
    virtual void Assign(const ErBuffer& other) = 0;
    virtual void CopyTo(void* place) const;
    virtual void CopyFrom(const void* place);
    virtual void Clear();

    virtual void SetGuid(const EGuid& guid);

    virtual void SetBlobVideo(const EBlobHolder& blob);
    virtual void SetBlobSound(const EBlobHolder& blob);
    virtual void SetBlobImage(const EBlobHolder& blob);
    virtual void SetBlobRichText(const EBlobHolder& blob);
    virtual void SetBlobText(const EBlobHolder& blob);
    virtual void SetBlob(const EBlobHolder& blob);
    virtual void SetTime(const bdTime& time);
    virtual void SetTimeStamp(const ETimeStamp& stamp);
    virtual void SetDate(const bdDate& date);
    virtual void SetChaine(const Chaine& text);
    virtual void SetCurrency(const ECurrency& value);
    virtual void SetDecimal64(const EDecimal64& value);
    virtual void SetDouble(double value);
    virtual void SetChar(int8_t value);
    virtual void SetUInt64(uint64_t value);
    virtual void SetInt64(int64_t value);
    virtual void SetBool(bool value);
    virtual void SetMax() = 0;
    virtual void SetEmpty();
    virtual void SetMin() = 0;

    virtual Chaine GetEditMask(int length, int decimals, unsigned flags) const;
    virtual Chaine Format(int length, int decimals, unsigned flags) const;
    virtual double GetDouble() const;
    virtual bdDate GetDate() const;
    virtual ETimeStamp GetTimeStamp() const;
    virtual bdTime GetTime() const;
    virtual EDecimal32 GetDecimal32() const;
    virtual int8_t GetChar() const;
    virtual uint8_t GetUChar() const;
    virtual int16_t GetShort() const;
    virtual uint16_t GetUShort() const;
    virtual bool GetBool() const;
    virtual EDecimal64 GetDecimal64() const;
    virtual float GetFloat() const;
    virtual Chaine GetChaine() const;
    virtual ECurrency GetCurrency() const;
    virtual void GetBlob(EBlobHolder& blob) const;
    virtual void GetBlobText(EBlobHolder& blob) const;
    virtual void GetBlobRichText(EBlobHolder& blob) const;
    virtual void GetBlobImage(EBlobHolder& blob) const;
    virtual void GetBlobSound(EBlobHolder& blob) const;
    virtual void GetBlobVideo(EBlobHolder& blob) const;
    virtual int64_t GetInt64() const;
    virtual uint64_t GetUInt64() const;

    // Self is the left value and governs: the other is read in self's type.
    virtual bool IsEqual(const ErBuffer& other) const = 0;
    virtual bool IsLessOrEqual(const ErBuffer& other) const = 0;
    virtual bool IsGreaterOrEqual(const ErBuffer& other) const = 0;
    virtual bool IsNotEqual(const ErBuffer& other) const;
    virtual bool IsLess(const ErBuffer& other) const;
    virtual bool IsGreater(const ErBuffer& other) const;

    // In place; self keeps its type.
    virtual void Add(const ErBuffer& other);
    virtual void Subtract(const ErBuffer& other);
    virtual void Multiply(const ErBuffer& other);
    virtual void Divide(const ErBuffer& other);

    virtual bool IsEmpty() const;
    // The type of `self op other`, or ErType::Undefined; `size` receives the result's size
    // (-1 for the default one).
    virtual int16_t GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const = 0;
    virtual int16_t GetArithType() const;
    // A new value holding `self op other`; null for an operation self does not define.
    virtual std::unique_ptr<ErBuffer> Operate(int16_t op, const ErBuffer& other) const;
    virtual int16_t GetTypeGroup() const;

protected:
    ErBuffer(int32_t size, bool upperCase);

    // Values whose bytes are the value itself (raw bytes can be copied between them).
    static bool HoldsOwnBytes(int16_t type);
    // The value's bytes, or null without storage.
    const unsigned char* Bytes() const { return static_cast<const unsigned char*>(data); }
    unsigned char* Bytes() { return static_cast<unsigned char*>(data); }

    void* data = nullptr;
    int32_t size;
    uint8_t upperCase;

private:
    std::unique_ptr<unsigned char[]> m_storage;
};
