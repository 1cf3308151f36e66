#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/registry/Registry.h"
#include "tests/support/ScratchFolder.h"

namespace {

std::string ReadNative(const std::string& native)
{
    std::ifstream in(native, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every behaviour is checked on both back ends.
class RegistryStoreTest : public ::testing::TestWithParam<bool> {
protected:
    ScratchFolder scratch;
    std::shared_ptr<reg::Store> store =
        GetParam() ? reg::NewFileStore(scratch.Native("settings/host.reg")) : reg::NewMemoryStore();
};

} // namespace

TEST_P(RegistryStoreTest, TypedValuesUnderKeysComparedWithoutCase)
{
    ASSERT_TRUE(store->SetValue("Settings", "ZentabPath", reg::Value::OfText("C:\\Zentab\\Zentab.exe")));
    ASSERT_TRUE(store->SetValue("Printers\\1", "Copies", reg::Value::OfNumber(3)));
    ASSERT_TRUE(store->SetValue("Printers\\1", "DevMode", reg::Value::OfBytes({0, 1, 0xFF})));
    ASSERT_TRUE(store->SetValue("Printers\\1", "Papers", reg::Value::OfTexts({"A4", "Lettre"})));

    EXPECT_EQ(store->GetText("SETTINGS", "zentabpath"), "C:\\Zentab\\Zentab.exe") << "keys and names fold";
    EXPECT_EQ(store->GetValue("printers\\1", "copies"), reg::Value::OfNumber(3));
    EXPECT_EQ(store->GetValue("Printers\\1", "DevMode"), reg::Value::OfBytes({0, 1, 0xFF}));
    EXPECT_EQ(store->GetValue("Printers\\1", "Papers"), reg::Value::OfTexts({"A4", "Lettre"}));
    EXPECT_EQ(store->GetText("Printers\\1", "Copies", "none"), "none") << "a number is not text";
    EXPECT_EQ(store->GetValue("Printers\\2", "Copies"), std::nullopt);
    EXPECT_TRUE(store->KeyExists("Printers")) << "the keys above are created";

    ASSERT_TRUE(store->SetValue("printers\\1", "COPIES", reg::Value::OfNumber(4)));
    EXPECT_EQ(store->ValueNames("Printers\\1"), (std::vector<std::string>{"Copies", "DevMode", "Papers"}))
        << "a value set again keeps its place and first spelling";
    EXPECT_EQ(store->GetValue("Printers\\1", "Copies"), reg::Value::OfNumber(4));
}

TEST_P(RegistryStoreTest, KeysAreCreatedListedAndDeleted)
{
    ASSERT_TRUE(store->CreateKey("Printers\\b"));
    ASSERT_TRUE(store->CreateKey("Printers\\A"));
    ASSERT_TRUE(store->SetValue("Printers\\A\\Tweaks", "x", reg::Value::OfNumber(1)));
    EXPECT_EQ(store->SubKeyNames("Printers"), (std::vector<std::string>{"A", "b"})) << "sorted without case";
    EXPECT_EQ(store->SubKeyNames(""), (std::vector<std::string>{"Printers"}));

    EXPECT_TRUE(store->DeleteKey("printers\\a")) << "with everything under it";
    EXPECT_FALSE(store->KeyExists("Printers\\A\\Tweaks"));
    EXPECT_FALSE(store->DeleteKey("Printers\\A")) << "already gone";
    EXPECT_FALSE(store->DeleteKey("")) << "the host's key itself stays";

    ASSERT_TRUE(store->SetValue("Printers\\b", "", reg::Value::OfText("default")));
    EXPECT_EQ(store->GetText("Printers\\b", ""), "default") << "the unnamed value";
    EXPECT_TRUE(store->DeleteValue("Printers\\b", ""));
    EXPECT_FALSE(store->DeleteValue("Printers\\b", ""));
    EXPECT_FALSE(store->DeleteValue("Nowhere", "x"));

    struct Case { const char* key; const char* intent; };
    const Case invalid[] = {
        {"a\\\\b", "an empty name inside"},
        {"\\a", "a leading separator"},
        {"a\\", "a trailing separator"},
    };
    for (const Case& c : invalid) {
        EXPECT_FALSE(store->SetValue(c.key, "x", reg::Value::OfNumber(1))) << c.intent;
        EXPECT_FALSE(store->CreateKey(c.key)) << c.intent;
    }
}

TEST_P(RegistryStoreTest, ABatchOfChangesIsMadeInOrderOrNotAtAll)
{
    ASSERT_TRUE(store->SetValue("Impressions\\Options", "SaveMain", reg::Value::OfNumber(1)));
    ASSERT_TRUE(store->Apply({
        reg::Change::Delete("Impressions\\Options", "SaveMain"),
        reg::Change::DeleteKeyIfEmpty("Impressions\\Options"),
        reg::Change::Set("Impressions\\DocConv", "Jpeg.CompLevel", reg::Value::OfNumber(8)),
        reg::Change::DeleteKeyIfEmpty("Impressions"),
    }));
    EXPECT_FALSE(store->KeyExists("Impressions\\Options")) << "emptied by the change before, the key goes";
    EXPECT_TRUE(store->KeyExists("Impressions")) << "a key with a sub-key stays";
    EXPECT_EQ(store->GetValue("Impressions\\DocConv", "Jpeg.CompLevel"), reg::Value::OfNumber(8));

    EXPECT_FALSE(store->Apply({
        reg::Change::Set("Impressions", "Kept", reg::Value::OfNumber(1)),
        reg::Change::Set("Bad\\\\Path", "x", reg::Value::OfNumber(1)),
    })) << "an invalid key refuses the whole batch";
    EXPECT_EQ(store->GetValue("Impressions", "Kept"), std::nullopt) << "and nothing of it is made";
    EXPECT_TRUE(store->Apply({reg::Change::Delete("Nowhere", "x")})) << "changing nothing succeeds";
}

INSTANTIATE_TEST_SUITE_P(Backends, RegistryStoreTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(RegistryFile, EveryTextSurvivesTheFile)
{
    ScratchFolder scratch;
    const std::string path = scratch.Native("host.reg");
    const std::vector<std::string> texts = {
        "", "plain", "quote \" backslash \\", "line\nbreak\r\ttab", "caf\xE9 \x80uro", std::string("\x01\x7F", 2),
        "[\"Settings\"]", "=text:\"x\"",
    };
    {
        const auto store = reg::NewFileStore(path);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            ASSERT_TRUE(store->SetValue("K" + texts[i].substr(0, 2), texts[i], reg::Value::OfText(texts[i]))) << i;
        }
        ASSERT_TRUE(store->SetValue("Multi", "m", reg::Value::OfTexts(texts)));
        ASSERT_TRUE(store->SetValue("Numbers", "max", reg::Value::OfNumber(0xFFFFFFFFu)));
        ASSERT_TRUE(store->SetValue("Bytes", "none", reg::Value::OfBytes({})));
    }
    const auto reopened = reg::NewFileStore(path);
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(reopened->GetText("K" + texts[i].substr(0, 2), texts[i], "?missing?"), texts[i]) << i;
    EXPECT_EQ(reopened->GetValue("Multi", "m"), reg::Value::OfTexts(texts));
    EXPECT_EQ(reopened->GetValue("Numbers", "max"), reg::Value::OfNumber(0xFFFFFFFFu));
    EXPECT_EQ(reopened->GetValue("Bytes", "none"), reg::Value::OfBytes({}));
    EXPECT_NE(ReadNative(path).find("caf\xC3\xA9"), std::string::npos) << "the file is UTF-8 text";
}

TEST(RegistryFile, AFailedWriteKeepsTheOldFile)
{
    ScratchFolder scratch;
    const std::string path = scratch.Native("host.reg");
    const auto store = reg::NewFileStore(path);
    ASSERT_TRUE(store->SetValue("Settings", "a", reg::Value::OfNumber(1)));
    const std::string before = ReadNative(path);

    // A file size limit makes the new file's write fail, for root as for anyone.
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    struct sigaction old{};
    ::sigaction(SIGXFSZ, &ignore, &old);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit small{8, limit.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool written = store->SetValue("Settings", "a", reg::Value::OfNumber(2));
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::sigaction(SIGXFSZ, &old, nullptr);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadNative(path), before);
    EXPECT_EQ(store->GetValue("Settings", "a"), reg::Value::OfNumber(1));
    for (const auto& entry : std::filesystem::directory_iterator(scratch.Native()))
        EXPECT_TRUE(entry.path().filename() == "host.reg" || entry.path().filename() == "host.reg.lock")
            << "no temporary file left: " << entry.path();
}

TEST(RegistryFile, AForeignFileIsNeverOverwritten)
{
    ScratchFolder scratch;
    scratch.Write("host.reg", "[HKEY_CURRENT_USER]\n\"a\"=dword:1\n");
    const auto store = reg::NewFileStore(scratch.Native("host.reg"));
    EXPECT_FALSE(store->SetValue("Settings", "a", reg::Value::OfNumber(1)));
    EXPECT_EQ(store->GetValue("", "a"), std::nullopt);
    EXPECT_EQ(ReadNative(scratch.Native("host.reg")), "[HKEY_CURRENT_USER]\n\"a\"=dword:1\n");
}

TEST(RegistryFile, DamagedLinesAreSkipped)
{
    ScratchFolder scratch;
    scratch.Write("host.reg", "NUVREG 1\r\n; comment\r\n[\"Settings\"]\r\n\"good\"=number:7\r\n"
                              "\"bad\"=number:99999999999\r\n\"open=text:\"x\"\r\nno quotes\r\n"
                              "\"bytes\"=bytes:0g\r\n[unquoted]\r\n\"lost\"=number:1\r\n");
    const auto store = reg::NewFileStore(scratch.Native("host.reg"));
    EXPECT_EQ(store->GetValue("Settings", "good"), reg::Value::OfNumber(7));
    EXPECT_EQ(store->ValueNames("Settings"), std::vector<std::string>{"good"});
    EXPECT_EQ(store->SubKeyNames(""), std::vector<std::string>{"Settings"}) << "a damaged key line opens no key";
}

TEST(RegistryFileThreads, WritersThroughSeveralStoresLoseNothing)
{
    ScratchFolder scratch;
    const std::string path = scratch.Native("host.reg");
    constexpr int kThreads = 4;
    constexpr int kWrites = 15;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // A store each, as separate processes would have: only the file lock orders them.
            const auto store = reg::NewFileStore(path);
            for (int i = 0; i < kWrites; ++i)
                store->SetValue("T" + std::to_string(t), "v" + std::to_string(i), reg::Value::OfNumber(i));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    const auto store = reg::NewFileStore(path);
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(store->ValueNames("T" + std::to_string(t)).size(), static_cast<std::size_t>(kWrites)) << t;
}

TEST(HostRegistry, TestsInstallAStoreOfTheirOwn)
{
    const auto memory = reg::NewMemoryStore();
    reg::SetHostRegistry(memory);
    EXPECT_EQ(reg::HostRegistry(), memory);
    reg::SetHostRegistry(nullptr);
    EXPECT_NE(reg::HostRegistry(), memory);
}
