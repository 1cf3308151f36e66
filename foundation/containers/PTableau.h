#pragma once
// The system's array: `MiniConAArray` owns a reference to shared copy-on-write storage,
// `TableauEx` is the array interface over it, `PTableau` is the value type code declares.
// Copies share the storage; the first change through a copy copies every element.
// Elements keep their addresses across insertions and removals (only slot pointers move).
// Reference counts are not interlocked: an array and its copies stay on one thread or
// under their owner's lock.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/containers/ArrayStorage.h"

template <class T>
class PTableau;

template <class T>
class MiniConAArray {
    static_assert(alignof(T) <= alignof(std::max_align_t), "element blocks align to max_align_t");

public:
    MiniConAArray() noexcept = default;
    MiniConAArray(const MiniConAArray& other) noexcept : m_storage(other.m_storage)
    {
        if (m_storage)
            m_storage->AddRef();
    }
    MiniConAArray(MiniConAArray&& other) noexcept : m_storage(std::exchange(other.m_storage, nullptr)) {}
    ~MiniConAArray() { iFreeRef(); }

    MiniConAArray& operator=(const MiniConAArray& other) noexcept
    {
        if (m_storage != other.m_storage) {
            if (other.m_storage)
                other.m_storage->AddRef();
            iFreeRef();
            m_storage = other.m_storage;
        }
        return *this;
    }
    MiniConAArray& operator=(MiniConAArray&& other) noexcept
    {
        if (this != &other) {
            iFreeRef();
            m_storage = std::exchange(other.m_storage, nullptr);
        }
        return *this;
    }

    unsigned Size() const { return m_storage ? m_storage->Count() : 0; }
    // The shared storage, null when the array holds nothing; for introspection.
    const ArrayStorage* Storage() const { return m_storage; }

protected:
    // One block in slot order lets the address be computed rather than loaded.
    T* iAt(unsigned i) const
    {
        assert(m_storage && i < m_storage->Count());
        if (m_storage->IsContiguous())
            return static_cast<T*>(m_storage->Slot(0)) + i;
        return static_cast<T*>(m_storage->Slot(i));
    }

    // Counts are 32-bit; asking for more is treated as exhausted memory.
    static unsigned iCheckedCount(uint64_t n)
    {
        if (n > UINT32_MAX)
            throw std::bad_alloc();
        return static_cast<unsigned>(n);
    }

    void iSingleCheck()
    {
        if (m_storage && m_storage->IsShared()) {
            ArrayStorage* copy = iCopyOf(*m_storage, 0);
            m_storage->Release();
            m_storage = copy;
        }
    }

    void iFreeRef() noexcept
    {
        if (!m_storage)
            return;
        if (m_storage->Release()) {
            iDestroy(*m_storage, 0, m_storage->Count());
            delete m_storage;
        }
        m_storage = nullptr;
    }

    // make(place, k) constructs the k-th of the n new elements at place.
    template <class Make>
    void iGrowWith(unsigned n, unsigned position, unsigned growth, Make make)
    {
        if (n == 0)
            return;
        if (!m_storage) {
            m_storage = ArrayStorage::Create(sizeof(T), 0, std::max(n, growth));
            m_storage->InsertSlots(n, 0);
            position = 0;
        } else {
            iSingleCheck();
            position = std::min(position, m_storage->Count());
            m_storage->InsertSlots(n, position, growth);
        }
        unsigned k = 0;
        try {
            for (; k < n; ++k)
                make(m_storage->Slot(position + k), k);
        } catch (...) {
            iDestroy(*m_storage, position, k);
            m_storage->RemoveSlots(n, position);
            if (m_storage->Count() == 0)
                iFreeRef();
            throw;
        }
    }

    void iGrow(unsigned n, unsigned position, unsigned growth = 0)
    {
        iGrowWith(n, position, growth, [](void* place, unsigned) { new (place) T(); });
    }

    // The new elements are copies of the m sources taken in turn (source k mod m).
    void iGrow(unsigned n, unsigned position, const T* sources, unsigned m)
    {
        if (m == 1)
            iGrowWith(n, position, 0, [=](void* place, unsigned) { new (place) T(*sources); });
        else
            iGrowWith(n, position, 0, [=](void* place, unsigned k) { new (place) T(sources[k % m]); });
    }

    void iShrink(unsigned n, unsigned position)
    {
        const unsigned count = Size();
        if (n == 0 || position >= count)
            return;
        n = std::min(n, count - position);
        if (n == count) {
            iFreeRef();
            return;
        }
        iSingleCheck();
        iDestroy(*m_storage, position, n);
        m_storage->RemoveSlots(n, position);
    }

