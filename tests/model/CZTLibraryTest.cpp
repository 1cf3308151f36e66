#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/objects/ObjLocRemplacable.h"
#include "tests/model/LibraryFixture.h"
#include "tests/support/ChainePrinter.h"
#include "tests/support/EnvOverride.h"

using namespace libtest;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

using Entry = CZTLibraryEntry;

std::string Text(const Chaine& s) { return s.GetString(); }

} // namespace

TEST_F(LibraryTest, AnIDInTheMasterAndTheModelsFolderKeepsTheMastersFile)
{
    const std::string master = WriteModel("master/Factures # Standard.zmn", {.name = "Standard", .muid = 1});
    const std::string other =
        WriteModel("models/Copie.zmd", {.family = "factures", .name = "STANDARD ", .muid = 2});
    CZTLibrary library;
    AddStandardDirs(library);
    ASSERT_TRUE(library.OpenLib(nullptr, 0));

    EXPECT_EQ(Text(library.GetPath("Factures", "Standard")), master) << "the folder added first wins";
    ASSERT_EQ(library.GetRefusedCount(), 1u);
    EXPECT_EQ(Text(library.GetRefused(0)->GetPath()), other);
    EXPECT_EQ(library.GetRefused(0)->GetFlag(0xFFC0), Entry::kRefusedSameID) << "refused for its ID alone";
    EXPECT_EQ(library.GetMUID("FACTURES@STANDARD"), 1u);
    EXPECT_FALSE(library.MUIDExist(2)) << "a refused entry is in no index";
}

TEST_F(LibraryTest, ASecondFileWithAnAcceptedMUIDIsRefused)
{
    WriteModel("models/a.zmd", {.name = "Premier", .muid = 77});
    WriteModel("models/b.zmd", {.name = "Second", .muid = 77});
    CZTLibrary library;
    AddStandardDirs(library);
    ASSERT_TRUE(library.OpenLib(nullptr, 0));

    EXPECT_EQ(AcceptedNames(library), Names{"Premier"}) << "files of a folder are met in name order";
    ASSERT_EQ(library.GetRefusedCount(), 1u);
    EXPECT_EQ(library.GetRefused(0)->GetFlag(0xFFC0), Entry::kRefusedSameMUID);
    Chaine family;
    Chaine name;
    ASSERT_TRUE(library.GetModeleInfos(77, family, name));
    EXPECT_EQ(Text(family) + "@" + Text(name), "Factures@Premier");
}

