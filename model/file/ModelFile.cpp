#include "model/file/ModelFile.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "model/document/Modele.h"
#include "platform/archive/File.h"
#include "platform/sys/FileReplace.h"
#include "platform/sys/FileSystem.h"

bool LoadModelFile(std::string_view path, Modele& model, uint32_t flags)
{
    sys::FileHandle file = sys::FileHandle::OpenForReading(path);
    const std::optional<uint64_t> size = file.IsOpen() ? file.Size() : std::nullopt;
    std::size_t read = 0;
    return size && ReadModelFile(file, *size, model, flags, read);
}

bool ReadModelFile(sys::FileHandle& file, uint64_t size, Modele& model, uint32_t flags, std::size_t& read)
{
    read = 0;
    if (size >= std::numeric_limits<std::size_t>::max())
        return false;
    const auto whole = static_cast<std::size_t>(size);
    const bool headerOnly = (flags & Modele::kReadHeaderOnly) != 0;
    std::size_t want = headerOnly ? std::min<std::size_t>(whole, model.GetLoadBufferSize()) : whole;

    std::vector<char> text;
    std::size_t& have = read;
    for (;;) {
        text.resize(want + 1);
        const std::optional<std::size_t> n = file.Read(text.data() + have, want - have);
        if (!n)
            return false;
        have += *n;
        text[have] = '\0';
        const char* cursor = text.data();
        if (model.Read(cursor, text.data() + have, flags))
            return true;
        // Only a header cut short by the first bytes is worth more of the file.
        if (!headerOnly || have < want || have == whole)
            return false;
        want = std::min(whole, 2 * want);
    }
}

bool SaveModelFile(std::string_view path, Modele& model, int shift, uint32_t flags, int version, uint32_t* error)
{
    CMemFile bytes;
    if (!model.Write(bytes, shift, flags, version))
        return false;
    const std::vector<unsigned char>& b = bytes.Bytes();
    return sys::WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(b.data()), b.size()), error);
}
