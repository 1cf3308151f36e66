#include <gtest/gtest.h>

#include <barrier>
#include <thread>
#include <vector>

#include "foundation/locale/ELanguage.h"
#include "tests/support/ChainePrinter.h"

TEST(LanguageCacheThreads, EightThreadsLoadOneGroup)
{
    // 4108 is used by no other test, so its cache and groups are made here, by all at once.
    constexpr int kThreads = 8;
    std::barrier start(kThreads);
    std::vector<const LanguageCache*> caches(kThreads);
    std::vector<std::string> months(kThreads);
    std::vector<int> booleans(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            const auto k = static_cast<std::size_t>(i);
            start.arrive_and_wait();
            const ELanguage swissFrench(4108);
            caches[k] = &swissFrench.GetCache();
            const PTableau<Chaine>& names = swissFrench.GetMonthNames(false);
            for (unsigned m = 0; m < names.Size(); ++m)
                months[k] += names.GetAt(m).GetString();
            bool value = false;
            booleans[k] = swissFrench.ParseBool("vrai", value) && value;
        });
    for (std::thread& t : threads)
        t.join();
    for (int i = 0; i < kThreads; ++i) {
        const auto k = static_cast<std::size_t>(i);
        EXPECT_EQ(caches[k], caches[0]) << "one cache for the id";
        EXPECT_EQ(months[k], "janvierf\xE9vriermarsavrilmaijuinjuilletao\xFBtseptembreoctobrenovembred\xE9" "cembre");
        EXPECT_TRUE(booleans[k]);
    }
}
