#include "platform/archive/Archive.h"

#include <cstring>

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
