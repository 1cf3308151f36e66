#include "toolslib/system/EFileVersion.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sys/FileSystem.h"

namespace {

constexpr uint8_t kSignature[] = {0xBD, 0x04, 0xEF, 0xFE};
// Signature, structure version, file version (two words).
constexpr std::size_t kRecordHead = 16;
// A version resource lies in the first megabytes of any program; a larger file is not read
// past this.
constexpr uint64_t kScanLimit = 64ull << 20;

uint32_t Word32(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24; }

// The record starts with the signature and declares structure version 1.x.
bool FindRecord(const std::vector<uint8_t>& bytes, std::size_t length, std::size_t& at)
{
    for (std::size_t i = 0; i + kRecordHead <= length; ++i) {
        if (!std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin() + static_cast<std::ptrdiff_t>(i)))
            continue;
        if ((Word32(&bytes[i + 4]) >> 16) == 1) {
            at = i;
            return true;
        }
    }
    return false;
}

} // namespace

bool EFileVersion::ReadFileVersion(const Chaine& path)
{
    m_ms = m_ls = 0;
    sys::FileHandle file = sys::FileHandle::OpenForReading(path.GetString());
    if (!file.IsOpen())
        return false;
    // Chunks overlap by one record head, so a record across two chunks is still seen.
    std::vector<uint8_t> buffer(1 << 16);
    std::size_t kept = 0;
    uint64_t read = 0;
    while (read < kScanLimit) {
        const auto n = file.Read(buffer.data() + kept, buffer.size() - kept);
        if (!n || *n == 0)
            return false;
        read += *n;
        const std::size_t length = kept + *n;
        std::size_t at = 0;
        if (FindRecord(buffer, length, at)) {
            m_ms = Word32(&buffer[at + 8]);
            m_ls = Word32(&buffer[at + 12]);
            return true;
        }
        kept = std::min(length, kRecordHead - 1);
        std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(length - kept), buffer.begin() + static_cast<std::ptrdiff_t>(length), buffer.begin());
    }
    return false;
}

bool EFileVersion::GetModuleVersion(sys::HMODULE module)
{
    const std::string path = sys::GetModuleFileName(module);
    if (path.empty()) {
        m_ms = m_ls = 0;
        return false;
    }
    return ReadFileVersion(Chaine(path.data(), static_cast<int>(path.size())));
}