TEST_F(LibraryTest, AModelWithoutIdentifierTakesOneFromItsFileTitle)
{
    struct Case {
        const char* file;
        uint32_t canModify;
        uint32_t options;
        uint32_t loadFlags;
        bool readOnly;
        uint64_t muid;
        uint32_t modifiable;
        const char* intent;
    };
    const Case cases[] = {
        {"Abc.zmd", 1, 0, 0, false, 0x0063E2C1, 1, "A, b, c in bytes 0 to 2, 0x80, and 0x8000 while modifiable"},
        {"Abc.zmn", 1, 0, 0, false, 0x006362C1, 0, "a supplied model is not modifiable"},
        {"Abc.ZMN", 1, 0, 0, false, 0x006362C1, 0, "the extension without case"},
        {"Abc.zmn", 1, 0x1, 0, false, 0x0063E2C1, 1, "a developer option keeps it modifiable"},
        {"Abc.zmn", 1, 0x2, 0, false, 0x0063E2C1, 1, "the other developer option too"},
        {"Abc.zmn", 1, 0, CZTLibrary::kLoadKeepSupplied, false, 0x0063E2C1, 1, "the load may skip the rule"},
        {"Abc.zmd", 1, 0, 0, true, 0x006362C1, 0, "a read-only file is not modifiable"},
        {"Abc.zmn", 1, 0x1, CZTLibrary::kLoadKeepSupplied, true, 0x006362C1, 0, "read-only whatever the options"},
        {"Abc.zmd", 0, 0, 0, false, 0x006362C1, 0, "a model that says so is not modifiable"},
        {"Abcdefghij.zmd", 1, 0, 0, false, 0x68676665646388A8ull, 1, "bytes past 8 fold back onto 0 and 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        ScratchFolder folder;
        const std::unique_ptr<Modele> written = MakeModel({.canModify = c.canModify});
        folder.Write(c.file, ModelBytes(*written));
        if (c.readOnly)
            ::chmod(folder.Native(c.file).c_str(), 0444);
        SetNUVOptions(c.options);
        CZTLibrary library;
        Modele model;
        ASSERT_TRUE(library.LoadModeleFromPath(folder.Windows(c.file).c_str(), &model,
                                               CZTLibrary::kLoadHeaderOnly | c.loadFlags));
        EXPECT_EQ(model.modelId, c.muid);
        EXPECT_EQ(model.canModify, c.modifiable);
    }
    SetNUVOptions(0);

    WriteModel("models/Abc.zmd", {.name = "Un"});
    WriteModel("models/Abc.zmn", {.name = "Deux"});
    WriteModel("models/Own.zmd", {.name = "Trois", .muid = 5});
    CZTLibrary library;
    AddStandardDirs(library);
    ASSERT_TRUE(library.OpenLib(nullptr, 0));
    EXPECT_EQ(library.GetMUID("Factures@Un"), 0x0063E2C1u);
    EXPECT_TRUE(library.CanModify("Factures", "Un"));
    EXPECT_EQ(library.GetMUID("Factures@Deux"), 0x006362C1u);
    EXPECT_FALSE(library.CanModify("Factures", "Deux")) << "the entry's flag follows the load rules";
    EXPECT_EQ(library.GetMUID("Factures@Trois"), 5u) << "a model's own identifier is kept";
}

TEST_F(LibraryTest, ANineByteFileIsRefusedByAFullLoadAndSkippedByAScan)
{
    scratch.Write("models/Court.zmd", "NUVZTAB\r\n");
    CZTLibrary library;
    AddStandardDirs(library);
    ASSERT_TRUE(library.OpenLib(nullptr, 0));
    EXPECT_EQ(library.GetModelesCount() + library.GetRefusedCount(), 0u) << "not listed anywhere";
    EXPECT_TRUE(Messages().empty()) << "a scan is silent";

    Modele model;
    EXPECT_FALSE(library.LoadModeleFromPath(scratch.Windows("models/Court.zmd").c_str(), &model, 0));
    EXPECT_EQ(Messages(), Names{"La taille du mod\xE8le Court.zmd est incorrecte !"});
    EXPECT_EQ(sink->Boxes().front().style, sys::MB_ICONERROR);
}

TEST_F(LibraryTest, AMissingModelGivesMessage15701UnlessSilent)
{
    CZTLibrary library;
    AddStandardDirs(library);
    ASSERT_TRUE(library.OpenLib(nullptr, 0));
    Modele model;
    EXPECT_FALSE(library.LoadModeleFromPath(scratch.Windows("models/Absent.zmd").c_str(), &model, 0));
    EXPECT_FALSE(library.LoadModeleFromPath(scratch.Windows("models/Absent.zmd").c_str(), &model,
                                            CZTLibrary::kLoadSilent));
    EXPECT_FALSE(library.LoadModeleFromName("Factures@Absent", &model, 0)) << "by name: no message";
    EXPECT_FALSE(library.LoadModeleFromMUID(1234, 0)) << "by an unknown MUID: a file with no name";
    EXPECT_EQ(Messages(), (Names{"Le mod\xE8le Absent.zmd n'a pas \xE9t\xE9 trouv\xE9 !",
                                 "Le mod\xE8le  n'a pas \xE9t\xE9 trouv\xE9 !"}));
}

TEST_F(LibraryTest, AFileThatDoesNotReadAsAModelGivesMessage15704)
{
    scratch.Write("models/Futur.zmd", "NUVZTAB\r\n31\tFactures\tFutur\r\n");
    CZTLibrary library;
    AddStandardDirs(library);
    ASSERT_TRUE(library.OpenLib(nullptr, 0));
    EXPECT_EQ(library.GetModelesCount() + library.GetRefusedCount(), 0u);
    EXPECT_FALSE(library.LoadModeleFromPath(scratch.Windows("models/Futur.zmd").c_str(), 0));
    EXPECT_EQ(Messages(), Names{"Erreur lors de la lecture du fichier Futur.zmd!\nPeut-\xEAtre tentez vous de lire "
                                "une version du fichier non support\xE9" "e par cette version ?"});
}

TEST_F(LibraryTest, KeysAreTrimmedAndFoldedLikeIDs)
{
    const std::string path = WriteModel("models/f.zmd", {.name = "Standard", .muid = 9}, {"Total", "Inconnue", "Body"});
    CZTLibrary library;
    AddStandardDirs(library);
    ASSERT_TRUE(library.OpenLib(nullptr, 0));
    EXPECT_EQ(Text(library.GetModele(0)->GetFullID()), "FACTURES@STANDARD");
    EXPECT_EQ(Text(library.GetPath(" factures@standard ")), path);
    EXPECT_EQ(Text(library.GetPath("FACTURES", "standard")), path);
    EXPECT_EQ(library.GetMUID(" factures@standard "), 9u);
    EXPECT_TRUE(library.GetPath("factures @standard").IsEmpty()) << "blanks next to the at sign count";

    const std::unique_ptr<Modele> model = library.LoadModeleFromName(" factures@standard ", 0);
    ASSERT_TRUE(model);
    std::vector<std::string> sections;
    for (const auto& section : model->pageSheet->sections)
        sections.emplace_back(section->name.GetString());
    EXPECT_EQ(sections, (Names{"Haut1", "Haut2", "Haut3", "EnTete", "Body", "Lignes", "Total", "BVR", "Bas1", "Bas2",
                               "Bas3"}))
        << "a full load aligns the body with the plan";
    EXPECT_EQ(model->modelId, 9u);

    const std::unique_ptr<Modele> header =
        library.LoadModeleFromName("Factures", "Standard", CZTLibrary::kLoadHeaderOnly);
    ASSERT_TRUE(header);
    EXPECT_NE(header->headerOnly, 0u);
    EXPECT_TRUE(header->pageSheet->sections.IsEmpty()) << "a header load reads no section";
    EXPECT_TRUE(library.LoadModeleFromMUID(9, 0)) << "by model identifier";
}

TEST_F(LibraryTest, LibAndFormatsBinariesAreNeverModels)
{
    const std::unique_ptr<Modele> model = MakeModel({});
    for (const char* file : {"lib.bin", "FORMATS.BIN", "Formats.bin"}) {
        const std::unique_ptr<Modele> named = MakeModel({.name = file});
        scratch.Write(std::string("models/") + file, ModelBytes(*named));
    }
    WriteModel("models/archive.bin", {.name = "Ancien"});
    WriteModel("models/ancien.zmd", {.name = "Nouveau"});
    WriteModel("legacy/Vieux.zmd", {.name = "Vieux"});
    WriteModel("legacy/Vieux.bin", {.name = "Vieux binaire"});
    WriteModel("legacy/Vieux.zmn", {.name = "Vieux fourni"});
    CZTLibrary library;
    AddStandardDirs(library);
    library.AddDir(CZTLibrary::kLegacyDir, scratch.Windows("legacy").c_str());
    ASSERT_TRUE(library.OpenLib(nullptr, 0));
    EXPECT_EQ(AcceptedNames(library), (Names{"Ancien", "Nouveau", "Vieux"}))
        << "another .bin file is a model; the legacy folder gives its .zmd files only";
    EXPECT_TRUE(RefusedNames(library).empty());
}

TEST_F(LibraryTest, AcceptedEntriesAreSortedByNameRefusedOnesStayInScanOrder)
{
    WriteModel("models/1.zmd", {.name = "beta"});
    WriteModel("models/2.zmd", {.name = "Alpha"});
    WriteModel("models/3.zmd", {.family = "Avoirs", .name = "alpha"});
    WriteModel("models/4.zmd", {.family = "Inconnue", .name = "Zeta"});
    WriteModel("models/5.zmd", {.family = "Inconnue", .name = "Epsilon"});
    WriteModel("models/6.zmd", {.name = "ALPHA2"});
    CZTLibrary library;
    AddStandardDirs(library);
    ASSERT_TRUE(library.OpenLib(nullptr, 0));
    EXPECT_EQ(AcceptedNames(library), (Names{"alpha", "Alpha", "ALPHA2", "beta"}))
        << "without case; equal names in the reverse of their scan order; a prefix first";
    EXPECT_EQ(RefusedNames(library), (Names{"Zeta", "Epsilon"}));
    EXPECT_EQ(library.GetRefused(0)->GetFlag(0xFFC0), Entry::kRefusedFamily);
}

TEST_F(LibraryTest, EntriesAreRefusedForTheFirstReasonThatApplies)
{
    WriteModel("models/a.zmd", {.name = "Suisse", .country = "CH"});
    WriteModel("models/b.zmd", {.name = "France", .country = "fr"});
    WriteModel("models/c.zmd", {.name = "Partout"});
    WriteModel("models/d.zmd", {.family = "Inconnue", .name = "Ailleurs", .country = "CH"});
    CZTLibraryFilter filter;
    filter.SetCountry("FR");
    CZTLibrary library;
    AddStandardDirs(library);
    ASSERT_TRUE(library.OpenLib(&filter, 0));
    EXPECT_EQ(AcceptedNames(library), (Names{"France", "Partout"})) << "a model without country suits every one";
    ASSERT_EQ(RefusedNames(library), (Names{"Suisse", "Ailleurs"}));
    EXPECT_EQ(library.GetRefused(0)->GetFlag(0xFFC0), Entry::kRefusedCountry);
    EXPECT_EQ(library.GetRefused(1)->GetFlag(0xFFC0), Entry::kRefusedFamily) << "the family is tested first";
    EXPECT_EQ(Text(library.Filter().GetCountry()), "FR") << "the library keeps its own copy";
}

TEST_F(LibraryTest, WithoutAPlanNothingIsAccepted)
{
    fs::remove(scratch.Native("master/plan.rvq"));
    WriteModel("models/a.zmd", {});
    TestLibrary library;
    AddStandardDirs(library);
    EXPECT_FALSE(library.OpenLib(nullptr, 0));
    EXPECT_FALSE(library.IsValid());
    EXPECT_EQ(library.GetModelesCount() + library.GetRefusedCount(), 0u) << "an invalid library scans nothing";

    const std::unique_ptr<Modele> model = MakeModel({});
    library.Add("x.zmd", *model, false);
    ASSERT_EQ(library.GetRefusedCount(), 1u);
    EXPECT_EQ(library.GetRefused(0)->GetFlag(0xFFC0), Entry::kRefusedNoPlan);

    CZTLibrary empty;
    EXPECT_FALSE(empty.OpenLib(nullptr, 0)) << "no master folder";
}

TEST_F(LibraryTest, AReplacedEntryLeavesNoIndexBehind)
{
    TestLibrary library;
    AddStandardDirs(library);
    CZTLibraryFilter french;
    french.SetCountry("FR");
    ASSERT_TRUE(library.OpenLib(&french, 0));
    const std::unique_ptr<Modele> first = MakeModel({.name = "Standard", .muid = 5});
    const std::unique_ptr<Modele> other = MakeModel({.name = "Autre", .muid = 8});
    library.Add("first.zmd", *first, false);
    library.Add("other.zmd", *other, false);
    const std::unique_ptr<Modele> second = MakeModel({.name = "STANDARD", .muid = 6});
    library.Add("second.zmd", *second, true);

    EXPECT_EQ(AcceptedNames(library), (Names{"STANDARD", "Autre"})) << "the new entry takes the old one's place";
    EXPECT_FALSE(library.MUIDExist(5)) << "the old identifier leads nowhere";
    EXPECT_TRUE(library.GetPath(uint64_t{5}).IsEmpty());
    EXPECT_EQ(Text(library.GetPath(uint64_t{6})), "second.zmd");
    EXPECT_FALSE(library.LoadModeleFromMUID(5, CZTLibrary::kLoadSilent));

    const std::unique_ptr<Modele> sameMuid = MakeModel({.name = "Tiers", .muid = 8});
    library.Add("tiers.zmd", *sameMuid, false);
    EXPECT_EQ(library.GetRefused(0)->GetFlag(0xFFC0), Entry::kRefusedSameMUID);
    const std::unique_ptr<Modele> unknown = MakeModel({.family = "Inconnue", .name = "Autre", .muid = 8});
    library.Add("x.zmd", *unknown, false);
    EXPECT_EQ(library.GetRefused(1)->GetFlag(0xFFC0), Entry::kRefusedFamily);

    const std::unique_ptr<Modele> swiss = MakeModel({.name = "Standard", .muid = 9, .country = "CH"});
    library.Add("swiss.zmd", *swiss, true);
    EXPECT_EQ(AcceptedNames(library), Names{"Autre"}) << "replaced by a refused entry, the accepted one goes";
    EXPECT_FALSE(library.MUIDExist(6));
    EXPECT_TRUE(library.RemoveModele(" factures@autre"));
    EXPECT_FALSE(library.MUIDExist(8));
    EXPECT_FALSE(library.RemoveModele("Factures@Autre"));
    EXPECT_TRUE(library.IsEmpty());
}

TEST_F(LibraryTest, AWatchedLibraryRescansOnlyAfterAChange)
{
    WriteModel("master/a.zmn", {.name = "Un"});
    WriteModel("master/b.zmn", {.name = "Deux"});
    CZTLibrary library;
    AddStandardDirs(library);
    ASSERT_TRUE(library.OpenLib(nullptr, CZTLibrary::kWatchFolders));
    ASSERT_EQ(library.GetModelesCount(), 2u);
    const CZTLibraryEntry* before = library.GetModele(0);

    EXPECT_EQ(library.Refresh(0), 2) << "nothing changed: the accepted count, without a scan";
    EXPECT_EQ(library.GetModele(0), before) << "the entries are the same objects";

    WriteModel("models/c.zmd", {.name = "Trois"});
    EXPECT_EQ(library.Refresh(0), 1) << "a change: a rescan, giving the last folder's count";
    EXPECT_EQ(AcceptedNames(library), (Names{"Deux", "Trois", "Un"}));
    EXPECT_EQ(library.Refresh(0), 3) << "re-armed: quiet again";

    fs::remove(scratch.Native("master/a.zmn"));
    library.Refresh(0);
    EXPECT_EQ(AcceptedNames(library), (Names{"Deux", "Trois"}));

    library.Close();
    EXPECT_EQ(library.Refresh(0), 1) << "without watches every refresh rescans";
}

TEST_F(LibraryTest, AFamilyRenamedByThePlanTakesItsNewName)
{
    WriteModel("models/a.zmd", {.family = "Facture", .name = "Ancienne"});
    CZTLibrary library;
    AddStandardDirs(library);
    ASSERT_TRUE(library.OpenLib(nullptr, 0));
    EXPECT_EQ(Text(library.GetModele(0)->GetFamilyID()), "Factures");
    EXPECT_FALSE(library.GetPath("Factures@Ancienne").IsEmpty());
}

TEST_F(LibraryTest, FlagQueriesFollowTheModels)
{
    WriteModel("models/a.zmd", {.name = "Etiquette", .labelFlag = 1});
    WriteModel("models/b.zmd", {.name = "Apercu", .forPreview = 1});
    CZTLibrary library;
    AddStandardDirs(library);
    ASSERT_TRUE(library.OpenLib(nullptr, 0));
    EXPECT_TRUE(library.IsEtiquette("Factures@Etiquette"));
    EXPECT_FALSE(library.IsEtiquette("Factures", "Apercu"));
    EXPECT_TRUE(library.IsForPreview("Factures", "Apercu"));
    EXPECT_TRUE(library.CanDelete("Factures@Apercu"));
    EXPECT_FALSE(library.CanModify("Factures@Absent")) << "false for a model the library lacks";
}

TEST_F(LibraryTest, FoldersAreCreatedAndStoredByKind)
{
    CZTLibrary library;
    library.AddDir(CZTLibrary::kModelsDir, scratch.Windows("new/deep/models").c_str());
    EXPECT_TRUE(fs::is_directory(scratch.Native("new/deep/models"))) << "a missing folder is created";
    scratch.Write("files/plan.txt", "x");
    library.AddDir(CZTLibrary::kMasterDir, scratch.Windows("files/plan.txt").c_str());
    EXPECT_EQ(Text(library.MasterDir()), scratch.Windows("files") + "\\") << "a file stands for its folder";
    EXPECT_EQ(Text(library.Dir(CZTLibrary::kMasterDir)), scratch.Windows("files"));
    library.AddDir(CZTLibrary::kModelsDir, scratch.Windows("models2").c_str());
    EXPECT_EQ(Text(library.Dir(CZTLibrary::kModelsDir)), scratch.Windows("models2")) << "replaced";
    EXPECT_TRUE(library.Dir(CZTLibrary::kDataDir).IsEmpty());
    library.AddDir(CZTLibrary::kDataDir, "");
    EXPECT_TRUE(library.Dir(CZTLibrary::kDataDir).IsEmpty()) << "an empty path adds nothing";
}

TEST_F(LibraryTest, AVersionControlRefusalStopsTheLoadWithoutItsOwnMessage)
{
    ScratchFolder config;
    EnvOverride home("XDG_CONFIG_HOME", config.Native());
    config.Write("nuvprn/sszt.ini", "[Projects]\r\nModeles=$/Modeles\r\n[SourceSafe]\r\nChangeProject=x\r\nExtract=y\r\n");
    const std::string path = WriteModel("models/a.zmd", {});
    MakeReadOnly("models/a.zmd");
    SetNUVOptions(0x2);
    sink->Answer(sys::IDNO);
    CZTLibrary library;
    Modele model;
    EXPECT_FALSE(library.LoadModeleFromPath(path.c_str(), &model, CZTLibrary::kLoadFromVersionControl));
    ASSERT_EQ(Messages().size(), 1u) << "only the question";
    EXPECT_NE(Messages()[0].find("Voulez-vous extraire"), std::string::npos);

    SetNUVOptions(0);
    EXPECT_TRUE(library.LoadModeleFromPath(path.c_str(), &model, CZTLibrary::kLoadFromVersionControl))
        << "without the developer option the load goes on as usual";
    EXPECT_EQ(model.sourceControlState, 0u);
}

TEST_F(LibraryTest, TheFieldsOfAModelFile)
{
    CZTLibrary library;
    AddStandardDirs(library);
    ASSERT_TRUE(library.OpenLib(nullptr, 0));
    const std::unique_ptr<Modele> model = MakeModel({});
    auto text = std::make_unique<ObjLocText>();
    text->text = "Cher ${Client.Nom},";
    model->pageSheet->sections[3]->objects.Add(std::move(text));
    scratch.Write("models/a.zmd", ModelBytes(*model));
    EWordCounter fields = library.GetFieldsModeleFromPath(scratch.Windows("models/a.zmd").c_str());
    EXPECT_EQ(fields.HitsOf("Client.Nom"), 1u);
    EXPECT_EQ(library.GetFieldsModeleFromPath(scratch.Windows("models/none.zmd").c_str()).Size(), 0u);
}
