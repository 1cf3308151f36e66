#include "platform/gdi/EnhMetaFile.h"

#include <cstdio>
#include <cstring>

#include "platform/gdi/EmfReader.h"

namespace gdi {

namespace {

constexpr std::size_t kLengthOffset = 48; // nBytes: the whole metafile

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

std::unique_ptr<EnhMetaFile> EnhMetaFile::FromBits(const void* bytes, std::size_t size)
{
    if (!bytes || size < kMinHeaderSize || !CheckEnhMetaFile(bytes, size).empty())
        return nullptr;
    uint32_t length;
    std::memcpy(&length, static_cast<const uint8_t*>(bytes) + kLengthOffset, 4);
    const auto* b = static_cast<const uint8_t*>(bytes);
    return std::unique_ptr<EnhMetaFile>(new EnhMetaFile(std::vector<uint8_t>(b, b + length)));
}

std::unique_ptr<EnhMetaFile> EnhMetaFile::FromBits(std::vector<uint8_t> bytes)
{
    if (bytes.size() < kMinHeaderSize || !CheckEnhMetaFile(bytes.data(), bytes.size()).empty())
        return nullptr;
    uint32_t length;
    std::memcpy(&length, bytes.data() + kLengthOffset, 4);
    bytes.resize(length);
    return std::unique_ptr<EnhMetaFile>(new EnhMetaFile(std::move(bytes)));
}

std::unique_ptr<EnhMetaFile> EnhMetaFile::Load(const std::string& path)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return nullptr;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    if (std::ferror(file.get()))
        return nullptr;
    return FromBits(std::move(bytes));
}

bool EnhMetaFile::Save(const std::string& path) const
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    const bool written = std::fwrite(m_bits.data(), 1, m_bits.size(), file.get()) == m_bits.size();
    return std::fclose(file.release()) == 0 && written;
}

ENHMETAHEADER EnhMetaFile::Header() const
{
    ENHMETAHEADER h{};
    uint32_t size;
    std::memcpy(&size, m_bits.data() + 4, 4);
    std::memcpy(&h, m_bits.data(), kMinHeaderSize);
    // An extension is there when the header is long enough and the description does not
    // start inside it.
    const uint32_t description = h.nDescription != 0 ? h.offDescription : size;
    std::size_t extent = kMinHeaderSize;
    if (size >= 100 && description >= 100)
        extent = size >= sizeof h && description >= sizeof h ? sizeof h : 100;
    std::memcpy(&h, m_bits.data(), extent);
    return h;
}

std::u16string EnhMetaFile::Description() const
{
    const ENHMETAHEADER h = Header();
    std::u16string text(h.nDescription, u'\0');
    if (h.nDescription != 0)
        std::memcpy(text.data(), m_bits.data() + h.offDescription, std::size_t{h.nDescription} * 2);
    while (!text.empty() && text.back() == u'\0')
        text.pop_back();
    return text;
}

void EnhMetaFile::SetDeviceSizes(SIZE device, SIZE millimetres)
{
    ENHMETAHEADER h = Header();
    h.szlDevice = device;
    h.szlMillimeters = millimetres;
    std::memcpy(m_bits.data() + offsetof(ENHMETAHEADER, szlDevice), &h.szlDevice, 16);
    if (h.nSize >= sizeof h && (h.nDescription == 0 || h.offDescription >= sizeof h)) {
        const SIZE micrometres{millimetres.cx * 1000, millimetres.cy * 1000};
        std::memcpy(m_bits.data() + offsetof(ENHMETAHEADER, szlMicrometers), &micrometres, 8);
    }
}

} // namespace gdi
