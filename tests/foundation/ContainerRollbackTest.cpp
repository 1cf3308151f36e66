// What the arrays and maps promise when an element's copy throws: every case is run with the
// failure on the first copy, then the second, and so on until the operation gets through.
// A failed operation leaves the container as it was (strong guarantee) unless the case says
// only that it stays valid (basic guarantee); a copy sharing the storage never changes; no
// element is leaked or destroyed twice, and AddressSanitizer sees no lost storage.
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/collections/EAssociative.h"
#include "foundation/containers/PTableau.h"
#include "tests/support/ChainePrinter.h"

namespace {

struct CopyFailure : std::exception {};

// Default constructions, copies and assignments count as calls; the chosen call throws
// (once: the counter disarms itself). Live objects are counted.
struct Fragile {
    static inline int live = 0;
    static inline int callsLeft = -1; // -1: no call throws

    static void Call()
    {
        if (callsLeft == 0) {
            callsLeft = -1;
            throw CopyFailure();
        }
        if (callsLeft > 0)
            --callsLeft;
    }

    Fragile()
    {
        Call();
        ++live;
    }
    Fragile(int v) : value(v) { ++live; } // building fixtures never throws
    Fragile(const Fragile& other) : value(other.value)
    {
        Call();
        ++live;
    }
    Fragile& operator=(const Fragile& other)
    {
        Call();
        value = other.value;
        return *this;
    }
    ~Fragile() { --live; }

