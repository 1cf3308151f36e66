#include "foundation/containers/PTableau.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "foundation/strings/Chaine.h"
#include "tests/support/ChainePrinter.h"

namespace {

std::vector<std::string> Texts(const PTableau<Chaine>& a)
{
    std::vector<std::string> out;
    for (unsigned i = 0; i < a.Size(); ++i)
        out.emplace_back(a.GetAt(i).GetString());
    return out;
}

PTableau<Chaine> Make(std::initializer_list<const char*> items)
{
    PTableau<Chaine> a;
    for (const char* s : items)
        a.Add(s);
    return a;
}

using V = std::vector<std::string>;

// A recipient-like record: equal when its three texts are equal ignoring case.
struct Recipient {
    Chaine name, company, number;
    friend bool operator==(const Recipient& a, const Recipient& b)
    {
        return a.name.CompareNoCase(b.name) == 0 && a.company.CompareNoCase(b.company) == 0 &&
               a.number.CompareNoCase(b.number) == 0;
    }
};

// Counts live objects, so that a missed or doubled destruction shows.
struct Counted {
    static inline int live = 0;
    int value = 0;
    Counted() { ++live; }
    explicit Counted(int v) : value(v) { ++live; }
    Counted(const Counted& o) : value(o.value) { ++live; }
    Counted& operator=(const Counted&) = default;
    ~Counted() { --live; }
};

// Exposes the storage operations that only the array layers call.
template <class T>
struct Exposed : PTableau<T> {
    using PTableau<T>::iFreeExtra;
    using PTableau<T>::iGrow;
};

} // namespace

TEST(PTableau, InsertAndRemoveAtTheEdges)
{
    struct Case {
        const char* intent;
        V start;
        void (*op)(PTableau<Chaine>&);
        V expected;
    };
    const Case cases[] = {
        {"insert past the end fills the gap with copies", {"a", "b"},
         [](PTableau<Chaine>& a) { a.InsertAt(5, "v", 1); }, {"a", "b", "v", "v", "v", "v"}},
        {"insert in the middle shifts the rest", {"a", "b"},
         [](PTableau<Chaine>& a) { a.InsertAt(1, "v", 2); }, {"a", "v", "v", "b"}},
        {"insert at the end appends", {"a"}, [](PTableau<Chaine>& a) { a.InsertAt(1, "v"); }, {"a", "v"}},
        {"remove cuts the count at the end", {"a", "b", "c"},
         [](PTableau<Chaine>& a) { a.RemoveAt(1, 100); }, {"a"}},
        {"remove at the end does nothing", {"a", "b", "c"},
         [](PTableau<Chaine>& a) { a.RemoveAt(3, 1); }, {"a", "b", "c"}},
        {"remove from the front", {"a", "b", "c"}, [](PTableau<Chaine>& a) { a.RemoveAt(0, 2); }, {"c"}},
        {"remove last more than held empties", {"a", "b"}, [](PTableau<Chaine>& a) { a.RemoveLast(5); }, {}},
        {"operator[] grows an empty array", {}, [](PTableau<Chaine>& a) { a[3] = "d"; }, {"", "", "", "d"}},
        {"SetAtGrow pads with default elements", {"a"}, [](PTableau<Chaine>& a) { a.SetAtGrow(2, "c"); },
         {"a", "", "c"}},
        {"SetAt past the end changes nothing", {"a"}, [](PTableau<Chaine>& a) { a.SetAt(1, "x"); }, {"a"}},
        {"SetSize shrinks from the end", {"a", "b", "c"}, [](PTableau<Chaine>& a) { a.SetSize(1); }, {"a"}},
        {"SetSize grows with defaults", {"a"}, [](PTableau<Chaine>& a) { a.SetSize(3); }, {"a", "", ""}},
        {"Last on an empty array adds one element", {}, [](PTableau<Chaine>& a) { a.Last() = "z"; }, {"z"}},
        {"New appends a default element", {"a"}, [](PTableau<Chaine>& a) { a.New() = "n"; }, {"a", "n"}},
        {"Append of itself doubles", {"a", "b"}, [](PTableau<Chaine>& a) { a.Append(a); }, {"a", "b", "a", "b"}},
        {"Add of its own element", {"a", "b"}, [](PTableau<Chaine>& a) { a.Add(a[0]); }, {"a", "b", "a"}},
    };
    for (const Case& c : cases) {
        PTableau<Chaine> a;
        for (const std::string& s : c.start)
            a.Add(s.c_str());
        c.op(a);
        EXPECT_EQ(Texts(a), c.expected) << c.intent;
    }
}

