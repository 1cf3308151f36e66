#pragma once
// An enhanced metafile held in memory as the bytes of its records, header first: a recorded
// page, what a model's picture object owns, and what a metafile file holds. A value: copies
// are independent. Every metafile made here has passed the checked reader.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace gdi {

class EnhMetaFile {
public:
    // The size of the shortest header a metafile may start with.
    static constexpr std::size_t kMinHeaderSize = 88;

    // A metafile from its bytes; null unless they hold a sound metafile (EmfReader) within the
    // size given. The metafile keeps the length its header declares.
    static std::unique_ptr<EnhMetaFile> FromBits(const void* bytes, std::size_t size);
    static std::unique_ptr<EnhMetaFile> FromBits(std::vector<uint8_t> bytes);
    // The metafile of a file (a native path); null when it cannot be read or is no sound
    // metafile.
    static std::unique_ptr<EnhMetaFile> Load(const std::string& path);

    const std::vector<uint8_t>& Bits() const { return m_bits; }
    std::unique_ptr<EnhMetaFile> Copy() const { return std::unique_ptr<EnhMetaFile>(new EnhMetaFile(m_bits)); }
    // Writes the bytes to a file (a native path), replacing it; false when that fails.
    bool Save(const std::string& path) const;

    // The header record, with the extension fields zero when the header is too short for
    // them.
    ENHMETAHEADER Header() const;
    // The description without its terminators (UTF-16).
    std::u16string Description() const;
    // Sets the reference device's pixel and millimetre sizes in the header (the micrometre
    // size follows the millimetres when the header holds it).
    void SetDeviceSizes(SIZE device, SIZE millimetres);

private:
    explicit EnhMetaFile(std::vector<uint8_t> bits) : m_bits(std::move(bits)) {}

    std::vector<uint8_t> m_bits;
};

} // namespace gdi
