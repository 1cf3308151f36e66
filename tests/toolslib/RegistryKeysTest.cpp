#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/registry/Registry.h"
#include "tests/support/ChainePrinter.h"
#include "tests/support/ScratchFolder.h"
#include "toolslib/registry/ERegBatch.h"
#include "toolslib/registry/ERegKey.h"
#include "toolslib/registry/ERegValue.h"

namespace {

// The host's registry kept in a file of a scratch folder, as the engine keeps it.
class RegistryKeysTest : public ::testing::Test {
protected:
    void SetUp() override { reg::SetHostRegistry(store); }
    void TearDown() override { reg::SetHostRegistry(nullptr); }

    ScratchFolder scratch;
    std::shared_ptr<reg::Store> store = reg::NewFileStore(scratch.Native("config/host.reg"));
    ERegKey key{"Impressions\\Imprimante3", kRegHostApplication};
};

std::vector<std::string> Names(const std::vector<Chaine>& names)
{
    std::vector<std::string> out;
    for (const Chaine& name : names)
        out.emplace_back(name.GetString());
    return out;
}

} // namespace

TEST_F(RegistryKeysTest, ValuesRoundTripThroughTheFileWithTheirTypes)
{
    const std::vector<uint8_t> devmode = {0, 1, 0x7F, 0x80, 0xFF};
    const std::vector<uint32_t> ids = {0, 2, 4, 1010, 0xFFFFFFFF};
    ASSERT_TRUE(key["StrName"].Set(Chaine("Laser caf\xE9")));
    ASSERT_TRUE(key["Copies"].Set(3u));
    ASSERT_TRUE(key["Extra"].Set(devmode.data(), static_cast<uint32_t>(devmode.size())));
    ASSERT_TRUE(key["PrinterList"].SetDWORDs(ids));
    ASSERT_TRUE(key["Collate"].SetBool(true));
    ASSERT_TRUE(key["Empty"].SetDWORDs({}));

    // A second store on the same file sees what the first wrote.
    reg::SetHostRegistry(reg::NewFileStore(scratch.Native("config/host.reg")));
    EXPECT_EQ(std::string(key["strname"].Get(Chaine("none"))), "Laser caf\xE9") << "names compare without case";
    EXPECT_EQ(key["Copies"].Get(9u), 3u);
    EXPECT_EQ(key["Extra"].GetBinary(), devmode);
    EXPECT_EQ(key["PrinterList"].GetDWORDs({7}), ids);
    EXPECT_TRUE(key["Collate"].GetBool(false));
    EXPECT_EQ(key["Collate"].Get(0u), 1u) << "a boolean is kept as the number 1";
    EXPECT_EQ(key["Empty"].GetDWORDs({7}), std::vector<uint32_t>{}) << "an empty array is not a missing one";

    struct SizeCase {
        const char* name;
        uint32_t size;
        const char* intent;
    };
    const SizeCase sizes[] = {
        {"StrName", 11, "a text counts its terminating zero"},
        {"Copies", 4, "a number is four bytes"},
        {"Extra", 5, "bytes as stored"},
        {"PrinterList", 20, "four bytes per number"},
        {"Missing", 0, "nothing for a missing value"},
    };
    for (const SizeCase& c : sizes)
        EXPECT_EQ(key[c.name].GetSize(), c.size) << c.intent;
}

