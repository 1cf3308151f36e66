#pragma once
// Shared element storage of the arrays: an index of element pointers (slots) into blocks of
// elements, so that inserting and removing move pointers and elements keep their addresses.
// It knows element sizes only; constructing and destroying elements is the owner's business.
// The reference count is not interlocked: a storage stays with one thread or its owner's lock.
#include <cstddef>
#include <cstdint>

class ArrayStorage {
public:
    // capacity 0 means count; slot i points at element i of one block.
    static ArrayStorage* Create(uint32_t elementSize, uint32_t count, uint32_t capacity = 0);
    ~ArrayStorage();
    ArrayStorage(const ArrayStorage&) = delete;
    ArrayStorage& operator=(const ArrayStorage&) = delete;

    void AddRef() { ++m_extraRefs; }
    // True when the reference dropped was the last one.
    bool Release() { return m_extraRefs-- == 0; }
    bool IsShared() const { return m_extraRefs > 0; }

    // n slots at position (at most the count); growth 0 asks for the default growth rule.
    void InsertSlots(uint32_t n, uint32_t position, uint32_t growth = 0)
    {
        if (growth == 0 && m_slotCount - m_count >= n) {
            if (position >= m_count)
                m_count += n;
            else
                RotateSparesTo(n, position);
            return;
        }
        AddSlots(n, position, growth);
    }
    // Appending one element into a spare slot: construct it at NextSpare(), then Commit().
    bool HasSpare() const { return m_slotCount > m_count; }
    void* NextSpare() const { return m_slots[m_count]; }
    void CommitSpare() { ++m_count; }

    void RemoveSlots(uint32_t n, uint32_t position);
    void Clear();
    void MoveSlot(uint32_t from, uint32_t to);
    void SwapSlots(uint32_t i, uint32_t j);

    uint32_t ElementSize() const { return m_elementSize; }
    uint32_t Count() const { return m_count; }
    uint32_t SlotCount() const { return m_slotCount; }
    bool IsContiguous() const { return m_contiguous; }
    void* Slot(uint32_t i) const { return m_slots[i]; }

    // Slots added when an insertion finds too few spare ones and no growth is given.
    static uint32_t DefaultGrowth(uint32_t count);

private:
    struct Block;

    explicit ArrayStorage(uint32_t elementSize) : m_elementSize(elementSize) {}
    void RotateSparesTo(uint32_t n, uint32_t position);
    void AddSlots(uint32_t n, uint32_t position, uint32_t growth);
    unsigned char* NewBlock(uint32_t elements);
    void ReserveSlotArray(std::size_t slots);
    void FreeAll();

    uint32_t m_elementSize;
    uint32_t m_count = 0;
    uint32_t m_slotCount = 0;
    int32_t m_extraRefs = 0;
    void** m_slots = nullptr;
    // Room in the slot array itself, so that appending rarely rebuilds the index.
    std::size_t m_slotRoom = 0;
    Block* m_blocks = nullptr;
    bool m_contiguous = true;
};
