#include "platform/gdi/EnhMetaFile.h"

#include <cstring>

namespace gdi {

namespace {

constexpr uint32_t kHeaderRecord = 1;          // EMR_HEADER
constexpr uint32_t kSignature = 0x464D4520;    // " EMF"
constexpr std::size_t kSignatureOffset = 40;
constexpr std::size_t kLengthOffset = 48;      // nBytes: the whole metafile

uint32_t WordAt(const uint8_t* bytes, std::size_t offset)
{
    uint32_t v;
    std::memcpy(&v, bytes + offset, 4);
    return v;
}

} // namespace

std::unique_ptr<EnhMetaFile> EnhMetaFile::FromBits(const void* bytes, std::size_t size)
{
    const auto* b = static_cast<const uint8_t*>(bytes);
    if (!b || size < kMinHeaderSize)
        return nullptr;
    const uint32_t headerSize = WordAt(b, 4);
    const uint32_t length = WordAt(b, kLengthOffset);
    if (WordAt(b, 0) != kHeaderRecord || WordAt(b, kSignatureOffset) != kSignature ||
        headerSize < kMinHeaderSize || headerSize > length || length > size)
        return nullptr;
    return std::unique_ptr<EnhMetaFile>(new EnhMetaFile(std::vector<uint8_t>(b, b + length)));
}

} // namespace gdi
