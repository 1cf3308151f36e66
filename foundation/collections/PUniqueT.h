#pragma once
// Sorted sets of unique values over the arrays, searched like the sorted maps from the
// index the previous search returned: `PUniqueT` for plain values (signed order) and texts
// (byte order, with case), `PTableauClefs` for keys under a comparer of their own.
// Reference counts are not interlocked: a set and its copies stay on one thread or under
// their owner's lock.
#include <cstdint>

#include "foundation/containers/KeyOrder.h"
#include "foundation/containers/PTableau.h"
#include "foundation/containers/SortedFind.h"
#include "foundation/strings/Chaine.h"

template <class T>
class PUniqueT : public PTableau<T> {
public:
    // An index or -1, by the modes of EFindMode; kFindOrAdd inserts the value in order.
    int Find(const T& value, int mode = kFindExact)
    {
        return SortedFind(
            this->Size(), m_cursor, mode, [&](unsigned i) { return keyorder::Signed(value, *this->iAt(i)); },
            [&](unsigned at) { this->InsertAt(at, value); });
    }

protected:
    int32_t m_cursor = -1;
};

// The comparer of case-insensitive text keys.
struct StandardNCComp {
    static int Compare(const Chaine& a, const Chaine& b) { return a.CompareNoCase(b); }
};

// What a PTableauClefs holds, how it orders its keys, and how keys are passed.
template <class T, class Comparer, class Arg>
struct PTableauClefsRootS {
    using Type = T;
    using Compare = Comparer;
    using ArgType = Arg;
};

template <class Root>
class PTableauClefs : public PTableau<typename Root::Type> {
public:
    using ArgType = typename Root::ArgType;

    int Find(ArgType key, int mode = kFindExact)
    {
        return SortedFind(
            this->Size(), m_cursor, mode, [&](unsigned i) { return Root::Compare::Compare(key, *this->iAt(i)); },
            [&](unsigned at) { this->InsertAt(at, key); });
    }

    // The stored key takes the given spelling; returns the count before the call.
    unsigned Add(ArgType key)
    {
        const unsigned before = this->Size();
        const int i = Find(key, kFindOrAdd);
        (*this)[static_cast<unsigned>(i)] = key;
        return before;
    }

protected:
    int32_t m_cursor = -1;
};

// Sorted unique texts compared without case.
using PTableauClefsNC = PTableauClefs<PTableauClefsRootS<Chaine, StandardNCComp, const Chaine&>>;
