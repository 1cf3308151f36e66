#include "foundation/collections/EAssociative.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "foundation/collections/PUniqueT.h"
#include "tests/support/ChainePrinter.h"

namespace {

FSortedMap<unsigned long, Chaine> TenTwentyThirty()
{
    FSortedMap<unsigned long, Chaine> m;
    for (unsigned long k : {10ul, 20ul, 30ul})
        m[static_cast<unsigned>(m.Find(k, kFindOrAdd))].value = Chaine(std::to_string(k).c_str());
    return m;
}

template <class Map>
std::vector<std::string> TextKeys(const Map& m)
{
    std::vector<std::string> out;
    for (unsigned i = 0; i < m.Size(); ++i)
        out.emplace_back(m.KeyAt(i).GetString());
    return out;
}

template <class Map>
std::vector<unsigned long> Keys(const Map& m)
{
    std::vector<unsigned long> out;
    for (unsigned i = 0; i < m.Size(); ++i)
        out.push_back(static_cast<unsigned long>(m.KeyAt(i)));
    return out;
}

enum class Colour { Red = 1, Green = 2, Blue = 3 };

} // namespace

// The answer must not depend on where the previous search left the cursor.
TEST(FSortedMap, FindModesOnTenTwentyThirtyFromEveryCursor)
{
    struct Case {
        unsigned long key;
        int mode;
        int expected;
    };
    const Case cases[] = {
        {20, kFindExact, 1},       {25, kFindExact, -1},       {5, kFindExact, -1},        {35, kFindExact, -1},
        {25, kFindNextGreater, 2}, {35, kFindNextGreater, -1}, {5, kFindNextGreater, 0},   {30, kFindNextGreater, 2},
        {25, kFindNextSmaller, 1}, {35, kFindNextSmaller, 2},  {5, kFindNextSmaller, -1},  {10, kFindNextSmaller, 0},
        {35, kFindInsertPlace, 3}, {5, kFindInsertPlace, 0},   {25, kFindInsertPlace, 2},  {15, kFindInsertPlace, 1},
        {20, kFindInsertPlace, 1},
    };
    const unsigned long cursorKeys[] = {0, 10, 20, 30}; // 0: no cursor
    for (const Case& c : cases) {
        for (unsigned long at : cursorKeys) {
            FSortedMap<unsigned long, Chaine> m = TenTwentyThirty();
            if (at)
                m.Find(at);
            EXPECT_EQ(m.Find(c.key, c.mode), c.expected) << "key " << c.key << " mode " << c.mode << " cursor " << at;
            EXPECT_EQ(m.Size(), 3u);
        }
    }
}

// Readers on several threads share a map through a const reference.
TEST(FSortedMap, FindSharedOnAConstMap)
{
    const FSortedMap<unsigned long, Chaine> m = TenTwentyThirty();
    const std::pair<unsigned long, int> cases[] = {{10, 0}, {20, 1}, {30, 2}, {25, -1}, {5, -1}, {35, -1}};
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(m.FindShared(key), expected) << "key " << key;
}

TEST(FSortedMap, FindOrAddInsertsAtTheSortedPlace)
{
    struct Case {
        unsigned long key;
        int index;
        std::vector<unsigned long> keys;
    };
    const Case cases[] = {
        {5, 0, {5, 10, 20, 30}},
        {15, 1, {10, 15, 20, 30}},
        {25, 2, {10, 20, 25, 30}},
        {35, 3, {10, 20, 30, 35}},
        {20, 1, {10, 20, 30}},
    };
    for (const Case& c : cases) {
        for (unsigned long at : {0ul, 10ul, 30ul}) {
            FSortedMap<unsigned long, Chaine> m = TenTwentyThirty();
            if (at)
                m.Find(at);
            EXPECT_EQ(m.Find(c.key, kFindOrAdd), c.index) << c.key;
            EXPECT_EQ(Keys(m), c.keys) << c.key;
        }
    }
    FSortedMap<unsigned long, Chaine> empty;
    EXPECT_EQ(empty.Find(7, kFindExact), -1);
    EXPECT_EQ(empty.Find(7, kFindInsertPlace), -1);
    EXPECT_EQ(empty.Find(7, kFindOrAdd), 0);
    ASSERT_EQ(empty.Size(), 1u);
    EXPECT_TRUE(empty.GetAt(0).value.IsSharedEmpty());
}

