#include "foundation/memory/BlockStorage.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include "foundation/memory/EProcessSingleton.h"

BlockStorage& BlockStorage::Instance()
{
    // The pool lives until the process ends: strings held by other statics may be
    // released after any module teardown, so it is never torn down under them.
    static std::atomic<BlockStorage*> cached{nullptr};
    BlockStorage* pool = cached.load(std::memory_order_acquire);
    if (pool)
        return *pool;

    static EProcessSingleton* handle = new EProcessSingleton("BlockStorage V2");
    pool = &handle->ObjectOrCreate<BlockStorage>();
    cached.store(pool, std::memory_order_release);
    return *pool;
}

BlockStorage::BlockStorage()
{
    std::lock_guard guard(m_lock);
    AddChunk();
}

BlockStorage::~BlockStorage()
{
    for (Chunk* c = m_firstChunk; c;) {
        Chunk* next = c->next;
        std::free(c->memory);
        delete c;
        c = next;
    }
}

StringBlock* BlockStorage::NextFree(StringBlock* block)
{
    StringBlock* next;
    std::memcpy(&next, block->Text(), sizeof next);
    return next;
}

void BlockStorage::SetNextFree(StringBlock* block, StringBlock* next)
{
    std::memcpy(block->Text(), &next, sizeof next);
}

// Called with the lock held and the free list empty; chains the new blocks in address order.
void BlockStorage::AddChunk()
{
    auto* chunk = new Chunk{nullptr, kPayloadSize, kStride, kBlocksPerChunk, nullptr};
    chunk->memory = static_cast<unsigned char*>(std::malloc(std::size_t{kStride} * kBlocksPerChunk));
    if (!chunk->memory) {
        delete chunk;
        throw std::bad_alloc();
    }
    StringBlock* head = m_freeHead;
    for (uint32_t i = kBlocksPerChunk; i-- > 0;) {
        auto* block = reinterpret_cast<StringBlock*>(chunk->memory + std::size_t{i} * kStride);
        block->refs = 0;
        block->length = 0;
        block->capacity = kPayloadSize;
        SetNextFree(block, head);
        head = block;
    }
    m_freeHead = head;
    Chunk** tail = &m_firstChunk;
    while (*tail)
        tail = &(*tail)->next;
    *tail = chunk;
    ++m_chunkCount;
}

StringBlock* BlockStorage::Alloc(uint32_t n)
{
    if (n > kPayloadSize)
        return AllocHeap(n);
    std::lock_guard guard(m_lock);
    // Empty only when the chunk after the last free block could not be had: try again,
    // and fail with the pool unchanged.
    if (!m_freeHead)
        AddChunk();
    StringBlock* block = m_freeHead;
    m_freeHead = NextFree(block);
    ++m_inUse;
    if (!m_freeHead) {
        try {
            AddChunk();
        } catch (const std::bad_alloc&) {
            // The block is the caller's all the same; the next allocation tries again.
        }
    }
    return block;
}

void BlockStorage::Free(StringBlock* block)
{
    if (block->capacity & 1u) {
        std::free(block);
        return;
    }
    std::lock_guard guard(m_lock);
    SetNextFree(block, m_freeHead);
    m_freeHead = block;
    --m_inUse;
}

StringBlock* BlockStorage::AllocHeap(uint32_t n)
{
    const uint32_t capacity = n | 1u;
    auto* block = static_cast<StringBlock*>(std::malloc(std::size_t{capacity} + sizeof(StringBlock)));
    if (!block)
        throw std::bad_alloc();
    block->refs = 0;
    block->length = 0;
    block->capacity = capacity;
    return block;
}

StringBlock* BlockStorage::ReallocHeap(StringBlock* block, uint32_t n)
{
    const uint32_t capacity = n | 1u;
    auto* grown = static_cast<StringBlock*>(std::realloc(block, std::size_t{capacity} + sizeof(StringBlock)));
    if (!grown)
        return nullptr;
    grown->capacity = capacity;
    return grown;
}

std::size_t BlockStorage::ChunkCount() const
{
    std::lock_guard guard(m_lock);
    return m_chunkCount;
}

std::size_t BlockStorage::BlocksInUse() const
{
    std::lock_guard guard(m_lock);
    return m_inUse;
}
