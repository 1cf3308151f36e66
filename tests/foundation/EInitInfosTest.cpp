#include "foundation/process/EInitInfos.h"
#include "tests/support/ChainePrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Records the order and levels of the calls it receives.
struct Journal {
    std::vector<std::string> calls;
};

struct Probe {
    Journal* journal;
    std::string name;
    bool result = true;
};

bool Record(int level, void* object)
{
    auto* probe = static_cast<Probe*>(object);
    probe->journal->calls.push_back(probe->name + "@" + std::to_string(level));
    return probe->result;
}

struct Tracked {
    static inline int live = 0;
    Tracked() { ++live; }
    ~Tracked() { --live; }
};

} // namespace

TEST(EInitObjectID, IdentifiersFromNameAndLine)
{
    struct Case {
        const char* intent;
        std::string name;
        int line;
        std::string expected;
    };
    const Case cases[] = {
        {"name and six-digit line", "ChaineFile", 513, "ChaineFile(000513)"},
        {"line 0 gives the name alone", "ELanguageInfos", 0, "ELanguageInfos"},
        {"a long name is cut to 55 before the line", std::string(70, 'n'), 7, std::string(55, 'n') + "(000007)"},
        {"a long name alone is cut to 63", std::string(70, 'n'), 0, std::string(63, 'n')},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(EInitObjectID(c.name.c_str(), c.line).Text(), c.expected.c_str()) << c.intent;
}

TEST(EInitObjectID, ComparesFoldingToLowerCase)
{
    EXPECT_EQ(EInitObjectID("ChaineFile", 513).Compare(EInitObjectID("chainefile", 513)), 0);
    EXPECT_LT(EInitObjectID("A_b", 0).Compare(EInitObjectID("Aab", 0)), 0); // '_' below the letters
    EXPECT_LT(EInitObjectID("abc", 0).Compare(EInitObjectID("ABCD", 0)), 0);
}

TEST(EInitRegistry, TheFirstRegistrationOfAnIdentifierWins)
{
    Journal journal;
    Probe first{&journal, "first"}, second{&journal, "second"};
    EInitRegistry registry;
    EXPECT_TRUE(registry.Register(EInitInfos(Record, &first, "ChaineFile", "", 513)));
    EXPECT_FALSE(registry.Register(EInitInfos(Record, &second, "chainefile", "", 513)));
    EXPECT_TRUE(registry.Teardown(4));
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"first@4"}));
}

TEST(EInitRegistry, DependentsAreTornDownBeforeTheirDependencies)
{
    struct Case {
        const char* intent;
        std::vector<std::pair<std::string, std::string>> records; // name(line 1), dependencies
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a record after both of its dependencies",
         {{"C", "A(000001);B(000001)"}, {"A", ""}, {"B", ""}},
         {"C@4", "B@4", "A@4"}},
        {"dependencies named without case", {{"A", "z(000001)"}, {"Z", ""}}, {"A@4", "Z@4"}},
        {"a chain", {{"A", "B(000001)"}, {"B", "C(000001)"}, {"C", ""}}, {"A@4", "B@4", "C@4"}},
        {"an unregistered dependency is ignored", {{"A", "Nobody(000009);"}, {"B", ""}}, {"B@4", "A@4"}},
        {"a cycle still ends, each record once", {{"A", "B(000001)"}, {"B", "A(000001)"}}, {"A@4", "B@4"}},
        {"a record depending on itself", {{"A", "a(000001)"}}, {"A@4"}},
    };
    for (const Case& c : cases) {
        Journal journal;
        std::vector<std::unique_ptr<Probe>> probes;
        EInitRegistry registry;
        for (const auto& [name, dependencies] : c.records) {
            probes.push_back(std::make_unique<Probe>(Probe{&journal, name}));
            registry.Register(EInitInfos(Record, probes.back().get(), name.c_str(), dependencies.c_str(), 1));
        }
        EXPECT_TRUE(registry.Teardown(4)) << c.intent;
        EXPECT_EQ(journal.calls, c.expected) << c.intent;
    }
}

TEST(EInitRegistry, LevelsRiseAndRunOnce)
{
    Journal journal;
    Probe a{&journal, "A"};
    Probe late{&journal, "L"};
    EInitRegistry registry;
    registry.Register(EInitInfos(Record, &a, "A", "", 1));
    EXPECT_TRUE(registry.Teardown(2));
    EXPECT_TRUE(registry.Teardown(2)); // already reached: nothing
    registry.Register(EInitInfos(Record, &late, "L", "A(000001)", 1));
    EXPECT_TRUE(registry.Teardown(4));
    EXPECT_TRUE(registry.Teardown(4));
    EXPECT_TRUE(registry.Teardown(3));
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"A@2", "L@4", "A@4"}));
}

TEST(EInitRegistry, ResultIsTheAndOfEveryCallback)
{
    Journal journal;
    Probe a{&journal, "A", false}, b{&journal, "B"};
    EInitRegistry registry;
    registry.Register(EInitInfos(Record, &a, "A", "", 1));
    registry.Register(EInitInfos(Record, &b, "B", "", 1));
    EXPECT_FALSE(registry.Teardown(4));
    EXPECT_EQ(journal.calls.size(), 2u); // a failure does not stop the others
}

TEST(EInitRegistry, DeleteAtLevel4KeepsTheObjectAtOtherLevels)
{
    Tracked::live = 0;
    {
        EInitRegistry registry;
        registry.Register(EInitInfos(EInitInfos::DeleteAtLevel4<Tracked>, new Tracked, "Tracked", "", 59));
        EXPECT_TRUE(registry.Teardown(1));
        EXPECT_EQ(Tracked::live, 1);
        EXPECT_TRUE(EInitInfos::DeleteAtLevel4<Tracked>(3, nullptr));
    } // the destructor tears down at level 4
    EXPECT_EQ(Tracked::live, 0);
}

TEST(EInitRegistryThreads, WorkersRegisterTheirStaticsAtOnce)
{
    Journal journal;
    std::vector<std::unique_ptr<Probe>> probes;
    for (int i = 0; i < 64; ++i)
        probes.push_back(std::make_unique<Probe>(Probe{&journal, std::to_string(i)}));
    EInitRegistry registry;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < 64; ++i) {
                // Every worker tries every static; only the first registration counts.
                const int k = (i + t * 16) % 64;
                registry.Register(EInitInfos(Record, probes[static_cast<std::size_t>(k)].get(), "Static", "", k + 1));
            }
        });
    }
    for (std::thread& w : workers)
        w.join();
    EXPECT_TRUE(registry.Teardown(4));
    EXPECT_EQ(journal.calls.size(), 64u);
}
