#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryTree.h"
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
        EXPECT_TRUE(entry.path().filename() == "host.reg" || entry.path().filename() == "HOST.REG.lock")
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

std::vector<std::string> FolderEntries(const std::string& native)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(native))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(RegistryFile, AnotherSpellingReadsAndWritesTheSameFile)
{
    ScratchFolder scratch;
    ASSERT_TRUE(reg::NewFileStore(scratch.Native("Store.REG"))->SetValue("Settings", "a", reg::Value::OfNumber(1)));

    const auto store = reg::NewFileStore(scratch.Native("store.reg"));
    EXPECT_EQ(store->GetValue("Settings", "a"), reg::Value::OfNumber(1)) << "read through the folded name";
    ASSERT_TRUE(store->SetValue("Settings", "b", reg::Value::OfNumber(2)));
    EXPECT_EQ(FolderEntries(scratch.Native()), (std::vector<std::string>{"STORE.REG.lock", "Store.REG"}))
        << "no second file and one lock file";
    const auto again = reg::NewFileStore(scratch.Native("Store.REG"));
    EXPECT_EQ(again->GetValue("Settings", "a"), reg::Value::OfNumber(1)) << "the old value is kept";
    EXPECT_EQ(again->GetValue("Settings", "b"), reg::Value::OfNumber(2));
}

TEST(RegistryFileThreads, EverySpellingTakesTheSameLock)
{
    // No file yet: the spellings must still agree on one lock, or two files are made and
    // the values written through one of them are lost.
    ScratchFolder scratch;
    const std::vector<std::string> names = {"host.reg", "HOST.REG", "Host.Reg", "host.REG"};
    constexpr int kWrites = 10;
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < names.size(); ++t) {
        threads.emplace_back([&, t] {
            const auto store = reg::NewFileStore(scratch.Native(names[t]));
            for (int i = 0; i < kWrites; ++i)
                store->SetValue("T" + std::to_string(t), "v" + std::to_string(i), reg::Value::OfNumber(i));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(FolderEntries(scratch.Native()).size(), 2u) << "one store file and one lock file";
    const auto store = reg::NewFileStore(scratch.Native("host.reg"));
    for (std::size_t t = 0; t < names.size(); ++t)
        EXPECT_EQ(store->ValueNames("T" + std::to_string(t)).size(), static_cast<std::size_t>(kWrites)) << names[t];
}

TEST(RegistryFile, ReadingMakesNothing)
{
    ScratchFolder scratch;
    scratch.Write("settings/host.reg", "NUVREG 1\n[\"Settings\"]\n\"a\"=number:5\n");
    const std::string folder = scratch.Native("settings");
    {
        const auto store = reg::NewFileStore(folder + "/host.reg");
        EXPECT_EQ(store->GetValue("Settings", "a"), reg::Value::OfNumber(5));
        EXPECT_TRUE(store->KeyExists("Settings"));
    }
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"host.reg"}) << "not even a lock file";
    EXPECT_EQ(reg::NewFileStore(scratch.Native("elsewhere/host.reg"))->GetValue("Settings", "a"), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(scratch.Native("elsewhere"))) << "no folder made by a read";

    // A folder the user cannot write (root writes everywhere: the check only stands for others).
    ::chmod(folder.c_str(), 0555);
    if (::access(folder.c_str(), W_OK) != 0) {
        const auto store = reg::NewFileStore(folder + "/host.reg");
        EXPECT_EQ(store->GetValue("Settings", "a"), reg::Value::OfNumber(5)) << "still reads";
        EXPECT_FALSE(store->SetValue("Settings", "a", reg::Value::OfNumber(6)));
        EXPECT_EQ(store->GetValue("Settings", "a"), reg::Value::OfNumber(5));
    }
    ::chmod(folder.c_str(), 0755);
}

