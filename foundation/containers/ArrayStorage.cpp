#include "foundation/containers/ArrayStorage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

// Each block starts with a link to the block allocated before it; elements follow at the
// alignment of any ordinary type.
struct alignas(std::max_align_t) ArrayStorage::Block {
    Block* previous;
};

namespace {

constexpr uint64_t kMaxCount = std::numeric_limits<uint32_t>::max();

uint32_t CheckedCount(uint64_t n)
{
    if (n > kMaxCount)
        throw std::bad_alloc();
    return static_cast<uint32_t>(n);
}

// Points n slots at n consecutive elements from first; returns the slot after them.
void** PointAt(void** out, unsigned char* first, std::size_t elementSize, std::size_t n)
{
    // Stepping the pointer (not multiplying the index) lets the compiler use vector stores.
    for (std::size_t i = 0; i < n; ++i, first += elementSize)
        out[i] = first;
    return out + n;
}

} // namespace

ArrayStorage* ArrayStorage::Create(uint32_t elementSize, uint32_t count, uint32_t capacity)
{
    auto* storage = new ArrayStorage(elementSize);
    const uint32_t room = std::max(capacity, count);
    if (room > 0) {
        unsigned char* first;
        try {
            storage->ReserveSlotArray(room);
            first = storage->NewBlock(room);
            PointAt(storage->m_slots, first, elementSize, room);
        } catch (...) {
            delete storage;
            throw;
        }
        storage->m_slotCount = room;
        storage->m_count = count;
        storage->SetAppendRun(0, first, room);
    }
    return storage;
}

ArrayStorage::~ArrayStorage() { FreeAll(); }

void ArrayStorage::FreeAll()
{
    std::free(m_slots);
    m_slots = nullptr;
    m_slotRoom = 0;
    for (Block* b = m_blocks; b;) {
        Block* previous = b->previous;
        ::operator delete(b);
        b = previous;
    }
    m_blocks = nullptr;
    EndAppendRun();
}

uint32_t ArrayStorage::DefaultGrowth(uint32_t count)
{
    if (count < 32)
        return 4;
    if (count <= 8192)
        return count / 8;
    return 1024;
}

unsigned char* ArrayStorage::NewBlock(uint32_t elements)
{
    const std::size_t bytes = sizeof(Block) + std::size_t{elements} * m_elementSize;
    auto* block = static_cast<Block*>(::operator new(bytes));
    block->previous = m_blocks;
    m_blocks = block;
    return reinterpret_cast<unsigned char*>(block + 1);
}

void ArrayStorage::ReserveSlotArray(std::size_t slots)
{
    if (slots <= m_slotRoom)
        return;
    const std::size_t room = std::max({slots, m_slotRoom * 2, std::size_t{8}});
    void* grown = std::realloc(m_slots, room * sizeof(void*));
    if (!grown)
        throw std::bad_alloc();
    m_slots = static_cast<void**>(grown);
    m_slotRoom = room;
}

void ArrayStorage::RotateSparesTo(uint32_t n, uint32_t position)
{
    // The spare slots after the n taken ones stay where they are, and so does the run.
    std::rotate(m_slots + position, m_slots + m_count, m_slots + m_count + n);
    m_count += n;
    m_contiguous = false;
}

