#pragma once
// A checked reader of enhanced-metafile bytes: the header is checked, then every record's
// size against the bytes that remain and, for the records whose layout is known, their fixed
// part and the arrays and bitmaps they point to within themselves. Unknown records and EMF+
// comments are skipped. Damaged bytes end the reading with an error; nothing is read past
// the end of what was given.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace gdi {

struct EmfRecord {
    uint32_t type = 0;
    uint32_t size = 0;
    const uint8_t* bytes = nullptr; // the whole record, `size` bytes

    // The value at `offset`; zero when it would lie outside the record.
    template <class T>
    T At(std::size_t offset) const
    {
        T value{};
        if (offset <= size && sizeof(T) <= size - offset)
            std::memcpy(&value, bytes + offset, sizeof(T));
        return value;
    }
};

class EmfReader {
public:
    // Reads a whole metafile; the bytes must outlive the reader.
    EmfReader(const void* bytes, std::size_t size);

    // The next record the caller is to see: the header first, the end-of-file record last.
    // False at the end or when the bytes are damaged (Failed tells).
    bool Next(EmfRecord& record);
    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }
    // Where the damage was found.
    std::size_t ErrorOffset() const { return m_errorOffset; }
    // The metafile's length as its header declares it (0 before the header was read).
    std::size_t Length() const { return m_length; }

    // Whether a record of a known type is well formed; unknown types pass.
    static bool CheckRecord(const EmfRecord& record, uint32_t handles, std::string& error);

private:
    bool Fail(std::string error, std::size_t offset);

    const uint8_t* m_bytes;
    std::size_t m_size;
    std::size_t m_offset = 0;
    std::size_t m_length = 0;
    uint32_t m_handles = 0;
    bool m_done = false;
    std::string m_error;
    std::size_t m_errorOffset = 0;
};

// Reads every record: empty when the metafile is sound, else what is wrong with it.
std::string CheckEnhMetaFile(const void* bytes, std::size_t size);

} // namespace gdi
