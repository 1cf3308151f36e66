#include <gtest/gtest.h>

#include <barrier>
#include <thread>
#include <vector>

#include "foundation/locale/ELoc.h"
#include "foundation/strings/StringResources.h"
#include "platform/sys/Environment.h"
#include "platform/win/Resources.h"
#include "platform/win/StringBlock.h"
#include "tests/support/ChainePrinter.h"
#include "tests/support/EnvOverride.h"

namespace {

// An executable whose application-title block exists in the given languages.
class Executable {
public:
    explicit Executable(std::initializer_list<win::LANGID> languages) : m_module("host")
    {
        std::array<std::u16string, 16> titles;
        titles[0] = u"Application";
        for (const win::LANGID language : languages)
            m_module.Add(win::RT_STRING, 3585, language, win::BuildStringBlock(titles));
        win::SetMainModule(&m_module);
    }
    ~Executable() { win::SetMainModule(nullptr); }

private:
    win::ResourceModule m_module;
};

class ELocTest : public ::testing::Test {
protected:
    void SetUp() override { m_language = ELoc::GetLanguageID(); }
    void TearDown() override
    {
        win::SetDefaultLocales(1033, 1033);
        ELoc::SetLanguage(m_language);
        win::SetThreadLocale(win::GetUserDefaultLCID());
    }

private:
    uint16_t m_language = 0;
    EnvOverride m_variable{"cdLangID", std::nullopt};
};

std::string LangIdVariable() { return sys::GetEnvironmentVariable("cdLangID").value_or("<unset>"); }

} // namespace

TEST_F(ELocTest, InitLanguageReadsTheVariable)
{
    sys::SetEnvironmentVariable("cdLangID", "00000807");
    EXPECT_TRUE(ELoc::InitLanguage());
    EXPECT_EQ(ELoc::GetLanguageID(), 2055);
    EXPECT_EQ(win::GetThreadLocale(), 2055u);
    sys::SetEnvironmentVariable("cdLangID", "1000040Cxyz"); // at most 8 digits; the low 16 bits count
    ELoc::InitLanguage();
    EXPECT_EQ(ELoc::GetLanguageID(), 1036);
}

TEST_F(ELocTest, InitLanguageWithoutVariable)
{
    Executable exe({1031, 1036});
    win::SetDefaultLocales(2055, 2055);
    sys::SetEnvironmentVariable("cdLangID", "0");
    ELoc::InitLanguage();
    EXPECT_EQ(ELoc::GetLanguageID(), 1031) << "the system's language family the executable speaks";
    win::SetDefaultLocales(1043, 1043);
    sys::SetEnvironmentVariable("cdLangID", std::nullopt);
    ELoc::InitLanguage();
    EXPECT_EQ(ELoc::GetLanguageID(), 1036) << "a system language the executable lacks: French";
}

TEST_F(ELocTest, SetLanguageWritesTheVariable)
{
    Executable exe({1036, 2055});
    ELoc::SetLanguage(2055);
    EXPECT_TRUE(ELoc::SetLanguage(1036));
    EXPECT_EQ(LangIdVariable(), "0000040C");
    EXPECT_TRUE(ELoc::SetLanguage(2055));
    EXPECT_EQ(LangIdVariable(), "00000807");
    EXPECT_EQ(ELoc::GetLanguageID(), 2055);
}

TEST_F(ELocTest, InterfaceLanguageFallsBackWhenTheTableLacksIt)
{
    Executable exe({1031});
    ELoc::SetLanguage(1036);
    EXPECT_TRUE(ELoc::SetLanguage(2055));
    EXPECT_EQ(ELoc::GetLanguageID(), 1031) << "the executable's language of the same family";
    EXPECT_EQ(LangIdVariable(), "00000407");
    EXPECT_EQ(win::GetThreadLocale(), 2055u) << "the thread locale as asked";
    EXPECT_STREQ(ELoc::GetYesNoText(true), "Ja") << "the words of the language asked for";
}

TEST_F(ELocTest, MatchUILanguage)
{
    Executable exe({0, 1031, 1036});
    uint16_t id = 1036;
    EXPECT_TRUE(ELoc::MatchUILanguage(id));
    EXPECT_EQ(id, 1036);
    id = 2055;
    EXPECT_TRUE(ELoc::MatchUILanguage(id));
    EXPECT_EQ(id, 1031);
    id = 1043;
    EXPECT_FALSE(ELoc::MatchUILanguage(id));
    id = 0x800;
    EXPECT_FALSE(ELoc::MatchUILanguage(id)) << "the neutral table counts for nothing";
}

TEST_F(ELocTest, StringsFollowTheInterfaceLanguage)
{
    ELoc::SetLanguage(2055);
    EXPECT_STREQ(Chaine(64008, GetDllInstance()), "Anmerkungen:");
    bool value = false;
    EXPECT_TRUE(ELoc::ParseBool("Wahr", value));
    EXPECT_TRUE(value);
    ELoc::SetLanguage(1036);
    EXPECT_STREQ(Chaine(64008, GetDllInstance()), "Notes :");
    EXPECT_STREQ(ELoc::GetYesNoText(false), "Non");
}

TEST(ELocThreads, WorkersChooseTheirLanguageAtOnce)
{
    const EnvOverride variable("cdLangID", "00000807");
    constexpr int kThreads = 8;
    std::barrier start(kThreads);
    std::vector<uint32_t> locales(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            ELoc::InitLanguage();
            locales[static_cast<std::size_t>(i)] = win::GetThreadLocale();
            bool value = false;
            static_cast<void>(ELoc::ParseBool("nein", value)); // only the race is under test
        });
    for (std::thread& t : threads)
        t.join();
    for (const uint32_t locale : locales)
        EXPECT_EQ(locale, 2055u);
    EXPECT_EQ(ELoc::GetLanguageID(), 2055);
    ELoc::SetLanguage(1036);
}