TEST(RegistryFile, OpeningRemovesWhatAKilledWriterLeft)
{
    ScratchFolder scratch;
    scratch.Write("host.reg", "NUVREG 1\n[\"Settings\"]\n\"a\"=number:5\n");
    scratch.Write("host.reg.0123ABCD.tmp", "NUVREG 1\n[\"Settings\"]\n");
    scratch.Write("HOST.REG.FFFFFFFF.tmp", "NUVREG 1\n");
    // Not the temporary files of this store: other names, other suffixes.
    scratch.Write("other.reg.0123ABCD.tmp", "x");
    scratch.Write("host.reg.notes.tmp", "x");
    scratch.Write("host.reg.0123abcd.tmp", "x");
    const auto store = reg::NewFileStore(scratch.Native("host.reg"));
    EXPECT_EQ(FolderEntries(scratch.Native()),
              (std::vector<std::string>{"HOST.REG.lock", "host.reg", "host.reg.0123abcd.tmp", "host.reg.notes.tmp",
                                        "other.reg.0123ABCD.tmp"}));
    EXPECT_EQ(store->GetValue("Settings", "a"), reg::Value::OfNumber(5));
}

TEST(RegistryFile, DeepKeyPathsAreRefused)
{
    // 20,000 nested names once overflowed the stack when the tree was torn down.
    ScratchFolder scratch;
    std::string deep;
    for (int i = 0; i < 20000; ++i)
        deep += i ? "\\k" : "k";
    std::string limit;
    for (std::size_t i = 0; i < reg::RegistryTree::kMaxKeyDepth; ++i)
        limit += i ? "\\k" : "k";
    scratch.Write("host.reg", "NUVREG 1\n[\"" + deep + "\"]\n\"lost\"=number:1\n[\"Settings\"]\n\"a\"=number:5\n");
    const auto store = reg::NewFileStore(scratch.Native("host.reg"));
    EXPECT_EQ(store->GetValue("Settings", "a"), reg::Value::OfNumber(5)) << "the deep key is a damaged line";
    EXPECT_EQ(store->SubKeyNames(""), std::vector<std::string>{"Settings"});
    EXPECT_FALSE(store->SetValue(deep, "x", reg::Value::OfNumber(1)));
    EXPECT_FALSE(store->SetValue(limit + "\\k", "x", reg::Value::OfNumber(1))) << "one name beyond the limit";
    ASSERT_TRUE(store->SetValue(limit, "x", reg::Value::OfNumber(1))) << "the limit itself";
    EXPECT_EQ(reg::NewFileStore(scratch.Native("host.reg"))->GetValue(limit, "x"), reg::Value::OfNumber(1));
}

TEST(RegistryFile, ManyValuesInOneKey)
{
    // 20,000 values once took a scan of the key for each: quadratic in the value count.
    ScratchFolder scratch;
    constexpr int kValues = 20000;
    std::string text = "NUVREG 1\n[\"Big\"]\n";
    for (int i = 0; i < kValues; ++i)
        text += "\"Value" + std::to_string(i) + "\"=number:" + std::to_string(i) + "\n";
    text += "\"value0\"=number:7\n"; // a repeat in another case replaces the first
    scratch.Write("host.reg", text);
    const auto store = reg::NewFileStore(scratch.Native("host.reg"));
    const std::vector<std::string> names = store->ValueNames("Big");
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kValues));
    EXPECT_EQ(names.front(), "Value0");
    EXPECT_EQ(store->GetValue("Big", "VALUE0"), reg::Value::OfNumber(7));
    EXPECT_EQ(store->GetValue("Big", "value19999"), reg::Value::OfNumber(19999));
    ASSERT_TRUE(store->DeleteValue("Big", "Value10"));
    ASSERT_TRUE(store->SetValue("Big", "Value10", reg::Value::OfNumber(10)));
    const std::vector<std::string> after = store->ValueNames("Big");
    ASSERT_EQ(after.size(), static_cast<std::size_t>(kValues));
    EXPECT_EQ(after[10], "Value11") << "a removed value leaves its place";
    EXPECT_EQ(after.back(), "Value10") << "and comes back last";
    EXPECT_EQ(store->GetValue("Big", "Value11"), reg::Value::OfNumber(11)) << "the values after it are still found";
}

TEST(HostRegistry, TestsInstallAStoreOfTheirOwn)
{
    const auto memory = reg::NewMemoryStore();
    reg::SetHostRegistry(memory);
    EXPECT_EQ(reg::HostRegistry(), memory);
    reg::SetHostRegistry(nullptr);
    EXPECT_NE(reg::HostRegistry(), memory);
}