// The new slot order: the slots before position; for the inserted places the old spare
// slots first, then elements of the new block; the old slots from position on; any old
// spare slot left over; the rest of the new block as spare slots.
void ArrayStorage::AddSlots(uint32_t n, uint32_t position, uint32_t growth)
{
    const uint32_t needed = CheckedCount(uint64_t{m_count} + n);
    const uint32_t step = growth ? growth : DefaultGrowth(m_count);
    const uint32_t shortfall = needed > m_slotCount ? needed - m_slotCount : 0;
    const uint32_t added = std::max(step, shortfall);
    const uint32_t slotCount = CheckedCount(uint64_t{m_slotCount} + added);
    const uint32_t spare = m_slotCount - m_count;
    const uint32_t fromSpare = std::min(spare, n);
    const uint32_t fromBlock = n - fromSpare;

    unsigned char* first;
    if (position >= m_count) {
        // Appending: the old spare slots already lie where the inserted places begin.
        ReserveSlotArray(slotCount);
        const bool hadBlock = m_blocks != nullptr;
        first = NewBlock(added);
        PointAt(m_slots + m_slotCount, first, m_elementSize, added);
        if (hadBlock)
            m_contiguous = false;
    } else {
        const std::size_t room = std::max<std::size_t>(slotCount, m_slotRoom);
        auto** slots = static_cast<void**>(std::malloc(room * sizeof(void*)));
        if (!slots)
            throw std::bad_alloc();
        try {
            first = NewBlock(added);
        } catch (...) {
            std::free(slots);
            throw;
        }
        void** out = slots;
        out = std::copy(m_slots, m_slots + position, out);
        out = std::copy(m_slots + m_count, m_slots + m_count + fromSpare, out);
        out = PointAt(out, first, m_elementSize, fromBlock);
        out = std::copy(m_slots + position, m_slots + m_count, out);
        out = std::copy(m_slots + m_count + fromSpare, m_slots + m_slotCount, out);
        PointAt(out, first + std::size_t{fromBlock} * m_elementSize, m_elementSize, added - fromBlock);
        std::free(m_slots);
        m_slots = slots;
        m_slotRoom = room;
        m_contiguous = false;
    }
    // The spare slots now start with the rest of the new block, unless old spare slots are
    // left over: those keep their indexes, so the run stays true.
    if (fromSpare == spare)
        SetAppendRun(needed, first + std::size_t{fromBlock} * m_elementSize, slotCount);
    m_slotCount = slotCount;
    m_count = needed;
}

void ArrayStorage::RemoveSlots(uint32_t n, uint32_t position)
{
    if (n == 0 || position >= m_count)
        return;
    n = std::min(n, m_count - position);
    if (n == m_count) {
        Clear();
        return;
    }
    const uint32_t count = m_count;
    m_count -= n;
    if (position + n < count) {
        // The removed slots go behind the spare ones, which move down by n with the run.
        std::rotate(m_slots + position, m_slots + position + n, m_slots + m_slotCount);
        m_contiguous = false;
        if (m_runEnd > count) {
            m_runOrigin += std::uintptr_t{n} * m_elementSize;
            m_runEnd -= n;
        } else {
            EndAppendRun();
        }
        return;
    }
    // The freed tail now comes first among the spare slots. When its elements follow each
    // other it starts a run, which goes on with the old one when that continues it (as
    // after taking elements off the end of a block).
    const auto* const start = static_cast<const unsigned char*>(m_slots[m_count]);
    for (uint32_t i = 1; i < n; ++i) {
        if (m_slots[m_count + i] != start + std::size_t{i} * m_elementSize) {
            EndAppendRun();
            return;
        }
    }
    const bool continued = m_runEnd > count && RunElement(count) == start + std::size_t{n} * m_elementSize;
    SetAppendRun(m_count, start, continued ? m_runEnd : count);
}

void ArrayStorage::Clear()
{
    FreeAll();
    m_count = 0;
    m_slotCount = 0;
    m_contiguous = true;
}

void ArrayStorage::MoveSlot(uint32_t from, uint32_t to)
{
    if (from == to)
        return;
    void* moved = m_slots[from];
    if (from < to)
        std::memmove(m_slots + from, m_slots + from + 1, std::size_t{to - from} * sizeof(void*));
    else
        std::memmove(m_slots + to + 1, m_slots + to, std::size_t{from - to} * sizeof(void*));
    m_slots[to] = moved;
    m_contiguous = false;
}

void ArrayStorage::SwapSlots(uint32_t i, uint32_t j)
{
    if (i == j)
        return;
    std::swap(m_slots[i], m_slots[j]);
    m_contiguous = false;
}
