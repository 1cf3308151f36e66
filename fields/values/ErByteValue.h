#pragma once
// What the byte values (raw bytes, byte blobs) have in common: numbers, dates and times
// are stored as their own bytes, and read back from the leading bytes of the value, only
// when it holds at least as many bytes as the type needs (else zero, the null date or
// midnight).
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

#include "fields/values/ErBuffer.h"

namespace ervalue {

// The first sizeof(T) bytes as a T, or the all-zero T when there are fewer.
template <class T>
T LeadingAs(std::span<const unsigned char> bytes)
{
    unsigned char image[sizeof(T)] = {};
    if (bytes.size() >= sizeof(T))
        std::memcpy(image, bytes.data(), sizeof(T));
    return std::bit_cast<T>(image);
}

} // namespace ervalue

template <class Base>
class ErByteValue : public Base {
public:
    void SetTime(const bdTime& time) override;
    void SetDate(const bdDate& date) override;
    void SetDecimal64(const EDecimal64& value) override;
    void SetDouble(double value) override;
    void SetInt64(int64_t value) override;

    double GetDouble() const override;
    bdDate GetDate() const override;
    bdTime GetTime() const override;
    EDecimal32 GetDecimal32() const override;
    int8_t GetChar() const override;
    uint8_t GetUChar() const override;
    int16_t GetShort() const override;
    uint16_t GetUShort() const override;
    EDecimal64 GetDecimal64() const override;
    float GetFloat() const override;
    int64_t GetInt64() const override;

protected:
    using Base::Base;

    // The bytes the value holds (none without storage).
    virtual std::span<const unsigned char> ValueBytes() const = 0;
    // Stores the n bytes of a number, date or time as the value.
    virtual void StoreValueBytes(const void* bytes, size_t n) = 0;

    template <class T>
    T Leading() const
    {
        return ervalue::LeadingAs<T>(ValueBytes());
    }
    template <class T>
    void StoreAs(const T& value)
    {
        StoreValueBytes(&value, sizeof value);
    }
};
