#pragma once
// A movable block of memory, as the engine keeps a packed bitmap or a rich text: its bytes
// and their count. A block of no bytes cannot be locked, as on Windows.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sys {

class GlobalBlock {
public:
    // `size` zero bytes.
    explicit GlobalBlock(std::size_t size = 0) : m_bytes(size) {}
    GlobalBlock(const void* bytes, std::size_t size)
        : m_bytes(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size)
    {
    }

    std::size_t Size() const { return m_bytes.size(); }
    // GlobalReAlloc: the bytes kept up to the new size, new bytes zero.
    void Resize(std::size_t size) { m_bytes.resize(size); }
    // The bytes, null when the block holds none.
    uint8_t* Lock() { return m_bytes.empty() ? nullptr : m_bytes.data(); }
    const uint8_t* Lock() const { return m_bytes.empty() ? nullptr : m_bytes.data(); }

private:
    std::vector<uint8_t> m_bytes;
};

} // namespace sys
