#pragma once
// The calendar values: ErBufferDate (a bdDate), ErBufferTime (a bdTime) and
// ErBufferTimeStamp (an ETimeStamp, universal time). Every conversion between an instant
// and calendar parts is made in the local time zone; as numbers, dates are day numbers,
// times seconds since midnight and stamps seconds since 1970 on the local clock.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "fields/values/ErBuffer.h"
#include "fields/values/ErByteValue.h"

template <class Value>
class ErBufferCalendar : public ErBuffer {
public:
    int16_t GetTypeGroup() const override { return ErGroup::DateTime; }

protected:
    using ErBuffer::ErBuffer;

    // The all-zero value (the null date, midnight, the null stamp) without storage.
    Value Load() const
    {
        if (!data || size < 1)
            return ervalue::LeadingAs<Value>({});
        return ervalue::LeadingAs<Value>({Bytes(), static_cast<size_t>(size)});
    }
    void Store(const Value& value)
    {
        if (data && size > 0)
            std::memcpy(data, &value, std::min(sizeof value, static_cast<size_t>(size)));
    }
};

class ErBufferDate final : public ErBufferCalendar<bdDate> {
public:
    static constexpr int16_t kType = ErType::Date;

    ErBufferDate(int32_t size, bool upperCase) : ErBufferCalendar(size, upperCase) {}

    int16_t GetType() const override { return kType; }
    void Assign(const ErBuffer& other) override;
    void SetDate(const bdDate& date) override;
    // A text that reads as no date gives the null date.
    void SetChaine(const Chaine& text) override;
    // The day of that day number.
    void SetInt64(int64_t value) override;
    void SetMax() override;
    void SetMin() override;

    bdDate GetDate() const override;
    double GetDouble() const override;
    Chaine GetEditMask(int length, int decimals, unsigned flags) const override;
    Chaine Format(int length, int decimals, unsigned flags) const override;
    Chaine GetChaine() const override;
    int64_t GetInt64() const override;

    // In calendar order, with the other read as a date.
    bool IsEqual(const ErBuffer& other) const override;
    bool IsLessOrEqual(const ErBuffer& other) const override;
    bool IsGreaterOrEqual(const ErBuffer& other) const override;

    // By the other's number of days.
    void Add(const ErBuffer& other) override;
    void Subtract(const ErBuffer& other) override;

    bool IsEmpty() const override;
    int16_t GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const override;
};

class ErBufferTime final : public ErBufferCalendar<bdTime> {
public:
    static constexpr int16_t kType = ErType::Time;

    ErBufferTime(int32_t size, bool upperCase) : ErBufferCalendar(size, upperCase) {}

    int16_t GetType() const override { return kType; }
    void Assign(const ErBuffer& other) override;
    void SetTime(const bdTime& time) override;
    // The stamp's local time of day.
    void SetTimeStamp(const ETimeStamp& stamp) override;
    void SetChaine(const Chaine& text) override;
    // Seconds since midnight, whole days dropped; a negative count goes back from midnight.
    void SetInt64(int64_t value) override;
    void SetMax() override;
    void SetMin() override;

    bdTime GetTime() const override;
    double GetDouble() const override;
    Chaine GetEditMask(int length, int decimals, unsigned flags) const override;
    Chaine Format(int length, int decimals, unsigned flags) const override;
    Chaine GetChaine() const override;
    // Whole seconds since midnight.
    int64_t GetInt64() const override;

    // Equality looks at hours, minutes and seconds; the order looks at hundredths too.
    bool IsEqual(const ErBuffer& other) const override;
    bool IsLessOrEqual(const ErBuffer& other) const override;
    bool IsGreaterOrEqual(const ErBuffer& other) const override;

    // By the other's number of seconds, round the clock; the hundredths stay.
    void Add(const ErBuffer& other) override;
    void Subtract(const ErBuffer& other) override;

    bool IsEmpty() const override;
    int16_t GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const override;

private:
    void AddSeconds(int64_t seconds);
};

class ErBufferTimeStamp final : public ErBufferCalendar<ETimeStamp> {
public:
    static constexpr int16_t kType = ErType::TimeStamp;

    ErBufferTimeStamp(int32_t size, bool upperCase) : ErBufferCalendar(size, upperCase) {}

    int16_t GetType() const override { return kType; }
    // A date gives its local midnight, a time that time on no date, anything else its stamp.
    void Assign(const ErBuffer& other) override;
    void SetTimeStamp(const ETimeStamp& stamp) override;
    // Local midnight of the date.
    void SetDate(const bdDate& date) override;
    // In the language's short date and time pattern, else in a pattern deduced from the
    // text; unreadable text gives the null stamp.
    void SetChaine(const Chaine& text) override;
    // Seconds since 1970, universal time.
    void SetInt64(int64_t value) override;
    void SetMax() override;
    void SetMin() override;

    bdDate GetDate() const override;
    ETimeStamp GetTimeStamp() const override;
    bdTime GetTime() const override;
    double GetDouble() const override;
    Chaine GetEditMask(int length, int decimals, unsigned flags) const override;
    Chaine Format(int length, int decimals, unsigned flags) const override;
    Chaine GetChaine() const override;
    // Seconds since 1970 to the stamp's local wall-clock reading.
    int64_t GetInt64() const override;

    // By local day: two stamps of one day are equal.
    bool IsEqual(const ErBuffer& other) const override;
    bool IsLessOrEqual(const ErBuffer& other) const override;
    bool IsGreaterOrEqual(const ErBuffer& other) const override;

    bool IsEmpty() const override;
    int16_t GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const override;
};