TEST(PTableau, OperatorIndexGrowsAnEmptyArrayWithDefaults)
{
    PTableau<int> a;
    int& x = a[3];
    EXPECT_EQ(a.Size(), 4u);
    EXPECT_EQ(a.GetAt(0), 0);
    EXPECT_EQ(a.GetAt(2), 0);
    x = 7;
    EXPECT_EQ(a.GetAt(3), 7);
    EXPECT_THROW(a[0xFFFFFFFFu], std::invalid_argument);
    EXPECT_EQ(a.Size(), 4u);
}

TEST(PTableau, ReadingPastTheEndGivesDefaults)
{
    PTableau<Chaine> a = Make({"a"});
    EXPECT_TRUE(a.GetAt(5).IsEmpty());
    const PTableau<Chaine> empty;
    EXPECT_TRUE(empty.Last().IsEmpty());
    EXPECT_EQ(empty.Size(), 0u);
    EXPECT_EQ(a.GetUpperBound(), 0);
    EXPECT_EQ(empty.GetUpperBound(), -1);
}

TEST(PTableau, CopiesShareUntilOneOfThemWrites)
{
    PTableau<Chaine> a = Make({"a", "b", "c"});
    PTableau<Chaine> b = a;
    EXPECT_EQ(a.Storage(), b.Storage());
    b[1] = "x";
    EXPECT_NE(a.Storage(), b.Storage());
    EXPECT_EQ(Texts(a), (V{"a", "b", "c"}));
    EXPECT_EQ(Texts(b), (V{"a", "x", "c"}));

    PTableau<Chaine> c = a;
    c.RemoveAt(0);
    c.MoveToEnd(0);
    EXPECT_EQ(Texts(a), (V{"a", "b", "c"}));
    EXPECT_EQ(Texts(c), (V{"c", "b"}));

    PTableau<Chaine> d;
    d = a;
    d.Free();
    EXPECT_EQ(Texts(a), (V{"a", "b", "c"}));
}

TEST(PTableau, FreeLeavesNoStorage)
{
    PTableau<Chaine> a = Make({"a", "b"});
    a.Free();
    EXPECT_EQ(a.Storage(), nullptr);
    EXPECT_EQ(a.Size(), 0u);
    a = Make({"a"});
    a.RemoveAt(0);
    EXPECT_EQ(a.Storage(), nullptr);
}

TEST(PTableau, ElementsKeepTheirAddressesAcrossInsertionsAndRemovals)
{
    PTableau<int> a;
    for (int i = 0; i < 40; ++i)
        a.Add(i);
    const int* seventh = &a[7];
    const int* last = &a[39];
    a.InsertAt(3, -1, 50);
    a.RemoveAt(0, 2);
    a.InsertAt(0, -2, 3);
    EXPECT_EQ(&a[7 - 2 + 3 + 50], seventh);
    EXPECT_EQ(&a[a.Size() - 1], last);
    EXPECT_EQ(*seventh, 7);
}

TEST(PTableau, GetDataGivesOneBlockInArrayOrder)
{
    PTableau<int> a;
    for (int i = 0; i < 10; ++i)
        a.Add(i * 10);
    a.InsertAt(5, 55);
    a.InsertAt(0, -5);
    a.RemoveAt(3);
    a.SwapPositions(0, 1);
    ASSERT_FALSE(a.Storage()->IsContiguous());
    std::vector<int> expected;
    for (unsigned i = 0; i < a.Size(); ++i)
        expected.push_back(a.GetAt(i));
    const int* data = a.GetData();
    EXPECT_TRUE(a.Storage()->IsContiguous());
    EXPECT_EQ(std::vector<int>(data, data + a.Size()), expected);

    PTableau<int> empty;
    EXPECT_EQ(empty.GetData(), nullptr);
}