TEST(FSortedMap, ChangeKeyKeepsTheOrder)
{
    struct Case {
        const char* intent;
        unsigned long from, to;
        bool result;
        std::vector<unsigned long> keys;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"moves the pair up to its new place", 20, 40, true, {10, 30, 40}, {"10", "30", "20"}},
        {"moves the pair down to its new place", 30, 5, true, {5, 10, 20}, {"30", "10", "20"}},
        {"stays in place between its neighbours", 20, 25, true, {10, 25, 30}, {"10", "20", "30"}},
        {"refuses a key already present", 20, 30, false, {10, 20, 30}, {"10", "20", "30"}},
        {"refuses an absent old key", 25, 26, false, {10, 20, 30}, {"10", "20", "30"}},
    };
    for (const Case& c : cases) {
        FSortedMap<unsigned long, Chaine> m = TenTwentyThirty();
        EXPECT_EQ(m.ChangeKey(c.from, c.to), c.result) << c.intent;
        EXPECT_EQ(Keys(m), c.keys) << c.intent;
        std::vector<std::string> values;
        for (unsigned i = 0; i < m.Size(); ++i)
            values.emplace_back(m.GetAt(i).value.GetString());
        EXPECT_EQ(values, c.values) << c.intent;
        if (c.result) {
            const auto place = std::find(c.keys.begin(), c.keys.end(), c.to) - c.keys.begin();
            EXPECT_EQ(m.Find(c.to), place) << c.intent;
            EXPECT_EQ(m.Find(c.from), -1) << c.intent;
        }
    }
}

TEST(FSortedMap, IntegerKeysOrderUnsignedAndEnumerationsWork)
{
    FSortedMap<int, int> m;
    for (int k : {1, -1, 0, 7})
        m.Find(k, kFindOrAdd);
    std::vector<int> keys;
    for (unsigned i = 0; i < m.Size(); ++i)
        keys.push_back(m.KeyAt(i));
    EXPECT_EQ(keys, (std::vector<int>{0, 1, 7, -1}));

    FSortedMap<Colour, int> colours;
    colours[static_cast<unsigned>(colours.Find(Colour::Blue, kFindOrAdd))].value = 3;
    colours[static_cast<unsigned>(colours.Find(Colour::Red, kFindOrAdd))].value = 1;
    EXPECT_EQ(colours.Find(Colour::Red), 0);
    EXPECT_EQ(colours.GetAt(1).value, 3);
    EXPECT_EQ(colours.Find(Colour::Green, kFindNextGreater), 1);
}

