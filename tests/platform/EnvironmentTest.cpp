#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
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

TEST(Environment, ChildrenGetTheOverlay)
{
    ASSERT_NE(::getenv("PATH"), nullptr);
    const EnvOverride added("NuvChild", "caf\xE9");
    const EnvOverride deleted("PATH", std::nullopt);
    const EnvOverride respelt("home", "/elsewhere");
    const std::vector<std::string> block = sys::EnvironmentBlock();
    auto count = [&](const std::string& prefix) {
        return std::count_if(block.begin(), block.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(count("NuvChild=caf\xC3\xA9"), 1) << "the engine's own variable, its spelling kept, in UTF-8";
    EXPECT_EQ(count("PATH="), 0) << "a deleted variable is not handed on";
    if (::getenv("HOME")) {
        EXPECT_EQ(count("HOME=/elsewhere"), 1) << "the process's spelling with the overlay's value";
        EXPECT_EQ(count("home="), 0);
    }
}