TEST(PTableau, GetDataOfASharedArrayCopiesFirst)
{
    PTableau<int> a;
    a.Add(1);
    PTableau<int> b = a;
    b.GetData()[0] = 2;
    EXPECT_EQ(a.GetAt(0), 1);
    EXPECT_EQ(b.GetAt(0), 2);
}

TEST(PTableau, GrowthRuleAtItsThresholds)
{
    struct Case {
        const char* intent;
        unsigned size; // built by SetSize: a storage of exactly this many slots
        unsigned inserted;
        unsigned slots;
    };
    const Case cases[] = {
        {"below 32 elements the array grows by 4", 31, 1, 35},
        {"at 32 by an eighth (also 4)", 32, 1, 36},
        {"at 40 by an eighth", 40, 1, 45},
        {"at 8192 by an eighth (1024)", 8192, 1, 9216},
        {"above 8192 by 1024 rather than an eighth", 8200, 1, 9224},
        {"far above 8192 still by 1024", 16384, 1, 17408},
        {"a shortfall larger than the growth is added whole", 31, 10, 41},
        {"a shortfall larger than an eighth is added whole", 800, 150, 950},
    };
    for (const Case& c : cases) {
        PTableau<int> a;
        a.SetSize(c.size);
        ASSERT_EQ(a.Storage()->SlotCount(), c.size) << c.intent;
        a.InsertAt(c.size / 2, 1, c.inserted);
        EXPECT_EQ(a.Size(), c.size + c.inserted) << c.intent;
        EXPECT_EQ(a.Storage()->SlotCount(), c.slots) << c.intent;
    }
}

TEST(PTableau, SpareSlotsAreUsedBeforeGrowing)
{
    PTableau<int> a;
    a.Add(1);
    EXPECT_EQ(a.Storage()->SlotCount(), 1u);
    a.Add(2); // 1 < 32: four more slots
    EXPECT_EQ(a.Storage()->SlotCount(), 5u);
    a.Add(3);
    a.Add(4);
    a.Add(5);
    EXPECT_EQ(a.Storage()->SlotCount(), 5u);
    a.RemoveAt(0, 2); // removed slots become spare ones
    a.InsertAt(1, 9, 2);
    EXPECT_EQ(a.Storage()->SlotCount(), 5u);
    EXPECT_EQ(a.GetAt(1), 9);
    a.SetSize(6, 10); // a growth amount given adds slots even with enough spare ones
    EXPECT_EQ(a.Storage()->SlotCount(), 15u);
}

