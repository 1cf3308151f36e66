#include "foundation/process/GlobalDico.h"
#include "tests/support/ChainePrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

TEST(GlobalDico, IsADictionaryWithoutCaseKeepingTheFirstSpelling)
{
    GlobalDico& dico = GlobalDico::Instance();
    dico.Set("Test.Zeta", "z");
    dico.Set("test.alpha", "a");
    dico.Set("TEST.ZETA", "z2");
    {
        sys::SingleLock guard(dico.Guard());
        const int alpha = dico.Find("TEST.ALPHA");
        const int zeta = dico.Find("test.zeta");
        ASSERT_GE(alpha, 0);
        EXPECT_EQ(zeta, alpha + 1);
        EXPECT_STREQ(dico.KeyAt(static_cast<unsigned>(zeta)).GetString(), "Test.Zeta");
    }
    EXPECT_STREQ(dico.Get("test.zeta").GetString(), "z2");
    dico.Remove("TEST.zeta");
    dico.Remove("Test.Alpha");
    EXPECT_FALSE(dico.Exists("test.zeta"));
    EXPECT_FALSE(dico.Exists("test.alpha"));
}

TEST(GlobalDicoThreads, ReadersAndWritersShareTheDictionary)
{
    GlobalDico& dico = GlobalDico::Instance();
    dico.Set("Threads.Shared", "start");
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&dico, t] {
            const std::string own = "Threads.Key" + std::to_string(t);
            for (int i = 0; i < 500; ++i) {
                dico.Set(own.c_str(), std::to_string(i).c_str());
                dico.Set("THREADS.SHARED", own.c_str());
                const Chaine shared = dico.Get("threads.shared");
                EXPECT_EQ(std::string(shared.GetString()).rfind("Threads.Key", 0), 0u);
                EXPECT_TRUE(dico.Exists(own.c_str()));
            }
        });
    }
    for (std::thread& w : workers)
        w.join();
    for (int t = 0; t < 4; ++t) {
        const std::string own = "threads.key" + std::to_string(t);
        EXPECT_STREQ(dico.Get(own.c_str()).GetString(), "499");
        dico.Remove(own.c_str());
    }
    dico.Remove("Threads.Shared");
}
