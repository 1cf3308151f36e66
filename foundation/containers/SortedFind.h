#pragma once
// The search shared by the sorted maps and sets: bisection that starts from the index the
// previous search returned, so that repeating a look-up or walking in key order is cheap.
#include <cstdint>

// The search modes of every map and set.
enum EFindMode : int {
    kFindExact = 0,       // the key's index, or -1
    kFindNextGreater = 1, // the key, else the smallest greater key (sorted only)
    kFindNextSmaller = 2, // the key, else the greatest smaller key (sorted only)
    kFindOrAdd = 3,       // the key, else a new entry for it
    kFindInsertPlace = 4, // the key, else where it would be inserted
};

// compare(i) is the sign of the sought key against element i; insert(i) puts a new entry
// for the key at i. The cursor takes the returned index (or -1); a cursor that no longer
// names an element is ignored.
template <class Compare, class Insert>
int SortedFind(unsigned count, int32_t& cursor, int mode, Compare compare, Insert insert)
{
    auto answer = [&](int64_t index) {
        cursor = static_cast<int32_t>(index);
        return static_cast<int>(index);
    };
    auto add = [&](unsigned at) {
        insert(at);
        return answer(at);
    };
    if (count == 0)
        return mode == kFindOrAdd ? add(0) : answer(-1);

    const unsigned last = count - 1;
    auto aboveAll = [&] {
        switch (mode) {
        case kFindOrAdd: return add(count);
        case kFindNextSmaller: return answer(last);
        case kFindInsertPlace: return answer(count);
        default: return answer(-1);
        }
    };
    auto belowAll = [&] {
        switch (mode) {
        case kFindOrAdd: return add(0);
        case kFindNextGreater:
        case kFindInsertPlace: return answer(0);
        default: return answer(-1);
        }
    };

    const unsigned start = cursor >= 0 && static_cast<unsigned>(cursor) < count ? static_cast<unsigned>(cursor)
                                                                               : last / 2;
    int r = compare(start);
    if (r == 0)
        return answer(start);
    unsigned lo;
    unsigned hi;
    if (r > 0) {
        if (start == last)
            return aboveAll();
        r = compare(last);
        if (r == 0)
            return answer(last);
        if (r > 0)
            return aboveAll();
        lo = start;
        hi = last;
    } else {
        if (start == 0)
            return belowAll();
        r = compare(0);
        if (r == 0)
            return answer(0);
        if (r < 0)
            return belowAll();
        lo = 0;
        hi = start;
    }
    // Element lo is below the key and element hi above it.
    while (hi - lo > 1) {
        const unsigned mid = lo + (hi - lo) / 2;
        r = compare(mid);
        if (r == 0)
            return answer(mid);
        if (r < 0)
            hi = mid;
        else
            lo = mid;
    }
    switch (mode) {
    case kFindNextGreater:
    case kFindInsertPlace: return answer(hi);
    case kFindNextSmaller: return answer(lo);
    case kFindOrAdd: return add(hi);
    default: return answer(-1);
    }
}
