#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/process/GlobalDico.h"
#include "model/library/ObjLib.h"
#include "platform/hostlibs/EFolder.h"
#include "tests/model/LibraryFixture.h"
#include "tests/support/ChainePrinter.h"
#include "tests/support/EnvOverride.h"

using namespace libtest;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// The host's special folders under a data folder of the test's own.
class ObjLibTest : public LibraryTest {
protected:
    static constexpr const char* kMaster = "data/nuvprn/Modeles/Master";
    static constexpr const char* kModels = "data/nuvprn/Modeles/Utilisateur";
    static constexpr const char* kLegacy = "data/nuvprn/Legacy/Modeles";

    void SetUp() override
    {
        LibraryTest::SetUp();
        scratch.Write(std::string(kMaster) + "/plan.rvq", kPlan);
    }
    EnvOverride m_data{"XDG_DATA_HOME", scratch.Native("data")};
};

Names Strings(const PTableau<Chaine>& array)
{
    Names names;
    for (unsigned i = 0; i < array.Size(); ++i)
        names.emplace_back(array.GetAt(i).GetString());
    return names;
}

} // namespace

TEST_F(ObjLibTest, TheStandardFoldersAreCreatedAndScannedInOrder)
{
    const std::string inMaster = WriteModel(std::string(kMaster) + "/m.zmn", {.name = "Partout", .muid = 1});
    WriteModel(std::string(kModels) + "/u.zmd", {.name = "Partout", .muid = 2});
    const std::string inModels = WriteModel(std::string(kModels) + "/v.zmd", {.name = "Deux", .muid = 3});
    WriteModel(std::string(kLegacy) + "/w.zmd", {.name = "Deux", .muid = 4});
    const std::string inLegacy = WriteModel(std::string(kLegacy) + "/x.zmd", {.name = "Trois", .muid = 5});
    WriteModel(std::string(kLegacy) + "/y.zmn", {.name = "Quatre", .muid = 6});

    const ObjLib library(nullptr, nullptr);
    EXPECT_EQ(std::string(library.GetModelePathName("Factures", "Partout")), inMaster) << "kind 0 first";
    EXPECT_EQ(std::string(library.GetModelePathName("Factures", "Deux")), inModels) << "then kind 1";
    EXPECT_EQ(std::string(library.GetModelePathName(5)), inLegacy) << "then kind 4, for its .zmd files";
    EXPECT_FALSE(library.MUIDExist(6));
    EXPECT_FALSE(library.MUIDExist(2));

    fs::remove_all(scratch.Native("data/nuvprn"));
    scratch.Write(std::string(kMaster) + "/plan.rvq", kPlan);
    const ObjLib fresh(nullptr, nullptr);
    EXPECT_TRUE(fs::is_directory(scratch.Native(kModels))) << "a missing special folder is created";
    EXPECT_TRUE(fs::is_directory(scratch.Native(kLegacy)));
}

TEST_F(ObjLibTest, AnOpenDataFolderAddsItsModelsFolder)
{
    GlobalDico::Instance().Set("App.Name", "Facturation");
    const std::string inData = WriteModel("dossier/Modeles/Facturation/d.zmd", {.name = "Dossier", .muid = 7});
    const EFolder folder(scratch.Windows("dossier"));
    const ObjLib library(&folder, nullptr);
    EXPECT_EQ(std::string(library.GetModelePathName(7)), inData);
    EXPECT_EQ(library.GetMUID("Factures", "Dossier"), 7u);
    GlobalDico::Instance().Remove("App.Name");
}

TEST_F(ObjLibTest, ListsAreNullOrEmptyAsTheirCallersExpect)
{
    WriteModel(std::string(kModels) + "/a.zmd", {.name = "Standard", .level = 0x0100, .labelFlag = 1});
    WriteModel(std::string(kModels) + "/b.zmd", {.name = "Apercu", .forPreview = 1});
    ObjLib library(nullptr, nullptr);

    const auto empty = library.GetListeModele("Clients", nullptr);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Size(), 0u) << "a family without models: an empty list";
    EXPECT_EQ(library.GetFilteredListeModele("Clients", 0, 0, nullptr), nullptr) << "null for the filtered list";
    EXPECT_EQ(library.GetFilteredListeModele("Factures", 0x02, 0x02, nullptr), nullptr)
        << "null when the selection leaves nothing";

    EXPECT_EQ(Strings(*library.GetListeModele("factures", nullptr)), (Names{"Apercu", "Standard"}));
    const auto selected = library.GetFilteredListeModele("FACTURES", 0x01, 0x01, nullptr);
    ASSERT_TRUE(selected);
    EXPECT_EQ(Strings(*selected), Names{"Standard"});

    EXPECT_EQ(library.IsEtiquette("Factures", "Standard"), 1);
    EXPECT_EQ(library.IsEtiquette("Factures", "Apercu"), 0);
    EXPECT_EQ(library.IsForPreview("Factures", "Apercu"), 1);
    EXPECT_TRUE(library.LoadModeleFromName("Factures", "Apercu", 0));
}

TEST_F(ObjLibTest, ARefreshRescansOnlyAfterAChange)
{
    WriteModel(std::string(kModels) + "/a.zmd", {.name = "Un"});
    ObjLib library(nullptr, nullptr);
    EXPECT_EQ(library.Refresh(), 1) << "the accepted count, without a scan";
    WriteModel(std::string(kModels) + "/b.zmd", {.name = "Deux"});
    EXPECT_EQ(library.Refresh(), 0) << "a rescan gives the last folder's count (the legacy one)";
    EXPECT_EQ(Strings(*library.GetListeModele("Factures", nullptr)), (Names{"Deux", "Un"}));
}

TEST(ObjLibDefaults, TheDefaultSelectionIsKeptForHosts)
{
    uint8_t value = 9;
    uint8_t mask = 9;
    ObjLib::GetDefaultFilter(value, mask);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(mask, 0);
    ObjLib::SetDefaultFilter(0x12, 0x34);
    ObjLib::GetDefaultFilter(value, mask);
    EXPECT_EQ(value, 0x12);
    EXPECT_EQ(mask, 0x34);
    ObjLib::SetDefaultFilter(0, 0);
}
