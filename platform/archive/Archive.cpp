#include "platform/archive/Archive.h"

#include <cstring>

#include "platform/archive/Object.h"
#include "platform/codepages/CodePages.h"

namespace {

constexpr uint16_t kNullTag = 0;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kBigClassTag = 0x80000000;
constexpr uint32_t kMaxMapCount = 0x3FFFFFFE;
// Longest class name the class tag may carry, as the readers of these archives allow.
constexpr uint16_t kMaxClassNameLength = 63;

} // namespace

uint32_t CArchive::Read(void* buffer, uint32_t count)
{
    if (!IsLoading())
        throw CArchiveException(CArchiveException::writeOnly);
    return m_file->Read(buffer, count);
}

void CArchive::ReadExact(void* buffer, uint32_t count)
{
    if (Read(buffer, count) != count)
        throw CArchiveException(CArchiveException::endOfFile);
}

void CArchive::Write(const void* buffer, uint32_t count)
{
    if (IsLoading())
        throw CArchiveException(CArchiveException::readOnly);
    m_file->Write(buffer, count);
}

void CArchive::Flush()
{
    if (IsStoring())
        m_file->Flush();
}

void CArchive::WriteCount(uint32_t count)
{
    if (count < 0xFFFF) {
        *this << static_cast<uint16_t>(count);
    } else {
        *this << static_cast<uint16_t>(0xFFFF) << count;
    }
}

uint32_t CArchive::ReadCount()
{
    uint16_t shortCount = 0;
    *this >> shortCount;
    if (shortCount != 0xFFFF)
        return shortCount;
    uint32_t count = 0;
    *this >> count;
    return count;
}

CArchive& CArchive::operator<<(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return WriteLE(bits, 4);
}

CArchive& CArchive::operator<<(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    return WriteLE(bits, 8);
}

CArchive& CArchive::operator>>(float& v)
{
    const auto bits = static_cast<uint32_t>(ReadLE(4));
    std::memcpy(&v, &bits, 4);
    return *this;
}

CArchive& CArchive::operator>>(double& v)
{
    const uint64_t bits = ReadLE(8);
    std::memcpy(&v, &bits, 8);
    return *this;
}

void CArchive::WriteStringLength(uint32_t length)
{
    if (length < 0xFF) {
        *this << static_cast<uint8_t>(length);
    } else if (length < 0xFFFE) {
        *this << static_cast<uint8_t>(0xFF) << static_cast<uint16_t>(length);
    } else {
        *this << static_cast<uint8_t>(0xFF) << static_cast<uint16_t>(0xFFFF) << length;
    }
}

uint32_t CArchive::ReadStringLength(bool& wide)
{
    wide = false;
    uint8_t b = 0;
    *this >> b;
    if (b < 0xFF)
        return b;
    uint16_t w = 0;
    *this >> w;
    if (w == 0xFFFE) {
        wide = true;
        *this >> b;
        if (b < 0xFF)
            return b;
        *this >> w;
    }
    uint32_t length = w;
    if (w == 0xFFFF) {
        *this >> length;
        // A 64-bit length follows 0xFFFFFFFF; no archive of ours can hold that many bytes.
        if (length == 0xFFFFFFFF)
            throw CArchiveException(CArchiveException::endOfFile);
    }
    if ((wide ? 2 * static_cast<uint64_t>(length) : length) > Remaining())
        throw CArchiveException(CArchiveException::endOfFile);
    return length;
}

void CArchive::WriteString(std::string_view text)
{
    WriteStringLength(static_cast<uint32_t>(text.size()));
    Write(text.data(), static_cast<uint32_t>(text.size()));
}

std::string CArchive::ReadString()
{
    bool wide = false;
    const uint32_t length = ReadStringLength(wide);
    return ReadStringChars(length, wide);
}

std::string CArchive::ReadStringChars(uint32_t length, bool wide)
{
    if (!wide) {
        std::string text(length, '\0');
        ReadExact(text.data(), length);
        return text;
    }
    std::u16string units(length, u'\0');
    for (char16_t& unit : units) {
        uint16_t v = 0;
        *this >> v;
        unit = v;
    }
    return win::Utf16ToCp1252(units);
}

uint32_t CArchive::NextMapIndex()
{
    if (m_mapCount >= kMaxMapCount)
        throw CArchiveException(CArchiveException::badIndex);
    return m_mapCount++;
}