TEST_F(RegistryKeysTest, MissingOrMistypedValuesGiveTheDefault)
{
    ASSERT_TRUE(key["Text"].Set(Chaine("12")));
    ASSERT_TRUE(key["Number"].Set(12u));
    ASSERT_TRUE(key["Odd"].Set("\x01\x02\x03", 3));

    EXPECT_EQ(key["Missing"].Get(42u), 42u);
    EXPECT_EQ(std::string(key["Missing"].Get(Chaine("dflt"))), "dflt");
    EXPECT_TRUE(key["Missing"].GetBool(true));
    EXPECT_FALSE(key["Missing"].GetBool(false));
    EXPECT_EQ(key["Missing"].GetDWORDs({1, 2}), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(key["Missing"].GetBinary({9}), std::vector<uint8_t>{9});
    EXPECT_EQ(key["Text"].Get(5u), 5u) << "a text is not read as a number";
    EXPECT_EQ(std::string(key["Number"].Get(Chaine("x"))), "x") << "a number is not read as a text";
    EXPECT_EQ(key["Odd"].GetDWORDs({7}), std::vector<uint32_t>{7}) << "bytes that are no whole numbers";
    EXPECT_EQ(key["Odd"].GetSize(), 3u);

    const ERegKey missingKey("Impressions\\Nowhere", kRegHostApplication);
    EXPECT_EQ(missingKey["Copies"].Get(1u), 1u) << "a missing key reads as defaults";
    EXPECT_FALSE(missingKey.Exist()) << "reading creates nothing";
}

TEST_F(RegistryKeysTest, WritingCreatesTheKeysAboveAndDeletionRemovesThem)
{
    const ERegKey root("Impressions", kRegHostApplication);
    EXPECT_FALSE(root.Exist());
    ASSERT_TRUE(key["UserName"].Set(Chaine("Main")));
    EXPECT_TRUE(root.Exist()) << "keys above are created by a write";
    EXPECT_TRUE(key.ValueExist("username"));
    ASSERT_TRUE(root.SubKey("Options")["SaveMain"].SetBool(true));
    EXPECT_EQ(Names(root.SubKeys()), (std::vector<std::string>{"Imprimante3", "Options"}));
    EXPECT_EQ(std::string(ERegKey(root, "\\Options\\").GetPath()), "Impressions\\Options")
        << "separators at either end are dropped";

    EXPECT_TRUE(key["UserName"].Delete());
    EXPECT_FALSE(key["UserName"].Delete()) << "a value deleted twice";
    EXPECT_FALSE(key.ValueExist("UserName"));
    EXPECT_TRUE(key.Exist()) << "a key outlives its values";

    EXPECT_FALSE(root.SubKey("Options").DeleteIfEmpty()) << "a key with a value stays";
    EXPECT_TRUE(root.SubKey("Options").Exist());
    EXPECT_TRUE(key.DeleteIfEmpty());
    EXPECT_FALSE(key.Exist());
    EXPECT_FALSE(key.DeleteIfEmpty()) << "nothing to delete";

    ASSERT_TRUE(ERegKey(root, "A\\B")["x"].Set(1u));
    EXPECT_FALSE(ERegKey(root, "A").DeleteIfEmpty()) << "a key with a sub-key stays";
    EXPECT_TRUE(root.Delete()) << "deletion takes the values and the keys under it";
    EXPECT_FALSE(ERegKey(root, "A\\B").Exist());
    EXPECT_FALSE(ERegKey("", kRegHostApplication).Delete()) << "the host's key itself is never deleted";
}

TEST_F(RegistryKeysTest, PseudoRootsNameTheHostKeysAndOtherRootsHoldNothing)
{
    ASSERT_TRUE(store->SetValue("Settings", "ZentabPath", reg::Value::OfText("C:\\Z\\Zentab.exe")));
    EXPECT_EQ(std::string(ERegKey("Settings", kRegHostSettings)["ZentabPath"].Get(Chaine())), "C:\\Z\\Zentab.exe");

    ASSERT_TRUE(ERegKey("Impressions", kRegHostApplication)["PrinterList"].SetDWORDs({0}));
    EXPECT_TRUE(store->KeyExists("Impressions")) << "the application's keys lie in the host's store";

    const uint32_t currentUser = 0x80000001;
    const ERegKey elsewhere("Software", currentUser);
    EXPECT_FALSE(elsewhere["x"].Set(1u)) << "a root this registry does not hold refuses writes";
    EXPECT_EQ(elsewhere["x"].Get(6u), 6u);
    EXPECT_FALSE(elsewhere.Exist());
    EXPECT_TRUE(elsewhere.SubKeys().empty());
}

TEST_F(RegistryKeysTest, BatchKeepsAllItsChangesAtOnce)
{
    const ERegKey options("Impressions\\Options", kRegHostApplication);
    ASSERT_TRUE(options["SaveMain"].SetBool(true));

    ERegBatch batch;
    batch.Delete(options, "SaveMain");
    batch.DeleteIfEmpty(options);
    batch.Set(ERegKey("Impressions\\DocConv", kRegHostApplication), "Jpeg.CompLevel", 4u);
    batch.Set(key, "UserName", Chaine("Fax"));
    // Nothing is written before the commit.
    EXPECT_TRUE(options.ValueExist("SaveMain"));
    ASSERT_TRUE(batch.Commit());
    EXPECT_FALSE(options.Exist()) << "emptied by the changes before it, the key goes";
    EXPECT_EQ(ERegKey("Impressions\\DocConv", kRegHostApplication)["Jpeg.CompLevel"].Get(0u), 4u);
    EXPECT_EQ(std::string(key["UserName"].Get(Chaine())), "Fax");

    ERegBatch mixed;
    mixed.Set(key, "Copies", 2u);
    mixed.Set(ERegKey("Software", 0x80000001), "x", 1u);
    EXPECT_FALSE(mixed.Commit()) << "changes that do not lie in one store are refused";
    EXPECT_FALSE(key.ValueExist("Copies")) << "and none of them is made";

    ERegBatch nothing;
    nothing.Delete(key, "Missing");
    EXPECT_TRUE(nothing.Commit()) << "a batch that changes nothing succeeds";
}
