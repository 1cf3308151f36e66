#include "model/records/CTextBinFile.h"

#include <string>

#include "foundation/strings/Chaine.h"

bool CTextBinFile::Open(const char*, unsigned, CFileException* error)
{
    if (error)
        *error = CFileException(CFileException::genericException);
    return false;
}

uint32_t CTextBinFile::Read(void* buffer, uint32_t count)
{
    std::string text(2 * static_cast<std::size_t>(count), '\0');
    const uint32_t read = m_base.Read(text.data(), 2 * count);
    if (read == 0)
        return 0;
    Chaine(text.data(), static_cast<int>(read)).GetHexBytes(buffer, static_cast<int>(count));
    return read / 2;
}

void CTextBinFile::Write(const void* buffer, uint32_t count)
{
    Chaine text;
    text.SetHexBytes(buffer, static_cast<int>(count));
    m_base.Write(text.GetString(), static_cast<uint32_t>(text.GetLength()));
}

uint64_t CTextBinFile::Seek(int64_t offset, int from)
{
    return m_base.Seek(2 * offset, from) / 2;
}