void CArchive::WriteObject(const CObject* object)
{
    if (!object) {
        *this << kNullTag;
        return;
    }
    if (const auto it = m_storeMap.find(object); it != m_storeMap.end()) {
        if (it->second < kBigObjectTag)
            *this << static_cast<uint16_t>(it->second);
        else
            *this << kBigObjectTag << it->second;
        return;
    }
    WriteClass(object->GetRuntimeClass());
    m_storeMap.emplace(object, NextMapIndex());
    // Serialize reads or writes by the archive's direction; storing leaves the object as it is.
    const_cast<CObject*>(object)->Serialize(*this);
}

void CArchive::WriteClass(const CRuntimeClass* cls)
{
    if (cls->schema == CRuntimeClass::kNotSerialisable)
        throw CArchiveException(CArchiveException::badClass);
    if (const auto it = m_storeMap.find(cls); it != m_storeMap.end()) {
        if (it->second < kBigObjectTag)
            *this << static_cast<uint16_t>(kClassTag | it->second);
        else
            *this << kBigObjectTag << (kBigClassTag | it->second);
        return;
    }
    const auto length = static_cast<uint16_t>(std::strlen(cls->name));
    *this << kNewClassTag << cls->schema << length;
    Write(cls->name, length);
    m_storeMap.emplace(cls, NextMapIndex());
}

const CRuntimeClass* CArchive::ReadClassTag(uint16_t tag, const CRuntimeClass* required)
{
    const CRuntimeClass* cls = nullptr;
    if (tag == kNewClassTag) {
        uint16_t schema = 0;
        uint16_t length = 0;
        *this >> schema >> length;
        if (length > kMaxClassNameLength)
            throw CArchiveException(CArchiveException::badClass);
        char name[kMaxClassNameLength + 1] = {};
        ReadExact(name, length);
        cls = CRuntimeClass::FromName(name);
        if (!cls || std::strlen(name) != length)
            throw CArchiveException(CArchiveException::badClass);
        if (cls->schema != schema)
            throw CArchiveException(CArchiveException::badSchema);
        NextMapIndex();
        m_loadArray.push_back(cls);
    } else {
        uint32_t objectTag = 0;
        if (tag == kBigObjectTag)
            *this >> objectTag;
        else
            objectTag = (static_cast<uint32_t>(tag & kClassTag) << 16) | (tag & ~kClassTag);
        // A null or object tag: the caller is to own what it reads, so no reference will do.
        if (!(objectTag & kBigClassTag))
            throw CArchiveException(CArchiveException::badIndex);
        const uint32_t index = objectTag & ~kBigClassTag;
        if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index])
            throw CArchiveException(CArchiveException::badIndex);
        cls = m_loadArray[index];
    }
    if (required && !cls->IsDerivedFrom(required))
        throw CArchiveException(CArchiveException::badClass);
    return cls;
}

std::unique_ptr<CObject> CArchive::ReadNewObject(const CRuntimeClass* required)
{
    if (!IsLoading())
        throw CArchiveException(CArchiveException::writeOnly);
    if (m_depth >= kMaxObjectDepth)
        throw CArchiveException(CArchiveException::genericException);
    uint16_t tag = 0;
    *this >> tag;
    const CRuntimeClass* cls = ReadClassTag(tag, required);
    std::unique_ptr<CObject> object = cls->CreateObject();
    if (!object)
        throw CArchiveException(CArchiveException::badClass);
    NextMapIndex();
    m_loadArray.push_back(nullptr);
    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& d) : depth(d) { ++depth; }
        ~DepthGuard() { --depth; }
    } guard(m_depth);
    object->Serialize(*this);
    return object;
}

uint64_t CArchive::Remaining() const
{
    const uint64_t length = m_file->GetLength();
    const uint64_t position = m_file->GetPosition();
    return position < length ? length - position : 0;
}

CArchive& CArchive::WriteLE(uint64_t v, int width)
{
    unsigned char bytes[8];
    for (int i = 0; i < width; ++i)
        bytes[i] = static_cast<unsigned char>(v >> (8 * i));
    Write(bytes, static_cast<uint32_t>(width));
    return *this;
}

uint64_t CArchive::ReadLE(int width)
{
    unsigned char bytes[8];
    ReadExact(bytes, static_cast<uint32_t>(width));
    uint64_t v = 0;
    for (int i = 0; i < width; ++i)
        v |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    return v;
}