    // extra 0: rebuild a scattered storage as one block; extra > 0: room for extra more.
    void iCompact(unsigned extra)
    {
        if (extra == 0) {
            if (m_storage && !m_storage->IsContiguous())
                iRebuild(0);
            return;
        }
        if (!m_storage) {
            m_storage = ArrayStorage::Create(sizeof(T), 0, extra);
            return;
        }
        if (m_storage->SlotCount() - m_storage->Count() < extra)
            iRebuild(iCheckedCount(uint64_t{m_storage->Count()} + extra));
    }

    // Gives back the spare slots when they are 5% of the storage or more.
    void iFreeExtra()
    {
        if (!m_storage || m_storage->SlotCount() == 0)
            return;
        if (uint64_t{m_storage->Count()} * 100 / m_storage->SlotCount() < 95)
            iRebuild(0);
    }

    T& iGetAt(unsigned i)
    {
        iSingleCheck();
        return *iAt(i);
    }
    void iMoveTo(unsigned from, unsigned to)
    {
        iSingleCheck();
        m_storage->MoveSlot(from, to);
    }
    void iSwapPositions(unsigned i, unsigned j)
    {
        iSingleCheck();
        m_storage->SwapSlots(i, j);
    }

    ArrayStorage* m_storage = nullptr;

private:
    static void iDestroy(ArrayStorage& storage, unsigned position, unsigned n) noexcept
    {
        for (unsigned i = 0; i < n; ++i)
            static_cast<T*>(storage.Slot(position + i))->~T();
    }

    // A new storage, one block in slot order, holding copies of every element.
    static ArrayStorage* iCopyOf(const ArrayStorage& from, unsigned capacity)
    {
        const unsigned count = from.Count();
        ArrayStorage* copy = ArrayStorage::Create(sizeof(T), count, capacity);
        unsigned i = 0;
        try {
            for (; i < count; ++i)
                new (copy->Slot(i)) T(*static_cast<const T*>(from.Slot(i)));
        } catch (...) {
            iDestroy(*copy, 0, i);
            delete copy;
            throw;
        }
        return copy;
    }

    void iRebuild(unsigned capacity)
    {
        ArrayStorage* copy = iCopyOf(*m_storage, capacity);
        iFreeRef();
        m_storage = copy;
    }
};

template <class A>
class TableauEx;

template <class T>
class TableauEx<MiniConAArray<T>> : public MiniConAArray<T> {
    using Base = MiniConAArray<T>;

public:
    using ElementType = T;
    static constexpr unsigned kNoIndex = 0xFFFFFFFFu;

    using Base::Size;

    unsigned Add(const T& value)
    {
        // The storage offers an append place only while unshared with a known spare slot.
        if (ArrayStorage* storage = this->m_storage) {
            const unsigned index = storage->Count();
            if (storage->CanAppendAt(index)) {
                new (storage->AppendPlace(index, sizeof(T))) T(value);
                storage->CommitAppend(index);
                return index;
            }
        }
        return AddGrowing(value);
    }

    unsigned Append(const TableauEx& other)
    {
        const unsigned index = Size();
        const unsigned m = other.Size();
        // Read other's slots afresh for each copy: other may be this very array.
        this->iGrowWith(m, index, 0, [&](void* place, unsigned k) { new (place) T(*other.iAt(k)); });
        return index;
    }

    // An index beyond the end first fills the gap with copies of value.
    void InsertAt(unsigned index, const T& value, unsigned n = 1)
    {
        const unsigned count = Size();
        if (index > count)
            this->iGrow(Base::iCheckedCount(uint64_t{index} - count + n), count, &value, 1);
        else
            this->iGrow(n, index, &value, 1);
    }

    void RemoveAt(unsigned index, unsigned n = 1) { this->iShrink(n, index); }

    void RemoveLast(unsigned n = 1)
    {
        const unsigned count = Size();
        n = std::min(n, count);
        this->iShrink(n, count - n);
    }

    void Free() { this->iFreeRef(); }

    void SetSize(unsigned n, unsigned growth = 0)
    {
        const unsigned count = Size();
        if (n > count)
            this->iGrow(n - count, count, growth);
        else
            this->iShrink(count - n, n);
    }

    // Only an existing element is replaced; an index at or beyond the end changes nothing.
    void SetAt(unsigned index, const T& value)
    {
        if (index < Size())
            this->iGetAt(index) = value;
    }

    void SetAtGrow(unsigned index, const T& value)
    {
        const unsigned count = Size();
        if (index < count) {
            this->iGetAt(index) = value;
            return;
        }
        const unsigned n = Base::iCheckedCount(uint64_t{index} + 1 - count);
        this->iGrowWith(n, count, 0, [&](void* place, unsigned k) {
            if (k + 1 == n)
                new (place) T(value);
            else
                new (place) T();
        });
    }

