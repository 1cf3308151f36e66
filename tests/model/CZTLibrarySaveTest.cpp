#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/objects/ObjLoc.h"
#include "tests/model/LibraryFixture.h"
#include "tests/support/ChainePrinter.h"
#include "tests/support/EnvOverride.h"

using namespace libtest;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

std::string Contents(const std::string& native)
{
    std::ifstream in(native, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Names Entries(const std::string& native)
{
    Names names;
    for (const auto& entry : fs::directory_iterator(native))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Writes bigger than the limit fail as on a full disk, for as long as the object lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        ::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    sighandler_t m_oldHandler;
};

class SaveTest : public LibraryTest {
protected:
    void Open()
    {
        AddStandardDirs(library);
        ASSERT_TRUE(library.OpenLib(nullptr, 0));
    }
    std::string ModelsFile(const std::string& name) const { return scratch.Windows("models/" + name); }

    TestLibrary library;
};

std::string Text(const Chaine& s) { return s.GetString(); }

} // namespace

TEST(CZTLibrarySave, GeneratedNames)
{
    struct Case { const char* family; const char* name; const char* former; bool supplied; const char* path; const char* intent; };
    const Case cases[] = {
        {"Factures", "Standard", "", false, "Factures # Standard.zmd", "family, number sign, name"},
        {"Factures", "Standard", "", true, "Factures # Standard.zmn", "a supplied model"},
        {"Fac/tures", "St?and*ard", "", false, "Factures # Standard.zmd", "characters a file name cannot hold go"},
        {"Factures", "CON", "", false, "Factures # CON_.zmd", "a device name is made valid"},
        {"Factures", "Nouveau", "Ancien", false, "Factures # Ancien.zmd", "the former name while there is one"},
        {" Factures.", "", "", false, "Factures # _.zmd", "outer blanks and dots trimmed, never empty"},
    };
    for (const Case& c : cases) {
        Modele model;
        model.family = c.family;
        model.name = c.name;
        model.formerName = c.former;
        Chaine path;
        EXPECT_TRUE(CZTLibrary::GenerateModelePath(path, model, nullptr, c.supplied));
        EXPECT_EQ(Text(path), c.path) << c.intent;
    }
}

TEST_F(SaveTest, NewModelsAreSavedUnderTheFirstFreeName)
{
    Open();
    const std::unique_ptr<Modele> first = MakeModel({.name = "Standard", .muid = 11});
    ASSERT_TRUE(library.SaveModele(first.get(), nullptr, 0, 0));
    EXPECT_EQ(Entries(scratch.Native("models")), Names{"Factures # Standard.zmd"});
    EXPECT_EQ(Text(library.GetPath("Factures@Standard")), ModelsFile("Factures # Standard.zmd"));

    const std::unique_ptr<Modele> second = MakeModel({.name = "Standard", .muid = 12});
    ASSERT_TRUE(library.SaveModele(second.get(), scratch.Windows("models").c_str(), 0, 0));
    EXPECT_EQ(Entries(scratch.Native("models")), (Names{"Factures # Standard (1).zmd", "Factures # Standard.zmd"}));
    EXPECT_EQ(Text(library.GetPath("Factures@Standard")), ModelsFile("Factures # Standard (1).zmd"))
        << "the model of the same ID is listed under its new file";
    EXPECT_FALSE(library.MUIDExist(11));

    const std::unique_ptr<Modele> supplied = MakeModel({.name = "Fourni"});
    ASSERT_TRUE(library.SaveModele(supplied.get(), nullptr, CZTLibrary::kSaveToMasterDir, 0));
    EXPECT_TRUE(fs::exists(scratch.Native("master/Factures # Fourni.zmn")));

    const std::unique_ptr<Modele> con = MakeModel({.name = "CON"});
    ASSERT_TRUE(library.SaveModele(con.get(), nullptr, 0, 0));
    EXPECT_TRUE(fs::exists(scratch.Native("models/Factures # CON_.zmd")));

    Modele reread;
    ASSERT_TRUE(library.LoadModeleFromPath(ModelsFile("Factures # Standard (1).zmd").c_str(), &reread, 0));
    EXPECT_EQ(reread.modelId, 12u) << "the file holds the model written";
}

TEST_F(SaveTest, SavingAnExistingModelKeepsABackupNamedFromTheFile)
{
    library.AddDir(CZTLibrary::kMasterDir, scratch.Windows("master").c_str());
    library.AddDir(CZTLibrary::kModelsDir, scratch.Windows("modeles.v2").c_str());
    ASSERT_TRUE(library.OpenLib(nullptr, 0));
    const std::unique_ptr<Modele> model = MakeModel({.name = "Standard", .muid = 3});
    model->annotation = "premier";
    ASSERT_TRUE(library.SaveModele(model.get(), nullptr, 0, 0));
    const std::string before = Contents(scratch.Native("modeles.v2/Factures # Standard.zmd"));

    model->annotation = "second";
    ASSERT_TRUE(library.SaveModele(model.get(), nullptr, 0, 0));
    EXPECT_EQ(Entries(scratch.Native("modeles.v2")), (Names{"Factures # Standard.BAK", "Factures # Standard.zmd"}))
        << "written to its current path, the previous file beside it";
    EXPECT_EQ(Contents(scratch.Native("modeles.v2/Factures # Standard.BAK")), before);
    EXPECT_NE(Contents(scratch.Native("modeles.v2/Factures # Standard.zmd")).find("second"), std::string::npos);
    EXPECT_FALSE(fs::exists(scratch.Native("modeles.BAK"))) << "never named from the dot of the folder";
}

// The model file may be a link to a file kept elsewhere: the save writes that file, as the
// user asked, rather than putting a new file in the link's place.
TEST_F(SaveTest, SavingThroughALinkWritesTheFileItNames)
{
    Open();
    const std::unique_ptr<Modele> model = MakeModel({.name = "Standard", .muid = 3});
    model->annotation = "premier";
    ASSERT_TRUE(library.SaveModele(model.get(), nullptr, 0, 0));
    const std::string link = scratch.Native("models/Factures # Standard.zmd");
    fs::create_directory(scratch.Native("shared"));
    const std::string shared = scratch.Native("shared/kept.zmd");
    fs::rename(link, shared);
    fs::create_symlink(shared, link);

    model->annotation = "second";
    ASSERT_TRUE(library.SaveModele(model.get(), nullptr, 0, 0));
    EXPECT_TRUE(fs::is_symlink(link)) << "the link stays";
    EXPECT_NE(Contents(shared).find("second"), std::string::npos) << "the file it names holds the save";
    EXPECT_EQ(Entries(scratch.Native("shared")), (Names{"kept.zmd"})) << "no temporary file left beside it";
    EXPECT_NE(Contents(scratch.Native("models/Factures # Standard.BAK")).find("premier"), std::string::npos);
}

TEST_F(SaveTest, AFailedSaveSaysSoAndLeavesTheOldFile)
{
    Open();
    scratch.Write("models/plein", "");
    const std::unique_ptr<Modele> model = MakeModel({.name = "Standard", .muid = 3});
    ASSERT_TRUE(library.SaveModele(model.get(), nullptr, 0, 0));
    const std::string file = scratch.Native("models/Factures # Standard.zmd");
    const std::string before = Contents(file);
    model->annotation = std::string(4000, 'x').c_str();

    struct Case { const char* intent; const char* reason; int code; bool readOnly; rlim_t limit; const char* given; };
    const std::string belowAFile = scratch.Windows("models/plein/x.zmd");
    const Case cases[] = {
        {"a read-only file", "Access is denied.", 5, true, RLIM_INFINITY, nullptr},
        {"a full disk", "There is not enough space on the disk.", 112, false, 2048, nullptr},
        {"a folder that is a file", "The system cannot find the path specified.", 3, false, RLIM_INFINITY,
         belowAFile.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        const std::size_t shown = sink->Boxes().size();
        ::chmod(file.c_str(), c.readOnly ? 0444 : 0644);
        bool saved = true;
        {
            FileSizeLimit limit(c.limit);
            saved = library.SaveModele(model.get(), c.given, 0, 0);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(Contents(file), before) << "the old file is intact";
        ASSERT_EQ(sink->Boxes().size(), shown + 1);
        EXPECT_EQ(sink->Boxes().back().text, "Impossible d'enregistrer les modifications du mod\xE8le Standard (WinErr: " +
                                                  std::to_string(c.code) + " - " + c.reason + "\r\n) !");
        EXPECT_EQ(library.GetModelesCount(), 1u) << "the library is unchanged";
    }
    ::chmod(file.c_str(), 0644);
    EXPECT_EQ(Entries(scratch.Native("models")), (Names{"Factures # Standard.BAK", "Factures # Standard.zmd", "plein"}))
        << "no temporary file is left";

    const std::size_t shown = sink->Boxes().size();
    ::chmod(file.c_str(), 0444);
    EXPECT_FALSE(library.SaveModele(model.get(), nullptr, CZTLibrary::kSaveSilent, 0));
    EXPECT_EQ(sink->Boxes().size(), shown) << "a silent save reports through its result only";
    ::chmod(file.c_str(), 0644);
    EXPECT_FALSE(library.SaveModele(model.get(), nullptr, 0, 31)) << "a version the writer refuses";
    EXPECT_EQ(sink->Boxes().back().text, "Impossible d'enregistrer les modifications du mod\xE8le Standard (WinErr: 87 - "
                                         "The parameter is incorrect.\r\n) !");
    EXPECT_EQ(Contents(file), before);
}

// The backup is the user's way back from a bad save: a save that cannot make it is refused
// as a failed save, and the file and whatever stands at the backup's name stay as they were.
TEST_F(SaveTest, ASaveWithoutItsBackupIsRefused)
{
    Open();
    const std::unique_ptr<Modele> model = MakeModel({.name = "Standard", .muid = 3});
    ASSERT_TRUE(library.SaveModele(model.get(), nullptr, 0, 0)) << "a new file needs no backup";
    const std::string file = scratch.Native("models/Factures # Standard.zmd");
    const std::string before = Contents(file);
    // A folder where the backup goes: no copy can replace it.
    fs::create_directory(scratch.Native("models/Factures # Standard.BAK"));
    fs::path keep = scratch.Native("models/Factures # Standard.BAK/kept");
    std::ofstream(keep) << "old backup";

    model->annotation = "second";
    const std::size_t shown = sink->Boxes().size();
    EXPECT_FALSE(library.SaveModele(model.get(), nullptr, 0, 0));
    EXPECT_EQ(Contents(file), before) << "the old file is intact";
    EXPECT_EQ(Contents(keep.string()), "old backup");
    ASSERT_EQ(sink->Boxes().size(), shown + 1);
    EXPECT_EQ(sink->Boxes().back().text.rfind("Impossible d'enregistrer les modifications du mod\xE8le Standard (WinErr: ", 0), 0u)
        << sink->Boxes().back().text;
    EXPECT_FALSE(library.SaveModele(model.get(), nullptr, CZTLibrary::kSaveSilent, 0));
    EXPECT_EQ(sink->Boxes().size(), shown + 1) << "silent: the result alone says it";

    const std::string source = WriteModel("elsewhere/autre.zmd", {.name = "Standard", .muid = 3});
    EXPECT_FALSE(library.ImportFile(source.c_str(), CZTLibrary::kModelsDir, nullptr))
        << "nor is a file imported over one it cannot back up";
    EXPECT_EQ(Contents(file), before);

    fs::remove_all(scratch.Native("models/Factures # Standard.BAK"));
    EXPECT_TRUE(library.SaveModele(model.get(), nullptr, 0, 0)) << "once the backup can be made, the save goes on";
    EXPECT_EQ(Contents(scratch.Native("models/Factures # Standard.BAK")), before);
}

TEST_F(SaveTest, NoFolderForTheKindGivesMessage15705)
{
    library.AddDir(CZTLibrary::kMasterDir, scratch.Windows("master").c_str());
    ASSERT_TRUE(library.OpenLib(nullptr, 0));
    const std::unique_ptr<Modele> model = MakeModel({.name = "Standard"});
    EXPECT_FALSE(library.SaveModele(model.get(), nullptr, CZTLibrary::kSaveToDataDir, 0));
    EXPECT_FALSE(library.SaveModele(model.get(), "", 0, 0));
    EXPECT_EQ(Messages(), (Names{"Impossible de g\xE9n\xE9rer un nom de fichier pour le mod\xE8le Standard !",
                                 "Impossible de g\xE9n\xE9rer un nom de fichier pour le mod\xE8le Standard !"}));
}

TEST_F(SaveTest, ARenamedModelReplacesItsEntry)
{
    Open();
    const std::unique_ptr<Modele> model = MakeModel({.name = "Standard", .muid = 3});
    ASSERT_TRUE(library.SaveModele(model.get(), nullptr, 0, 0));
    model->formerName = "Standard";
    model->name = "Nouveau";
    ASSERT_TRUE(library.SaveModele(model.get(), nullptr, 0, 0));
    EXPECT_TRUE(model->formerName.IsEmpty());
    EXPECT_TRUE(library.GetPath("Factures@Standard").IsEmpty());
    EXPECT_EQ(Text(library.GetPath("Factures@Nouveau")), ModelsFile("Factures # Standard.zmd"))
        << "the file keeps its name";
    EXPECT_EQ(AcceptedNames(library), Names{"Nouveau"});

    CZTLibraryEntry* entry = library.GetModele(0);
    model->name = "Troisieme";
    ASSERT_TRUE(library.SaveModele(model.get(), *entry, 0, 0));
    EXPECT_EQ(Text(entry->GetName()), "Troisieme");
    EXPECT_EQ(Text(library.GetPath("Factures@Nouveau")), ModelsFile("Factures # Standard.zmd"))
        << "this form leaves the indexes as they were";
}

TEST_F(SaveTest, AShiftedSaveMovesObjectsLeft)
{
    Open();
    const std::unique_ptr<Modele> model = MakeModel({.name = "Decale"});
    auto line = std::make_unique<ObjLocLine>();
    line->x = 100;
    line->width = 10;
    model->pageSheet->sections[3]->objects.Add(std::move(line));
    ASSERT_TRUE(library.SaveModele(model.get(), nullptr, CZTLibrary::kSaveShifted, 0));
    const std::unique_ptr<Modele> reread = library.LoadModeleFromName("Factures@Decale", 0);
    ASSERT_TRUE(reread);
    const int body = reread->FindSectionIndex("Body");
    ASSERT_GE(body, 0);
    const auto* read = dynamic_cast<const ObjLocLine*>(reread->pageSheet->sections[static_cast<unsigned>(body)]->objects[0]);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->x, 80);
}

TEST_F(SaveTest, ImportCopiesIntoTheFolderOfTheKind)
{
    Open();
    const std::string source = WriteModel("elsewhere/reçu.zmd", {.name = "Importe", .muid = 21});
    ASSERT_TRUE(library.ImportFile(source.c_str(), CZTLibrary::kModelsDir, nullptr));
    EXPECT_EQ(Contents(scratch.Native("models/Factures # Importe.zmd")), Contents(scratch.Native("elsewhere/reçu.zmd")));
    EXPECT_EQ(library.GetMUID("Factures@Importe"), 21u);

    WriteModel("elsewhere/reçu.zmd", {.name = "Importe", .muid = 22});
    ASSERT_TRUE(library.ImportFile(source.c_str(), CZTLibrary::kModelsDir, nullptr));
    EXPECT_EQ(Entries(scratch.Native("models")), (Names{"Factures # Importe.BAK", "Factures # Importe.zmd"}))
        << "over the model's own file, after a backup";
    EXPECT_EQ(library.GetMUID("Factures@Importe"), 22u);

    EXPECT_FALSE(library.ImportFile(scratch.Windows("elsewhere/absent.zmd").c_str(), CZTLibrary::kModelsDir, nullptr));
    EXPECT_EQ(Messages().size(), 1u) << "the failed load says so";
    const std::unique_ptr<Modele> other = MakeModel({.name = "Autre"});
    EXPECT_FALSE(library.ImportFile(source.c_str(), CZTLibrary::kDataDir, other.get())) << "no folder of that kind";
}

TEST_F(SaveTest, ChangePathMovesTheFileWithoutOverwriting)
{
    Open();
    WriteModel("models/a.zmd", {.name = "Standard"});
    WriteModel("models/b.zmd", {.name = "Autre"});
    library.Refresh(0);

    const std::string moved = scratch.Windows("models/y.txt");
    ASSERT_TRUE(library.ChangePath("Factures@Standard", moved.c_str()));
    EXPECT_EQ(Text(library.GetPath("Factures@Standard")), moved + ".zmd") << "a model extension is added";
    EXPECT_TRUE(fs::exists(scratch.Native("models/y.txt.zmd")));
    EXPECT_FALSE(fs::exists(scratch.Native("models/a.zmd")));

    ASSERT_TRUE(library.ChangePath("Factures", "Standard", scratch.Windows("models/z.ZMN").c_str()));
    EXPECT_TRUE(fs::exists(scratch.Native("models/z.ZMN"))) << "a model extension is kept";

    const std::string autre = Contents(scratch.Native("models/b.zmd"));
    EXPECT_FALSE(library.ChangePath("Factures@Standard", scratch.Windows("models/b.zmd").c_str()));
    EXPECT_EQ(Contents(scratch.Native("models/b.zmd")), autre) << "an existing file is never replaced";
    EXPECT_EQ(Text(library.GetPath("Factures@Standard")), scratch.Windows("models/z.ZMN"));
    EXPECT_FALSE(library.ChangePath("Factures@Absent", scratch.Windows("models/c.zmd").c_str()));
    EXPECT_FALSE(library.ChangePath("Factures@Standard", ""));
}

TEST_F(SaveTest, DestroyModeleSendsTheFileToTheTrash)
{
    EnvOverride data("XDG_DATA_HOME", scratch.Native("data"));
    Open();
    WriteModel("models/a.zmd", {.name = "Standard"});
    library.Refresh(0);
    EXPECT_FALSE(library.DestroyModele("Factures@Absent"));
    EXPECT_TRUE(fs::exists(scratch.Native("models/a.zmd"))) << "a key the library lacks touches no file";
    ASSERT_TRUE(library.DestroyModele("Factures", "Standard"));
    EXPECT_FALSE(fs::exists(scratch.Native("models/a.zmd")));
    EXPECT_TRUE(fs::exists(scratch.Native("data/Trash/files/a.zmd")));
    EXPECT_TRUE(library.IsEmpty());
}
