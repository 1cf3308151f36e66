#pragma once
// The process-wide small-block pool from which string buffers come. A block is a 12-byte
// header {reference count, length, capacity} followed by its payload; pool blocks have
// capacity 64 (even), heap blocks an odd capacity, so Free tells them apart by one bit.
#include <cstddef>
#include <cstdint>

#include "platform/sys/SpinLock.h"

struct StringBlock {
    int32_t refs;
    uint32_t length;
    uint32_t capacity;

    char* Text() { return reinterpret_cast<char*>(this + 1); }
    const char* Text() const { return reinterpret_cast<const char*>(this + 1); }
    static StringBlock* FromText(const char* text)
    {
        return reinterpret_cast<StringBlock*>(const_cast<char*>(text)) - 1;
    }
};
static_assert(sizeof(StringBlock) == 12, "the block header is shared between modules");

class BlockStorage {
public:
    static constexpr uint32_t kPayloadSize = 64;
    static constexpr uint32_t kBlocksPerChunk = 512;
    static constexpr uint32_t kStride = kPayloadSize + sizeof(StringBlock);

    // The process pool, created on first use and shared through the process registry.
    static BlockStorage& Instance();

    // A private pool (tests); the process pool is reached through Instance().
    BlockStorage();
    ~BlockStorage();
    BlockStorage(const BlockStorage&) = delete;
    BlockStorage& operator=(const BlockStorage&) = delete;

    // A block whose payload holds at least n bytes; count and length are the caller's.
    StringBlock* Alloc(uint32_t n);
    // Takes back a block whose reference count has dropped to 0.
    void Free(StringBlock* block);
    // A heap block of capacity n|1, never from the pool.
    static StringBlock* AllocHeap(uint32_t n);
    // Resizes an unshared heap block to capacity n|1, keeping its bytes; null on failure.
    static StringBlock* ReallocHeap(StringBlock* block, uint32_t n);

    std::size_t ChunkCount() const;
    std::size_t BlocksInUse() const;

private:
    struct Chunk {
        unsigned char* memory;
        uint32_t payloadSize;
        uint32_t stride;
        uint32_t blockCount;
        Chunk* next;
    };

    void AddChunk();
    static StringBlock* NextFree(StringBlock* block);
    static void SetNextFree(StringBlock* block, StringBlock* next);

    mutable sys::SpinLock m_lock;
    Chunk* m_firstChunk = nullptr;
    StringBlock* m_freeHead = nullptr;
    std::size_t m_chunkCount = 0;
    std::size_t m_inUse = 0;
};
