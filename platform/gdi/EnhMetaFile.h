#pragma once
// An enhanced metafile held in memory as the bytes of its records, header first: what a
// model's picture object owns, and what a metafile file holds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace gdi {

class EnhMetaFile {
public:
    // The size of the shortest header a metafile may start with.
    static constexpr std::size_t kMinHeaderSize = 88;

    // A metafile from its bytes; null unless they start with a header record that declares
    // the metafile's signature and a length within the bytes given. The metafile keeps the
    // length its header declares.
    static std::unique_ptr<EnhMetaFile> FromBits(const void* bytes, std::size_t size);

    const std::vector<uint8_t>& Bits() const { return m_bits; }
    std::unique_ptr<EnhMetaFile> Copy() const { return std::unique_ptr<EnhMetaFile>(new EnhMetaFile(m_bits)); }

private:
    explicit EnhMetaFile(std::vector<uint8_t> bits) : m_bits(std::move(bits)) {}

    std::vector<uint8_t> m_bits;
};

} // namespace gdi
