#pragma once
// What the readers and writers of a model file's sheets, sections and objects share beyond
// the model: the file version, the flags, and the data blocks of the block trailer (packed
// bitmaps, metafiles, rich texts) in the order the objects meet them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CPrintVarList;
class ObjLocBitmap;
class ObjLocImage;
class ObjLocRtf;

// Model file versions: the one written by default, and the ones the writer can produce so
// that they read back as written.
constexpr int kCurrentModelVersion = 30;
constexpr bool IsWritableModelVersion(int version) { return version == 22 || (version >= 24 && version <= 30); }

// The write context: the version written, the horizontal shift taken off the objects' x
// coordinates, the write flags, and the blocks registered by the objects as they are written.
class OData {
public:
    struct Block {
        const uint8_t* bytes;
        std::size_t size;
    };

    OData(int version, int shift, uint32_t flags) : version(version), shift(shift), flags(flags) {}

    // The block's number in the trailer. The bytes stay the object's and must outlive the write.
    std::size_t AddBlock(const uint8_t* bytes, std::size_t size)
    {
        blocks.push_back({bytes, size});
        return blocks.size() - 1;
    }

    // x less the shift, kept within what a 16-bit coordinate holds.
    uint16_t Shifted(uint16_t x) const
    {
        const int32_t v = int32_t{x} - shift;
        return static_cast<uint16_t>(v < 0 ? 0 : v > 0xFFFF ? 0xFFFF : v);
    }

    const int version;
    const int shift;
    const uint32_t flags;
    std::vector<Block> blocks;
};

// The read context: the version read, the read flags, the model's print variables (which
// old field objects add to), and the objects waiting, in block order, for the blocks of
// the trailer.
class IData {
public:
    struct Waiting {
        ObjLocBitmap* bitmap = nullptr;
        ObjLocImage* image = nullptr;
        ObjLocRtf* richText = nullptr;
    };

    IData(int version, uint32_t flags, CPrintVarList& printVars) : version(version), flags(flags), printVars(printVars)
    {
    }

    // Each reserves the next block number for the object.
    void Reserve(ObjLocBitmap* object) { waiting.push_back({object, nullptr, nullptr}); }
    void Reserve(ObjLocImage* object) { waiting.push_back({nullptr, object, nullptr}); }
    void Reserve(ObjLocRtf* object) { waiting.push_back({nullptr, nullptr, object}); }

    const int version;
    const uint32_t flags;
    CPrintVarList& printVars;
    std::vector<Waiting> waiting;
    // For each name prefix of old field variables, the number below which every name is
    // taken: variables are only added while a file is read.
    std::unordered_map<std::string, unsigned> oldFieldNumbers;
};

// The field readers stop at a NUL byte: the end of the text, or a byte that no field of a
// model file holds. Either way nothing more can be read there.
inline bool AtTextEnd(const char* cursor) { return *cursor == '\0'; }