    T GetAt(unsigned index) const { return index < Size() ? *this->iAt(index) : T(); }

    // Grows the array to index + 1 when needed; the all-ones index is refused.
    T& operator[](unsigned index)
    {
        if (index == kNoIndex)
            throw std::invalid_argument("array index");
        const unsigned count = Size();
        if (index >= count)
            this->iGrow(index + 1 - count, count);
        return this->iGetAt(index);
    }

    T& Last()
    {
        if (Size() == 0)
            this->iGrow(1, 0);
        return this->iGetAt(Size() - 1);
    }
    // An empty array gives a default element.
    const T& Last() const
    {
        if (Size() == 0)
            return DefaultElement();
        return *this->iAt(Size() - 1);
    }

    T& New()
    {
        const unsigned index = Size();
        this->iGrow(1, index);
        return *this->iAt(index);
    }

    // The elements as one block in array order, null when empty.
    T* GetData()
    {
        if (Size() == 0)
            return nullptr;
        this->iSingleCheck();
        this->iCompact(0);
        return this->iAt(0);
    }

    void GiveSizeHint(unsigned n)
    {
        if (n > Size())
            this->iCompact(n - Size());
    }
    void Optimize() { this->iCompact(0); }

    int GetUpperBound() const { return static_cast<int>(Size()) - 1; }
    bool IsEmpty() const { return Size() == 0; }

    bool MoveUp(unsigned i)
    {
        if (i == 0 || i >= Size())
            return false;
        this->iSwapPositions(i, i - 1);
        return true;
    }
    bool MoveDown(unsigned i)
    {
        if (uint64_t{i} + 1 >= Size())
            return false;
        this->iSwapPositions(i, i + 1);
        return true;
    }
    bool MoveToTop(unsigned i) { return MoveToPosition(i, 0); }
    bool MoveToEnd(unsigned i) { return MoveToPosition(i, Size() - 1); }
    bool MoveToPosition(unsigned i, unsigned to)
    {
        const unsigned count = Size();
        if (i >= count)
            return false;
        to = std::min(to, count - 1);
        if (to != i)
            this->iMoveTo(i, to);
        return true;
    }
    bool SwapPositions(unsigned i, unsigned j)
    {
        if (i >= Size() || j >= Size())
            return false;
        if (i != j)
            this->iSwapPositions(i, j);
        return true;
    }

    PTableau<T> Sub(unsigned start, unsigned n) const;

    friend bool operator==(const TableauEx& a, const TableauEx& b)
    {
        const unsigned count = a.Size();
        if (count != b.Size())
            return false;
        if (a.m_storage == b.m_storage)
            return true;
        for (unsigned i = 0; i < count; ++i)
            if (!(*a.iAt(i) == *b.iAt(i)))
                return false;
        return true;
    }
    friend bool operator!=(const TableauEx& a, const TableauEx& b) { return !(a == b); }

    // The same elements in any order, each matched by a distinct element of other.
    bool SameElementsThan(const TableauEx& other) const
    {
        const unsigned count = Size();
        if (count != other.Size())
            return false;
        std::vector<bool> taken(count, false);
        for (unsigned i = 0; i < count; ++i) {
            unsigned j = 0;
            while (j < count && (taken[j] || !(*this->iAt(i) == *other.iAt(j))))
                ++j;
            if (j == count)
                return false;
            taken[j] = true;
        }
        return true;
    }

    TableauEx& operator+=(const TableauEx& other)
    {
        Append(other);
        return *this;
    }
    TableauEx& operator+=(const T& value)
    {
        Add(value);
        return *this;
    }

private:
    unsigned AddGrowing(const T& value)
    {
        const unsigned index = Size();
        this->iGrow(1, index, &value, 1);
        return index;
    }

    static const T& DefaultElement()
    {
        static const T element{};
        return element;
    }
};

template <class T>
class PTableau : public TableauEx<MiniConAArray<T>> {};

// Stores one value into an element slot; a null slot is left alone.
template <class T>
void CopyElement(T* slot, const T& value)
{
    if (slot)
        *slot = value;
}

template <class T>
PTableau<T> TableauEx<MiniConAArray<T>>::Sub(unsigned start, unsigned n) const
{
    PTableau<T> part;
    const unsigned count = Size();
    if (start >= count)
        return part;
    n = std::min(n, count - start);
    part.GiveSizeHint(n);
    for (unsigned i = 0; i < n; ++i)
        part.Add(*this->iAt(start + i));
    return part;
}
