#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/sys/Environment.h"
#include "tests/support/EnvOverride.h"

TEST(Environment, OverlayOverTheProcessEnvironment)
{
    ASSERT_NE(::getenv("PATH"), nullptr);
    EXPECT_EQ(sys::GetEnvironmentVariable("path"), std::string(::getenv("PATH"))) << "process names compare without case";
    {
        const EnvOverride hidden("PATH", std::nullopt);
        EXPECT_EQ(sys::GetEnvironmentVariable("PATH"), std::nullopt) << "a deleted name hides the process's";
        EXPECT_NE(::getenv("PATH"), nullptr) << "the process environment is never changed";
    }
    const EnvOverride own("NuvEnvTest", "caf\xE9");
    EXPECT_EQ(sys::GetEnvironmentVariable("NUVENVTEST"), "caf\xE9");
    EXPECT_EQ(::getenv("NuvEnvTest"), nullptr);
    EXPECT_FALSE(sys::SetEnvironmentVariable("", "x"));
    EXPECT_FALSE(sys::SetEnvironmentVariable("A=B", "x"));
}

TEST(Environment, Expand)
{
    const EnvOverride a("NuvA", "alpha");
    const EnvOverride empty("NuvEmpty", "");
    const EnvOverride none("NuvNone", std::nullopt);
    struct Case { const char* text; const char* expanded; const char* intent; };
    const Case cases[] = {
        {"%NuvA%\\x", "alpha\\x", "a reference is replaced"},
        {"%nuva%%NUVA%", "alphaalpha", "names compare without case; references may touch"},
        {"[%NuvNone%]", "[%NuvNone%]", "an unknown name stays as written"},
        {"[%NuvEmpty%]", "[]", "an empty value is a value"},
        {"100% sure", "100% sure", "a lone percent stays"},
        {"%%", "%%", "no name"},
        {"%NuvNone%NuvA%", "%NuvNone%NuvA%", "scanning goes on after an unknown reference"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sys::ExpandEnvironmentStrings(c.text), c.expanded) << c.intent;
}

TEST(EnvironmentThreads, ReadersAndWritersShareTheOverlay)
{
    const EnvOverride clean("NuvShared", std::nullopt);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i) {
                if (t % 2)
                    sys::SetEnvironmentVariable("NuvShared", std::to_string(i));
                else
                    (void)sys::GetEnvironmentVariable("NUVSHARED");
            }
        });
    }
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(sys::GetEnvironmentVariable("NuvShared"), "499");
}
