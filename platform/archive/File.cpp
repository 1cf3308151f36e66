#include "platform/archive/File.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

CFile::~CFile()
{
    if (m_stream)
        std::fclose(m_stream);
}

bool CFile::Open(const char* path, unsigned flags, CFileException* error)
{
    Close();
    const char* mode = "rb";
    if (flags & modeCreate)
        mode = (flags & modeNoTruncate) ? "a+b" : ((flags & modeReadWrite) ? "w+b" : "wb");
    else if (flags & (modeWrite | modeReadWrite))
        mode = "r+b";
    m_stream = std::fopen(path, mode);
    if (!m_stream && error) {
        const int e = errno;
        *error = CFileException(e == ENOENT ? CFileException::fileNotFound
                                : e == EACCES ? CFileException::accessDenied
                                              : CFileException::genericException, e);
    }
    if (m_stream && (flags & modeCreate) && (flags & modeNoTruncate))
        std::fseek(m_stream, 0, SEEK_SET);
    return m_stream != nullptr;
}

void CFile::Close()
{
    if (!m_stream)
        return;
    const int rc = std::fclose(m_stream);
    m_stream = nullptr;
    if (rc != 0)
        throw CFileException(CFileException::hardIO, errno);
}

uint32_t CFile::Read(void* buffer, uint32_t count)
{
    if (!m_stream)
        throw CFileException(CFileException::genericException);
    const std::size_t n = std::fread(buffer, 1, count, m_stream);
    if (n < count && std::ferror(m_stream))
        throw CFileException(CFileException::hardIO, errno);
    return static_cast<uint32_t>(n);
}

void CFile::Write(const void* buffer, uint32_t count)
{
    if (!m_stream)
        throw CFileException(CFileException::genericException);
    if (std::fwrite(buffer, 1, count, m_stream) != count)
        throw CFileException(errno == ENOSPC ? CFileException::diskFull : CFileException::hardIO, errno);
}

uint64_t CFile::Seek(int64_t offset, int from)
{
    if (!m_stream || ::fseeko(m_stream, offset, from == begin ? SEEK_SET : from == end ? SEEK_END : SEEK_CUR) != 0)
        throw CFileException(CFileException::badPath, errno);
    return GetPosition();
}

uint64_t CFile::GetPosition() const
{
    const off_t pos = m_stream ? ftello(m_stream) : -1;
    return pos < 0 ? 0 : static_cast<uint64_t>(pos);
}

uint64_t CFile::GetLength() const
{
    if (!m_stream)
        return 0;
    const off_t here = ftello(m_stream);
    ::fseeko(m_stream, 0, SEEK_END);
    const off_t len = ftello(m_stream);
    ::fseeko(m_stream, here, SEEK_SET);
    return len < 0 ? 0 : static_cast<uint64_t>(len);
}

void CFile::SetLength(uint64_t length)
{
    if (!m_stream)
        throw CFileException(CFileException::genericException);
    std::fflush(m_stream);
    if (ftruncate(fileno(m_stream), static_cast<off_t>(length)) != 0)
        throw CFileException(CFileException::hardIO, errno);
}

void CFile::Flush()
{
    if (m_stream && std::fflush(m_stream) != 0)
        throw CFileException(CFileException::hardIO, errno);
}

CMemFile::CMemFile(const void* bytes, std::size_t size)
    : m_bytes(static_cast<const unsigned char*>(bytes), static_cast<const unsigned char*>(bytes) + size)
{
}

bool CMemFile::Open(const char*, unsigned, CFileException*) { return true; }

void CMemFile::Close()
{
    m_bytes.clear();
    m_position = 0;
}

uint32_t CMemFile::Read(void* buffer, uint32_t count)
{
    const std::size_t left = m_position < m_bytes.size() ? m_bytes.size() - m_position : 0;
    const std::size_t n = std::min<std::size_t>(count, left);
    if (n)
        std::memcpy(buffer, m_bytes.data() + m_position, n);
    m_position += n;
    return static_cast<uint32_t>(n);
}

void CMemFile::Write(const void* buffer, uint32_t count)
{
    if (m_position + count > m_bytes.size())
        m_bytes.resize(m_position + count);
    if (count)
        std::memcpy(m_bytes.data() + m_position, buffer, count);
    m_position += count;
}

uint64_t CMemFile::Seek(int64_t offset, int from)
{
    const int64_t base = from == begin ? 0 : from == end ? static_cast<int64_t>(m_bytes.size())
                                                         : static_cast<int64_t>(m_position);
    if (base + offset < 0)
        throw CFileException(CFileException::badPath);
    m_position = static_cast<std::size_t>(base + offset);
    return m_position;
}

void CMemFile::SetLength(uint64_t length)
{
    m_bytes.resize(length);
    if (m_position > length)
        m_position = length;
}