    int value = 0;
};

std::string Text(const PTableau<Fragile>& a)
{
    std::string out;
    for (unsigned i = 0; i < a.Size(); ++i)
        out += (i ? "," : "") + std::to_string(a.GetAt(i).value);
    return out;
}

template <class Map>
std::string Text(const Map& m)
{
    std::string out;
    for (unsigned i = 0; i < m.Size(); ++i) {
        out += i ? "," : "";
        if constexpr (std::is_same_v<typename Map::KeyType, Chaine>)
            out += m.KeyAt(i).GetString();
        else
            out += std::to_string(m.KeyAt(i));
        out += ":" + std::to_string(m.ValueAt(i).value);
    }
    return out;
}

// Elements held by the container and a copy of it, counted once when they share storage.
template <class C>
int Held(const C& c, const std::optional<C>& copy)
{
    if (!copy)
        return static_cast<int>(c.Size());
    if (c.Storage() == copy->Storage())
        return static_cast<int>(c.Size());
    return static_cast<int>(c.Size() + copy->Size());
}

// One more element at the end (a pair for a map).
template <class C>
void AddOne(C& c)
{
    if constexpr (std::is_same_v<typename C::ElementType, Fragile>)
        c.Add(Fragile(77));
    else
        c.Add(typename C::ElementType(typename C::KeyType(), Fragile(77)));
}

template <class C>
struct Case {
    const char* intent;
    std::function<C()> make;
    bool shared;  // a copy shares the storage when the operation starts
    bool strong;  // a failed operation leaves the container as it was
    std::function<void(C&)> operation;
    const char* after; // the container once the operation got through
};

template <class C>
void RunCases(const std::vector<Case<C>>& cases)
{
    for (const Case<C>& c : cases) {
        SCOPED_TRACE(c.intent);
        const std::string before = Text(c.make());
        ASSERT_EQ(Fragile::live, 0);
        int failures = 0;
        for (int call = 0;; ++call) {
            ASSERT_LT(call, 200) << "the operation never got through";
            bool threw = false;
            {
                C container = c.make();
                std::optional<C> copy;
                if (c.shared)
                    copy.emplace(container);
                Fragile::callsLeft = call;
                try {
                    c.operation(container);
                } catch (const CopyFailure&) {
                    threw = true;
                }
                Fragile::callsLeft = -1;
                SCOPED_TRACE("failing call " + std::to_string(call));
                if (copy) {
                    EXPECT_EQ(Text(*copy), before) << "the sharing copy changed";
                }
                EXPECT_EQ(Fragile::live, Held(container, copy)) << "elements leaked or destroyed twice";
                if (threw) {
                    ++failures;
                    if (c.strong) {
                        EXPECT_EQ(Text(container), before) << "not rolled back";
                    }
                    // Valid in any case: it takes one more element and gives it back.
                    const unsigned size = container.Size();
                    AddOne(container);
                    EXPECT_EQ(container.Size(), size + 1);
                } else {
                    EXPECT_EQ(Text(container), c.after);
                }
            }
            EXPECT_EQ(Fragile::live, 0) << "elements leaked or destroyed twice";
            if (!threw)
                break;
        }
        EXPECT_GT(failures, 0) << "the operation copies nothing: the case tests nothing";
    }
}

PTableau<Fragile> Array(std::initializer_list<int> values, unsigned room = 0)
{
    PTableau<Fragile> a;
    if (room)
        a.GiveSizeHint(room);
    for (const int v : values)
        a.Add(Fragile(v));
    return a;
}

using ArrayCase = Case<PTableau<Fragile>>;

TEST(ContainerRollback, ArraysWhenAnElementCopyThrows)
{
    const auto oneTwoThree = [] { return Array({1, 2, 3}); };
    const auto roomy = [] { return Array({1, 2, 3}, 8); };
    const auto scattered = [] {
        PTableau<Fragile> a = Array({1, 2, 3, 4});
        a.MoveToTop(3);
        a.RemoveAt(2);
        return a;
    };
    const std::vector<ArrayCase> cases = {
        {"append into a spare slot", roomy, false, true, [](auto& a) { a.Add(Fragile(4)); }, "1,2,3,4"},
        {"append that grows the storage", [] { return Array({1, 2, 3, 4}, 4); }, false, true,
         [](auto& a) { a.Add(Fragile(5)); }, "1,2,3,4,5"},
        {"append to a shared array copies every element first", oneTwoThree, true, true,
         [](auto& a) { a.Add(Fragile(4)); }, "1,2,3,4"},
        {"three copies inserted in the middle", oneTwoThree, false, true,
         [](auto& a) { a.InsertAt(1, Fragile(9), 3); }, "1,9,9,9,2,3"},
        {"an insertion beyond the end fills the gap with copies", oneTwoThree, false, true,
         [](auto& a) { a.InsertAt(5, Fragile(9)); }, "1,2,3,9,9,9"},
        {"an insertion into a shared array", roomy, true, true, [](auto& a) { a.InsertAt(0, Fragile(9)); },
         "9,1,2,3"},
        {"another array appended", oneTwoThree, false, true, [](auto& a) { a.Append(Array({7, 8})); },
         "1,2,3,7,8"},
        {"the array appended to itself", oneTwoThree, false, true, [](auto& a) { a.Append(a); },
         "1,2,3,1,2,3"},
        {"a shared array appended to itself", oneTwoThree, true, true, [](auto& a) { a.Append(a); },
         "1,2,3,1,2,3"},
        {"SetAtGrow beyond the end: defaults, then the value", oneTwoThree, false, true,
         [](auto& a) { a.SetAtGrow(5, Fragile(9)); }, "1,2,3,0,0,9"},
        {"SetAtGrow inside a shared array: copy-on-write, then the assignment", oneTwoThree, true, true,
         [](auto& a) { a.SetAtGrow(1, Fragile(9)); }, "1,9,3"},
        {"SetAt of a shared array", oneTwoThree, true, true, [](auto& a) { a.SetAt(2, Fragile(9)); }, "1,2,9"},
        {"SetSize grows with defaults", oneTwoThree, false, true, [](auto& a) { a.SetSize(5); }, "1,2,3,0,0"},
        {"New appends a default", roomy, true, true, [](auto& a) { a.New(); }, "1,2,3,0"},
        {"writing through [] to a shared array", oneTwoThree, true, true, [](auto& a) { a[0] = Fragile(5); },
         "5,2,3"},
        // [] past the end grows first; an assignment that then throws keeps the growth.
        {"writing through [] past the end", oneTwoThree, false, false, [](auto& a) { a[4] = Fragile(5); },
         "1,2,3,0,5"},
        {"GetData rebuilds a scattered array as one block", scattered, false, true,
         [](auto& a) { a.GetData(); }, "4,1,3"},
        {"GetData of a shared array", oneTwoThree, true, true, [](auto& a) { a.GetData(); }, "1,2,3"},
        {"a size hint beyond the spare room", oneTwoThree, false, true, [](auto& a) { a.GiveSizeHint(40); },
         "1,2,3"},
        {"Optimize of a scattered array", scattered, true, true, [](auto& a) { a.Optimize(); }, "4,1,3"},
        {"Sub copies a part and leaves the array", oneTwoThree, false, true,
         [](auto& a) {
             const PTableau<Fragile> part = a.Sub(1, 2);
             EXPECT_EQ(Text(part), "2,3");
         },
         "1,2,3"},
    };
    RunCases(cases);
}

using SortedMap = FSortedMap<unsigned long, Fragile>;

SortedMap TenTwentyThirty()
{
    SortedMap m;
    for (const unsigned long k : {10ul, 20ul, 30ul})
        m.Add(EPair<unsigned long, Fragile>(k, Fragile(static_cast<int>(k / 10))));
    return m;
}

TEST(ContainerRollback, SortedMapsWhenAValueCopyThrows)
{
    const std::vector<Case<SortedMap>> cases = {
        {"find-or-add inserts a new key in its place", TenTwentyThirty, false, true,
         [](auto& m) { EXPECT_EQ(m.Find(15, kFindOrAdd), 1); }, "10:1,15:0,20:2,30:3"},
        {"find-or-add after the last key of a shared map", TenTwentyThirty, true, true,
         [](auto& m) { EXPECT_EQ(m.Find(40, kFindOrAdd), 3); }, "10:1,20:2,30:3,40:0"},
        {"a key changed in a shared map moves its pair", TenTwentyThirty, true, true,
         [](auto& m) { EXPECT_TRUE(m.ChangeKey(10, 40)); }, "20:2,30:3,40:1"},
        {"a value written through [] of a shared map", TenTwentyThirty, true, true,
         [](auto& m) { m[1].value = Fragile(9); }, "10:1,20:9,30:3"},
    };
    RunCases(cases);
}

TEST(ContainerRollback, UnsortedAndTextMapsWhenAValueCopyThrows)
{
    using Unsorted = FAssociative<unsigned long, Fragile>;
    const auto unsorted = [] {
        Unsorted m;
        m.Add(EPair<unsigned long, Fragile>(30, Fragile(3)));
        m.Add(EPair<unsigned long, Fragile>(10, Fragile(1)));
        return m;
    };
    RunCases(std::vector<Case<Unsorted>>{
        {"find-or-add appends a new key", unsorted, false, true,
         [](auto& m) { EXPECT_EQ(m.Find(20, kFindOrAdd), 2); }, "30:3,10:1,20:0"},
        {"find-or-add in a shared map", unsorted, true, true, [](auto& m) { EXPECT_EQ(m.Find(20, kFindOrAdd), 2); },
         "30:3,10:1,20:0"},
    });

    using Dictionary = FDictionnaryNoCase<Fragile>;
    const auto dictionary = [] {
        Dictionary d;
        d.Add(EPair<Chaine, Fragile>("Alpha", Fragile(1)));
        d.Add(EPair<Chaine, Fragile>("Gamma", Fragile(3)));
        return d;
    };
    RunCases(std::vector<Case<Dictionary>>{
        {"a text key added in its place, case ignored", dictionary, true, true,
         [](auto& d) { EXPECT_EQ(d.Find("beta", kFindOrAdd), 1); }, "Alpha:1,beta:0,Gamma:3"},
        {"a text key removed from a shared dictionary", dictionary, true, true,
         [](auto& d) { EXPECT_TRUE(d.RemoveKey("ALPHA")); }, "Gamma:3"},
    });
}

} // namespace
