#pragma once
// Maps as arrays of key-value pairs: `EAssociative` and `FAssociative` search linearly and
// keep insertion order; `ESortedMap`, `FSortedMap` and the dictionaries keep their keys
// sorted and bisect. Every search starts from the index the previous one returned.
// Copies share the pairs with copy-on-write, as arrays do. Reference counts are not
// interlocked: a map and its copies stay on one thread or under their owner's lock.
#include <cstdint>

#include "foundation/containers/KeyOrder.h"
#include "foundation/containers/PTableau.h"
#include "foundation/containers/SortedFind.h"
#include "foundation/strings/Chaine.h"

template <class K, class V>
struct EPair {
    using KeyType = K;
    using ValueType = V;

    EPair() = default;
    explicit EPair(const K& k) : key(k), value() {}
    EPair(const K& k, const V& v) : key(k), value(v) {}

    friend bool operator==(const EPair& a, const EPair& b) { return a.key == b.key && a.value == b.value; }

    K key{};
    V value{};
};

// Unsorted: keys are only tested for equality, new keys are appended.
template <class P>
class EAssociative : public PTableau<P> {
public:
    using KeyType = typename P::KeyType;
    using ValueType = typename P::ValueType;

    EAssociative() = default;
    EAssociative(const EAssociative&) = default;
    EAssociative(EAssociative&&) noexcept = default;
    EAssociative& operator=(const EAssociative&) = default;
    EAssociative& operator=(EAssociative&&) noexcept = default;
    virtual ~EAssociative() = default;

    // False when oldKey is absent or newKey already present.
    virtual bool ChangeKey(const KeyType& oldKey, const KeyType& newKey)
    {
        const int i = Find(oldKey, kFindExact);
        if (i < 0 || Find(newKey, kFindExact) >= 0)
            return false;
        (*this)[static_cast<unsigned>(i)].key = newKey;
        m_cursor = i;
        return true;
    }

    // 0 for equal keys.
    virtual int CompareKeys(const KeyType& a, const KeyType& b) const { return a == b ? 0 : 1; }

    // An index or -1, by the modes of EFindMode.
    virtual int Find(const KeyType& key, int mode = kFindExact)
    {
        const unsigned count = this->Size();
        if (m_cursor >= 0 && static_cast<unsigned>(m_cursor) < count &&
            CompareKeys(KeyAt(static_cast<unsigned>(m_cursor)), key) == 0)
            return m_cursor;
        for (unsigned i = 0; i < count; ++i)
            if (CompareKeys(KeyAt(i), key) == 0)
                return m_cursor = static_cast<int32_t>(i);
        switch (mode) {
        case kFindOrAdd:
            this->Add(P(key));
            return m_cursor = static_cast<int32_t>(count);
        case kFindInsertPlace: return m_cursor = static_cast<int32_t>(count) - 1;
        default: return m_cursor = -1;
        }
    }

    bool RemoveKey(const KeyType& key)
    {
        const int i = Find(key, kFindExact);
        if (i < 0)
            return false;
        RemoveAt(static_cast<unsigned>(i));
        return true;
    }

    // Removals forget the cursor.
    void RemoveAt(unsigned index, unsigned n = 1)
    {
        PTableau<P>::RemoveAt(index, n);
        m_cursor = -1;
    }
    void RemoveLast(unsigned n = 1)
    {
        PTableau<P>::RemoveLast(n);
        m_cursor = -1;
    }
    void Free()
    {
        PTableau<P>::Free();
        m_cursor = -1;
    }
    void SetSize(unsigned n, unsigned growth = 0)
    {
        PTableau<P>::SetSize(n, growth);
        m_cursor = -1;
    }

    const KeyType& KeyAt(unsigned i) const { return this->iAt(i)->key; }
    const ValueType& ValueAt(unsigned i) const { return this->iAt(i)->value; }

protected:
    int32_t m_cursor = -1;
};

// Sorted by CompareKeys; Find bisects.
template <class P>
class ESortedMap : public EAssociative<P> {
public:
    using typename EAssociative<P>::KeyType;

    // The pair keeps its value and moves to the new key's place.
    bool ChangeKey(const KeyType& oldKey, const KeyType& newKey) override
    {
        const int i = Find(oldKey, kFindExact);
        if (i < 0 || Find(newKey, kFindExact) >= 0)
            return false;
        const int place = Find(newKey, kFindInsertPlace);
        (*this)[static_cast<unsigned>(i)].key = newKey;
        const int to = place > i ? place - 1 : place;
        this->MoveToPosition(static_cast<unsigned>(i), static_cast<unsigned>(to));
        this->m_cursor = to;
        return true;
    }

    int CompareKeys(const KeyType& a, const KeyType& b) const override { return keyorder::Unsigned(a, b); }

    int Find(const KeyType& key, int mode = kFindExact) override
    {
        return SortedFind(
            this->Size(), this->m_cursor, mode, [&](unsigned i) { return CompareKeys(key, this->KeyAt(i)); },
            [&](unsigned at) { this->InsertAt(at, P(key)); });
    }
    // The key's index or -1, leaving the cursor alone: readers on several threads may share
    // the map.
    int FindShared(const KeyType& key) const
    {
        int32_t cursor = -1;
        return SortedFind(
            this->Size(), cursor, kFindExact, [&](unsigned i) { return CompareKeys(key, this->KeyAt(i)); },
            [](unsigned) {});
    }
};

template <class K, class V>
class FSortedMap : public ESortedMap<EPair<K, V>> {};

// Keys are texts compared byte by byte, with case.
template <class T>
class FDictionnary : public FSortedMap<Chaine, T> {
public:
    int CompareKeys(const Chaine& a, const Chaine& b) const override { return a.Compare(b); }
};

// Keys are texts compared without case.
template <class T>
class FDictionnaryNoCase : public FDictionnary<T> {
public:
    int CompareKeys(const Chaine& a, const Chaine& b) const override { return a.CompareNoCase(b); }
};

template <class K, class V>
class FAssociative : public EAssociative<EPair<K, V>> {};

template <class T>
class FNamedArray : public FAssociative<Chaine, T> {};

// Names compared without case; the order stays the order of insertion.
template <class T>
class FNamedArrayNoCase : public FNamedArray<T> {
public:
    int CompareKeys(const Chaine& a, const Chaine& b) const override { return a.CompareNoCase(b); }
};