TEST(FDictionnary, CaseSeparatesKeysOnlyWithoutNoCase)
{
    FDictionnary<int> withCase;
    withCase.Find("abc", kFindOrAdd);
    withCase.Find("ABC", kFindOrAdd);
    EXPECT_EQ(TextKeys(withCase), (std::vector<std::string>{"ABC", "abc"}));

    FDictionnaryNoCase<int> noCase;
    noCase.Find("abc", kFindOrAdd);
    EXPECT_EQ(noCase.Find("ABC", kFindOrAdd), 0);
    EXPECT_EQ(TextKeys(noCase), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(noCase.Find("Abc"), 0);
}

TEST(FDictionnaryNoCase, SortsByFoldedText)
{
    FDictionnaryNoCase<Chaine> d;
    for (const char* k : {"zeta", "Alpha", "beta", "ALPHA", "Gamma", "_under"})
        d.Find(k, kFindOrAdd);
    // Upper-case folding puts '_' (0x5F) after the letters.
    EXPECT_EQ(TextKeys(d), (std::vector<std::string>{"Alpha", "beta", "Gamma", "zeta", "_under"}));
    EXPECT_TRUE(d.ChangeKey("beta", "OMEGA"));
    EXPECT_EQ(TextKeys(d), (std::vector<std::string>{"Alpha", "Gamma", "OMEGA", "zeta", "_under"}));
    EXPECT_FALSE(d.ChangeKey("omega", "alpha"));
}

TEST(FAssociative, UnsortedMapsKeepInsertionOrder)
{
    FAssociative<Colour, Chaine> m;
    EXPECT_EQ(m.Find(Colour::Red, kFindInsertPlace), -1);
    EXPECT_EQ(m.Find(Colour::Blue, kFindOrAdd), 0);
    EXPECT_EQ(m.Find(Colour::Red, kFindOrAdd), 1);
    EXPECT_EQ(m.Find(Colour::Blue, kFindOrAdd), 0);
    EXPECT_EQ(m.Size(), 2u);

    struct Case {
        Colour key;
        int mode;
        int expected;
    };
    const Case cases[] = {
        {Colour::Red, kFindExact, 1},         {Colour::Green, kFindExact, -1},
        {Colour::Green, kFindNextGreater, -1}, {Colour::Green, kFindNextSmaller, -1},
        {Colour::Green, kFindInsertPlace, 1}, {Colour::Blue, kFindInsertPlace, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m.Find(c.key, c.mode), c.expected) << static_cast<int>(c.key) << " mode " << c.mode;

    EXPECT_TRUE(m.ChangeKey(Colour::Blue, Colour::Green));
    EXPECT_EQ(m.KeyAt(0), Colour::Green);
    EXPECT_FALSE(m.ChangeKey(Colour::Green, Colour::Red));
    EXPECT_FALSE(m.ChangeKey(Colour::Blue, Colour::Blue));
}

TEST(FNamedArrayNoCase, NamesMatchWithoutCaseInFileOrder)
{
    FNamedArrayNoCase<int> sections;
    sections.Find("Detail", kFindOrAdd);
    sections.Find("Total", kFindOrAdd);
    sections.Find("DETAIL", kFindOrAdd);
    EXPECT_EQ(TextKeys(sections), (std::vector<std::string>{"Detail", "Total"}));
    FNamedArray<int> withCase;
    withCase.Find("Detail", kFindOrAdd);
    EXPECT_EQ(withCase.Find("DETAIL"), -1);
}

TEST(FSortedMap, RemovalsForgetTheCursor)
{
    FSortedMap<unsigned long, Chaine> m = TenTwentyThirty();
    EXPECT_EQ(m.Find(30), 2);
    EXPECT_TRUE(m.RemoveKey(30));
    EXPECT_FALSE(m.RemoveKey(30));
    EXPECT_EQ(m.Find(20), 1);
    EXPECT_EQ(m.Find(35, kFindInsertPlace), 2); // the cursor now lies past the end
    m.RemoveLast();
    EXPECT_EQ(m.Find(10), 0);
    EXPECT_EQ(m.Find(20), -1);
    // A removal made through the array interface leaves a cursor that Find must not trust.
    FSortedMap<unsigned long, Chaine> n = TenTwentyThirty();
    EXPECT_EQ(n.Find(30), 2);
    static_cast<PTableau<EPair<unsigned long, Chaine>>&>(n).RemoveLast(2);
    EXPECT_EQ(n.Find(30), -1);
    EXPECT_EQ(n.Find(10), 0);
}

TEST(FSortedMap, CopiesShareUntilWritten)
{
    FSortedMap<unsigned long, Chaine> a = TenTwentyThirty();
    FSortedMap<unsigned long, Chaine> b = a;
    EXPECT_EQ(a.Storage(), b.Storage());
    b[static_cast<unsigned>(b.Find(20))].value = "changed";
    b.Find(15, kFindOrAdd);
    EXPECT_STREQ(a.GetAt(1).value.GetString(), "20");
    EXPECT_EQ(Keys(a), (std::vector<unsigned long>{10, 20, 30}));
    EXPECT_EQ(Keys(b), (std::vector<unsigned long>{10, 15, 20, 30}));
}

TEST(PTableauClefs, AddKeepsOneKeyWithTheNewSpelling)
{
    PTableauClefs<PTableauClefsRootS<Chaine, StandardNCComp, Chaine const&>> keys;
    EXPECT_EQ(keys.Add("ABC"), 0u);
    EXPECT_EQ(keys.Add("Abc"), 1u);
    ASSERT_EQ(keys.Size(), 1u);
    EXPECT_STREQ(keys.GetAt(0).GetString(), "Abc");
    EXPECT_EQ(keys.Add("aaa"), 1u);
    EXPECT_EQ(keys.Size(), 2u);
    EXPECT_STREQ(keys.GetAt(0).GetString(), "aaa");
    EXPECT_EQ(keys.Find("ABC"), 1);
    EXPECT_EQ(keys.Find("abd", kFindNextSmaller), 1);
}

TEST(PUniqueT, PlainValuesOrderSignedTextsWithCase)
{
    PUniqueT<int> numbers;
    for (int v : {3, -1, 3, 0})
        numbers.Find(v, kFindOrAdd);
    EXPECT_EQ(numbers.Size(), 3u);
    EXPECT_EQ(numbers.GetAt(0), -1);
    EXPECT_EQ(numbers.Find(3), 2);
    EXPECT_EQ(numbers.Find(2), -1);
    EXPECT_EQ(numbers.Find(2, kFindNextGreater), 2);

    PUniqueT<Chaine> texts;
    for (const char* s : {"b", "a", "B", "a"})
        texts.Find(s, kFindOrAdd);
    ASSERT_EQ(texts.Size(), 3u);
    EXPECT_STREQ(texts.GetAt(0).GetString(), "B");
    EXPECT_STREQ(texts.GetAt(1).GetString(), "a");
    EXPECT_EQ(texts.Find("b"), 2);
    // Bytes above 0x7F sort after ASCII.
    texts.Find("\xE9t\xE9", kFindOrAdd);
    EXPECT_EQ(texts.Find("\xE9t\xE9"), 3);
}

// Random look-ups, insertions, key changes and removals against std::map; run under the
// address sanitizer this also checks every access of the bisection.
TEST(FSortedMap, RandomOperationsMatchStdMap)
{
    std::mt19937 rng(7321);
    FSortedMap<unsigned long, int> m;
    std::map<unsigned long, int> model;
    auto at = [&](std::map<unsigned long, int>::iterator it) {
        return it == model.end() ? -1 : static_cast<int>(std::distance(model.begin(), it));
    };
    for (int step = 0; step < 20000; ++step) {
        const unsigned long key = rng() % 300;
        const int mode = static_cast<int>(rng() % 7); // 5 and 6: change and remove
        int expected = -1;
        const auto lower = model.lower_bound(key);
        const bool present = lower != model.end() && lower->first == key;
        switch (mode) {
        case kFindExact: expected = present ? at(lower) : -1; break;
        case kFindNextGreater: expected = at(lower); break;
        case kFindNextSmaller:
            if (present)
                expected = at(lower);
            else
                expected = lower == model.begin() ? -1 : at(std::prev(lower));
            break;
        case kFindOrAdd:
            model.emplace(key, 0);
            expected = at(model.find(key));
            break;
        case kFindInsertPlace: expected = static_cast<int>(std::distance(model.begin(), lower)); break;
        case 5: {
            const unsigned long to = rng() % 300;
            const bool can = present && !model.count(to);
            ASSERT_EQ(m.ChangeKey(key, to), can) << step;
            if (can) {
                const int value = model[key];
                model.erase(key);
                model[to] = value;
            }
            continue;
        }
        case 6:
            ASSERT_EQ(m.RemoveKey(key), model.erase(key) == 1) << step;
            continue;
        }
        const int got = m.Find(key, mode);
        ASSERT_EQ(got, expected) << "step " << step << " key " << key << " mode " << mode;
        if (mode == kFindOrAdd) {
            m[static_cast<unsigned>(got)].value += 1;
            model[key] += 1;
        }
        ASSERT_EQ(m.Size(), model.size()) << step;
        if (step % 128 == 0) {
            unsigned i = 0;
            for (const auto& [k, v] : model) {
                ASSERT_EQ(m.KeyAt(i), k) << step;
                ASSERT_EQ(m.GetAt(i).value, v) << step;
                ++i;
            }
        }
    }
}
