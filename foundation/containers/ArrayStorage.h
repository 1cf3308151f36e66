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

    // A shared storage never offers an append place: every owner takes the copying path.
    void AddRef()
    {
        ++m_extraRefs;
        EndAppendRun();
    }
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
    // Appending element index = Count() without looking its slot up: when CanAppendAt(index),
    // construct it at AppendPlace(index, element size), then CommitAppend(index). False when
    // no spare slot is left, when the next one is not known without looking it up, and on a
    // shared storage (only an unshared storage is ever changed, so the run ended by AddRef
    // stays ended); the caller then goes through InsertSlots.
    bool CanAppendAt(uint32_t index) const { return index < m_runEnd; }
    void* AppendPlace(uint32_t index, std::size_t elementSize) const
    {
        return reinterpret_cast<void*>(m_runOrigin + std::uintptr_t{index} * elementSize);
    }
    void CommitAppend(uint32_t index) { m_count = index + 1; }

    void RemoveSlots(uint32_t n, uint32_t position);
    void Clear();
    // Indexes below the count.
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
    void EndAppendRun() { m_runEnd = 0; }
    const void* RunElement(uint32_t i) const
    {
        return reinterpret_cast<const void*>(m_runOrigin + std::uintptr_t{i} * m_elementSize);
    }
    // Slots from first to end point at consecutive elements, slot first at element.
    void SetAppendRun(uint32_t first, const void* element, uint32_t end)
    {
        m_runOrigin = reinterpret_cast<std::uintptr_t>(element) - std::uintptr_t{first} * m_elementSize;
        m_runEnd = end;
    }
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
    // The run: each slot i from the count up to m_runEnd points at m_runOrigin + i x element
    // size, so appending needs neither the slot array nor the slot count. Every change to
    // the spare slots keeps this true or ends the run (m_runEnd 0).
    std::uintptr_t m_runOrigin = 0;
    uint32_t m_runEnd = 0;
    bool m_contiguous = true;
};
