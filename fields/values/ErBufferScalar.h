#pragma once
// The common storage of the fixed-width values (integers, booleans, floating and fixed-point
// numbers): one little-endian scalar in the value's bytes, read and written without alignment;
// and the numbers' common rule: the other value is read in the left value's own type.
#include <algorithm>
#include <cstring>

#include "fields/values/ErBuffer.h"

template <class Value>
class ErBufferScalar : public ErBuffer {
protected:
    using ErBuffer::ErBuffer;

    // Only the bytes the value has count: one created smaller than its type keeps its low
    // bytes, one without storage reads as zero and ignores writes.
    Value Load() const
    {
        Value v{};
        if (data && size > 0)
            std::memcpy(&v, data, Width());
        return v;
    }
    void Store(Value v)
    {
        if (data && size > 0)
            std::memcpy(data, &v, Width());
    }

private:
    size_t Width() const { return std::min(static_cast<size_t>(size), sizeof(Value)); }
};

// Rules::Read(other) gives the other value in this class's type: Assign stores it and the
// comparisons compare the stored value with it.
template <class Rules>
class ErBufferNumber : public ErBufferScalar<typename Rules::Value> {
public:
    void Assign(const ErBuffer& other) override { this->Store(Rules::Read(other)); }

    bool IsEqual(const ErBuffer& other) const override { return this->Load() == Rules::Read(other); }
    bool IsLessOrEqual(const ErBuffer& other) const override { return this->Load() <= Rules::Read(other); }
    bool IsGreaterOrEqual(const ErBuffer& other) const override { return this->Load() >= Rules::Read(other); }
    bool IsNotEqual(const ErBuffer& other) const override { return this->Load() != Rules::Read(other); }
    bool IsLess(const ErBuffer& other) const override { return this->Load() < Rules::Read(other); }
    bool IsGreater(const ErBuffer& other) const override { return this->Load() > Rules::Read(other); }

protected:
    using ErBufferScalar<typename Rules::Value>::ErBufferScalar;
};
