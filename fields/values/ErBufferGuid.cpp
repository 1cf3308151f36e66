#include "fields/values/ErBufferGuid.h"

#include <algorithm>
#include <cstring>

#include "fields/values/ErBufferRaw.h"
#include "fields/values/ErResultTypes.h"
#include "foundation/memory/CSBlob.h"

namespace {

constexpr size_t kGuidBytes = 16;

EGuid GuidFromBytes(const unsigned char* bytes)
{
    uint8_t image[kGuidBytes];
    std::memcpy(image, bytes, kGuidBytes);
    return EGuid(image);
}

} // namespace

void ErBufferGuid::Allocate()
{
    m_guid = std::make_unique<EGuid>();
    data = m_guid.get();
}

void ErBufferGuid::Free()
{
    m_guid.reset();
    data = nullptr;
}

bool ErBufferGuid::ReadGuid(const ErBuffer& value, EGuid& guid)
{
    if (value.GetType() == kType) {
        const EGuid* other = static_cast<const ErBufferGuid&>(value).Guid();
        guid = other ? *other : EGuid();
        return true;
    }
    EBlobHolder holder;
    const std::span<const unsigned char> bytes = ErBufferRaw::BytesOf(value, holder);
    if (bytes.size() < kGuidBytes)
        return false;
    guid = GuidFromBytes(bytes.data());
    return true;
}

void ErBufferGuid::CopySame(const ErBuffer& other) { Assign(other); }

void ErBufferGuid::Assign(const ErBuffer& other)
{
    EGuid guid;
    if (!ReadGuid(other, guid))
        guid = EGuid();
    SetGuid(guid);
}

void ErBufferGuid::CopyTo(void* place) const
{
    const EGuid guid = Guid() ? *Guid() : EGuid();
    std::memcpy(place, guid.GetBytes(), kGuidBytes);
}

void ErBufferGuid::CopyFrom(const void* place)
{
    if (Guid())
        *Guid() = GuidFromBytes(static_cast<const unsigned char*>(place));
}

void ErBufferGuid::Clear() { SetGuid(EGuid()); }

void ErBufferGuid::SetGuid(const EGuid& guid)
{
    if (Guid())
        *Guid() = guid;
}

void ErBufferGuid::SetMax() { Clear(); }
void ErBufferGuid::SetMin() { Clear(); }

Chaine ErBufferGuid::GetChaine() const { return Guid() ? Guid()->ToText() : Chaine(); }

void ErBufferGuid::GetBlob(EBlobHolder& blob) const
{
    const size_t n = Guid() && size > 0 ? std::min(static_cast<size_t>(size), kGuidBytes) : 0;
    blob.SetData(n ? Guid()->GetBytes() : nullptr, static_cast<uint32_t>(n));
}

bool ErBufferGuid::IsEqual(const ErBuffer& other) const
{
    EGuid theirs;
    if (!Guid() || !ReadGuid(other, theirs))
        return false;
    return std::memcmp(Guid()->GetBytes(), theirs.GetBytes(), kGuidBytes) == 0;
}

bool ErBufferGuid::IsLessOrEqual(const ErBuffer&) const { return false; }
bool ErBufferGuid::IsGreaterOrEqual(const ErBuffer&) const { return false; }

int16_t ErBufferGuid::GetResultType(int16_t, const ErBuffer&, int32_t* size) const { return erresult::None(size); }
