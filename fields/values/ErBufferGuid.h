#pragma once
// A GUID value: 16 bytes in an EGuid object of its own, shown in its registry text form.
// GUIDs are never read from text and have no order: only equality means something.
#include <cstdint>
#include <memory>

#include "fields/values/ErBuffer.h"

class ErBufferGuid final : public ErBuffer {
public:
    static constexpr int16_t kType = ErType::Guid;

    ErBufferGuid(int32_t size, bool upperCase) : ErBuffer(size, upperCase) {}

    int16_t GetType() const override { return kType; }
    void Allocate() override;
    void Free() override;
    void CopySame(const ErBuffer& other) override;
    // From a GUID, or from the first 16 bytes of a value that holds that many; any other
    // value gives the zero GUID.
    void Assign(const ErBuffer& other) override;
    // The record holds the 16 bytes.
    void CopyTo(void* place) const override;
    void CopyFrom(const void* place) override;
    void Clear() override;
    void SetGuid(const EGuid& guid) override;
    void SetMax() override;
    void SetMin() override;

    Chaine GetChaine() const override;
    // At most the GUID's own bytes, however large the value's size says it is.
    void GetBlob(EBlobHolder& blob) const override;

    bool IsEqual(const ErBuffer& other) const override;
    bool IsLessOrEqual(const ErBuffer& other) const override;
    bool IsGreaterOrEqual(const ErBuffer& other) const override;

    int16_t GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const override;

private:
    EGuid* Guid() const { return static_cast<EGuid*>(data); }
    // The GUID another value stands for; false when it holds none.
    static bool ReadGuid(const ErBuffer& value, EGuid& guid);

    std::unique_ptr<EGuid> m_guid;
};