// Appending goes into the next spare slot whatever changed the spare slots before, and
// leaves every other element (and any array still sharing the storage) as it was.
TEST(PTableau, AppendingTakesTheNextSpareSlotAfterAnyChange)
{
    struct Case {
        const char* intent;
        void (*op)(PTableau<int>& a, PTableau<int>& sharer);
    };
    const Case cases[] = {
        {"a tail removed within the newest block", [](PTableau<int>& a, PTableau<int>&) { a.RemoveLast(3); }},
        {"a tail removed across blocks", [](PTableau<int>& a, PTableau<int>&) { a.RemoveLast(15); }},
        {"a tail removed whose slots were exchanged",
         [](PTableau<int>& a, PTableau<int>&) {
             a.SwapPositions(a.Size() - 1, a.Size() - 2);
             a.RemoveLast(2);
         }},
        {"a tail removed that was moved to the end, away from the spare slots",
         [](PTableau<int>& a, PTableau<int>&) {
             a.MoveToEnd(1);
             a.MoveToEnd(1);
             a.RemoveLast(2);
         }},
        {"a removal in the middle", [](PTableau<int>& a, PTableau<int>&) { a.RemoveAt(5, 3); }},
        {"an insertion in the middle into spare slots", [](PTableau<int>& a, PTableau<int>&) { a.InsertAt(3, -1); }},
        {"an insertion in the middle that adds a block",
         [](PTableau<int>& a, PTableau<int>&) { a.InsertAt(3, -1, 20); }},
        {"an explicit growth that leaves old spare slots",
         [](PTableau<int>& a, PTableau<int>&) { a.SetSize(a.Size() + 1, 10); }},
        {"moves and swaps among the elements",
         [](PTableau<int>& a, PTableau<int>&) {
             a.MoveToTop(5);
             a.SwapPositions(1, 2);
         }},
        {"a copy that shared the storage and is gone", [](PTableau<int>& a, PTableau<int>&) { PTableau<int> b = a; }},
        {"a copy that still shares the storage", [](PTableau<int>& a, PTableau<int>& sharer) { sharer = a; }},
        {"every element removed", [](PTableau<int>& a, PTableau<int>&) { a.RemoveLast(a.Size()); }},
        {"a compacted storage",
         [](PTableau<int>& a, PTableau<int>&) {
             a.InsertAt(2, -1);
             a.Optimize();
         }},
        {"room reserved", [](PTableau<int>& a, PTableau<int>&) { a.GiveSizeHint(100); }},
    };
    for (const Case& c : cases) {
        PTableau<int> a;
        for (int i = 0; i < 40; ++i)
            a.Add(i);
        PTableau<int> sharer;
        c.op(a, sharer);
        std::vector<int> model;
        for (unsigned i = 0; i < a.Size(); ++i)
            model.push_back(a.GetAt(i));
        const std::vector<int> shared = model;
        for (int k = 0; k < 30; ++k) {
            const int value = 1000 + k;
            const ArrayStorage* before = a.Storage();
            const void* spare = before && !before->IsShared() && before->Count() < before->SlotCount()
                                    ? before->Slot(before->Count())
                                    : nullptr;
            ASSERT_EQ(a.Add(value), model.size()) << c.intent;
            model.push_back(value);
            const ArrayStorage* s = a.Storage();
            if (spare) {
                ASSERT_EQ(s->Slot(s->Count() - 1), spare) << c.intent << ", append " << k;
            }
            std::set<const void*> places;
            for (unsigned i = 0; i < s->SlotCount(); ++i)
                places.insert(s->Slot(i));
            ASSERT_EQ(places.size(), s->SlotCount()) << c.intent << ": two slots share an element";
        }
        std::vector<int> got;
        for (unsigned i = 0; i < a.Size(); ++i)
            got.push_back(a.GetAt(i));
        EXPECT_EQ(got, model) << c.intent;
        if (sharer.Size()) {
            std::vector<int> kept;
            for (unsigned i = 0; i < sharer.Size(); ++i)
                kept.push_back(sharer.GetAt(i));
            EXPECT_EQ(kept, shared) << c.intent;
        }
    }
}

TEST(PTableau, SizeHintReservesAndFreeExtraGivesBack)
{
    Exposed<int> a;
    a.GiveSizeHint(100);
    for (int i = 0; i < 100; ++i)
        a.Add(i);
    EXPECT_EQ(a.Storage()->SlotCount(), 100u);
    EXPECT_TRUE(a.Storage()->IsContiguous());

    a.RemoveLast(5); // 95% in use: kept
    a.iFreeExtra();
    EXPECT_EQ(a.Storage()->SlotCount(), 100u);
    a.RemoveLast(1); // 94%: rebuilt to the count
    a.iFreeExtra();
    EXPECT_EQ(a.Storage()->SlotCount(), 94u);
    EXPECT_EQ(a.GetAt(93), 93);
}

TEST(PTableau, GrowingFromSeveralSourcesTakesThemInTurn)
{
    Exposed<int> a;
    a.Add(1);
    a.Add(2);
    const int sources[] = {7, 8};
    a.iGrow(5, 1, sources, 2);
    std::vector<int> got;
    for (unsigned i = 0; i < a.Size(); ++i)
        got.push_back(a.GetAt(i));
    EXPECT_EQ(got, (std::vector<int>{1, 7, 8, 7, 8, 7, 2}));
}

TEST(PTableau, MovesAndSwaps)
{
    struct Case {
        const char* intent;
        bool (*op)(PTableau<Chaine>&);
        bool result;
        V expected;
    };
    const Case cases[] = {
        {"move up exchanges with the previous", [](PTableau<Chaine>& a) { return a.MoveUp(2); }, true,
         {"a", "c", "b", "d"}},
        {"move up of the first refuses", [](PTableau<Chaine>& a) { return a.MoveUp(0); }, false, {"a", "b", "c", "d"}},
        {"move up past the end refuses", [](PTableau<Chaine>& a) { return a.MoveUp(4); }, false, {"a", "b", "c", "d"}},
        {"move down exchanges with the next", [](PTableau<Chaine>& a) { return a.MoveDown(0); }, true,
         {"b", "a", "c", "d"}},
        {"move down of the last refuses", [](PTableau<Chaine>& a) { return a.MoveDown(3); }, false,
         {"a", "b", "c", "d"}},
        {"move to top", [](PTableau<Chaine>& a) { return a.MoveToTop(2); }, true, {"c", "a", "b", "d"}},
        {"move to end", [](PTableau<Chaine>& a) { return a.MoveToEnd(1); }, true, {"a", "c", "d", "b"}},
        {"move to a position clipped to the last", [](PTableau<Chaine>& a) { return a.MoveToPosition(0, 99); }, true,
         {"b", "c", "d", "a"}},
        {"move to its own place", [](PTableau<Chaine>& a) { return a.MoveToPosition(1, 1); }, true,
         {"a", "b", "c", "d"}},
        {"move from past the end refuses", [](PTableau<Chaine>& a) { return a.MoveToPosition(4, 0); }, false,
         {"a", "b", "c", "d"}},
        {"swap", [](PTableau<Chaine>& a) { return a.SwapPositions(0, 3); }, true, {"d", "b", "c", "a"}},
        {"swap past the end refuses", [](PTableau<Chaine>& a) { return a.SwapPositions(0, 4); }, false,
         {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        PTableau<Chaine> a = Make({"a", "b", "c", "d"});
        EXPECT_EQ(c.op(a), c.result) << c.intent;
        EXPECT_EQ(Texts(a), c.expected) << c.intent;
    }
}

TEST(PTableau, SubTakesAtMostTheRest)
{
    const PTableau<Chaine> a = Make({"a", "b", "c", "d"});
    EXPECT_EQ(Texts(a.Sub(1, 2)), (V{"b", "c"}));
    EXPECT_EQ(Texts(a.Sub(2, 10)), (V{"c", "d"}));
    EXPECT_EQ(Texts(a.Sub(4, 1)), V{});
}

TEST(PTableau, EqualityKeepsOrderSameElementsDoesNot)
{
    struct Case {
        const char* intent;
        PTableau<Chaine> a, b;
        bool equal, same;
    };
    const Case cases[] = {
        {"same order", Make({"a", "b"}), Make({"a", "b"}), true, true},
        {"repeated elements in another order", Make({"a", "b", "b"}), Make({"b", "a", "b"}), false, true},
        {"repeats must match one for one", Make({"a", "a", "b"}), Make({"a", "b", "b"}), false, false},
        {"different counts", Make({"a"}), Make({"a", "a"}), false, false},
        {"both empty", Make({}), Make({}), true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.intent;
        EXPECT_EQ(c.a != c.b, !c.equal) << c.intent;
        EXPECT_EQ(c.a.SameElementsThan(c.b), c.same) << c.intent;
        EXPECT_EQ(c.b.SameElementsThan(c.a), c.same) << c.intent;
    }
}

TEST(PTableau, RecipientsCompareWithoutCase)
{
    PTableau<Recipient> a, b;
    a.Add({"Dupont", "Acme", "021 555 01 01"});
    a.Add({"Martin", "", "022 555 02 02"});
    b.Add({"MARTIN", "", "022 555 02 02"});
    b.Add({"dupont", "ACME", "021 555 01 01"});
    EXPECT_TRUE(a.SameElementsThan(b));
    EXPECT_FALSE(a == b);
    b.MoveUp(1);
    EXPECT_TRUE(a == b);
    b[0].company = "Acme SA";
    EXPECT_FALSE(a.SameElementsThan(b));
    PTableau<Recipient> c;
    c.SetSize(1);
    EXPECT_TRUE(c.GetAt(0).name.IsSharedEmpty());
}

TEST(PTableau, EveryElementIsDestroyedOnce)
{
    {
        PTableau<Counted> a;
        for (int i = 0; i < 100; ++i)
            a.Add(Counted(i));
        PTableau<Counted> b = a;
        b.InsertAt(50, Counted(-1), 20);
        b.RemoveAt(10, 30);
        a.SetSize(10);
        b.Optimize();
        PTableau<Counted> c = b.Sub(5, 10);
        c.Append(c);
        EXPECT_EQ(Counted::live, static_cast<int>(a.Size() + b.Size() + c.Size()));
    }
    EXPECT_EQ(Counted::live, 0);
}

// Random operations on an array of texts, a copy of it and a model std::vector; run under
// the address sanitizer this also checks every slot and block access.
TEST(PTableau, RandomOperationsMatchStdVector)
{
    std::mt19937 rng(20240611);
    PTableau<Chaine> a;
    std::vector<std::string> model;
    PTableau<Chaine> snapshot;
    std::vector<std::string> snapshotModel;
    auto pick = [&](unsigned n) { return static_cast<unsigned>(rng() % (n + 1)); };
    for (int step = 0; step < 20000; ++step) {
        const unsigned count = static_cast<unsigned>(model.size());
        const std::string text = "t" + std::to_string(rng() % 1000);
        switch (rng() % 12) {
        case 0:
        case 1:
            a.Add(text.c_str());
            model.push_back(text);
            break;
        case 2: {
            const unsigned at = pick(count + 3), n = pick(4);
            a.InsertAt(at, text.c_str(), n);
            if (at > count)
                model.resize(at, text);
            model.insert(model.begin() + at, n, text);
            break;
        }
        case 3: {
            const unsigned at = pick(count + 1), n = pick(5);
            a.RemoveAt(at, n);
            if (at < count)
                model.erase(model.begin() + at, model.begin() + std::min(count, at + n));
            break;
        }
        case 4:
            if (count) {
                const unsigned at = pick(count - 1);
                a[at] = text.c_str();
                model[at] = text;
            }
            break;
        case 5: {
            const unsigned from = pick(count), to = pick(count);
            if (a.MoveToPosition(from, to)) {
                const std::string moved = model[from];
                model.erase(model.begin() + from);
                model.insert(model.begin() + std::min<unsigned>(to, count - 1), moved);
            }
            break;
        }
        case 6: {
            const unsigned i = pick(count), j = pick(count);
            if (a.SwapPositions(i, j))
                std::swap(model[i], model[j]);
            break;
        }
        case 7:
            snapshot = a;
            snapshotModel = model;
            break;
        case 8: {
            const unsigned n = pick(count + 3);
            a.SetSize(n);
            model.resize(n);
            break;
        }
        case 9:
            if (rng() % 4 == 0) {
                a.Optimize();
            } else {
                const Chaine* data = a.GetData();
                for (unsigned i = 0; i < count; ++i)
                    ASSERT_STREQ(data[i].GetString(), model[i].c_str());
            }
            break;
        case 10:
            if (count < 200) {
                const unsigned start = pick(count), n = pick(4);
                a.Append(a.Sub(start, n));
                const auto first = model.begin() + start;
                const std::vector<std::string> part(first, first + std::min(n, count - start));
                model.insert(model.end(), part.begin(), part.end());
            }
            break;
        case 11: {
            const unsigned n = pick(3);
            a.RemoveLast(n);
            model.resize(count - std::min(count, n));
            break;
        }
        }
        ASSERT_EQ(a.Size(), model.size()) << "step " << step;
        if (step % 64 == 0) {
            ASSERT_EQ(Texts(a), model) << "step " << step;
            ASSERT_EQ(Texts(snapshot), snapshotModel) << "step " << step;
        }
    }
}

TEST(PTableauCopyElement, StoresIntoASlotAndSkipsANullOne)
{
    int value = 0;
    void* slot = nullptr;
    CopyElement<void*>(&slot, &value);
    EXPECT_EQ(slot, &value);
    CopyElement<void*>(nullptr, &value); // must not crash
}
