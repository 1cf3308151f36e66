#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/locale/ELoc.h"
#include "foundation/process/GlobalDico.h"
#include "model/library/EZentab.h"
#include "platform/hostlibs/EFolder.h"
#include "platform/hostlibs/EGlobalMacros.h"
#include "platform/hostlibs/SpecialNUVPath.h"
#include "platform/registry/Registry.h"
#include "platform/sys/MessageBox.h"
#include "platform/sys/PathMapping.h"
#include "tests/support/ChainePrinter.h"
#include "tests/support/EnvOverride.h"
#include "tests/support/ScratchFolder.h"

namespace {

using Args = std::vector<std::string>;

// The host is "Facturation" for every test of this program, as the short name is kept once read.
class EZentabTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDico::Instance().Set("App.ShortName", "Facturation");
        GlobalDico::Instance().Set("App.Name", "Facturation Pro");
        ELoc::SetLanguage(1036);
        reg::SetHostRegistry(registry);
        sys::SetInteractive(true);
        m_previousSink = sys::SetMessageSink(sink);
    }
    void TearDown() override
    {
        sys::SetMessageSink(m_previousSink);
        sys::SetInteractive(false);
        reg::SetHostRegistry(nullptr);
        EGlobalMacros::Undefine("DEMO");
        EGlobalMacros::Undefine("avoir");
    }

    void UseFakeDesigner() { SetZentabPath(sys::FromNativePath(NUV_HELPER_FAKE_DESIGNER)); }
    void SetZentabPath(const std::string& path)
    {
        registry->SetValue("Settings", "ZentabPath", reg::Value::OfText(path));
    }

    // What the fake designer wrote: its arguments after the program; nothing when it never ran.
    Args Received(bool expectRun = true) const
    {
        const std::string log = scratch.Native("designer.log");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(expectRun ? 10 : 0);
        while (!std::filesystem::exists(log) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::ifstream in(log);
        Args lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        if (lines.size() >= 2)
            lines.erase(lines.begin(), lines.begin() + 2); // its current folder and its own path
        return lines;
    }

    // Without the program: the arguments as Run hands them over.
    static Args Arguments(const EZentab& zentab)
    {
        Args args;
        for (const Chaine& arg : zentab.GetArguments("\\p"))
            args.emplace_back(arg.GetString());
        args.erase(args.begin());
        return args;
    }

    ScratchFolder scratch;
    EnvOverride data{"XDG_DATA_HOME", scratch.Native("data")};
    EnvOverride log{"NUV_FAKE_DESIGNER_LOG", scratch.Native("designer.log")};
    std::shared_ptr<reg::Store> registry = reg::NewMemoryStore();
    std::shared_ptr<sys::ScriptedMessageSink> sink = std::make_shared<sys::ScriptedMessageSink>();

private:
    std::shared_ptr<sys::MessageSink> m_previousSink;
};

std::string Special(int folder) { return SpecialNUVPath::Get(folder, SpecialNUVPath::kAsIs); }

} // namespace

TEST_F(EZentabTest, TheDesignerReceivesEverySwitchInOrder)
{
    EGlobalMacros::Define("DEMO");
    EGlobalMacros::Define("avoir");
    UseFakeDesigner();
    EZentab zentab;
    zentab.SetFolder(EFolder(scratch.Windows("dossier")), 3);
    zentab.SetDico("C:\\Dico\\compta.dic");
    zentab.SetValuesPath("C:\\Valeurs\\v 1.txt");
    zentab.SetLanguage(1036);
    zentab.SetCountry("CH");
    zentab.SetMaximize(true);
    zentab.SetFamille("Factures");
    zentab.SetModele("Standard \"A\"");
    ASSERT_TRUE(zentab.Run());
    EXPECT_TRUE(sink->Boxes().empty());

    const std::string data = scratch.Windows("dossier") + "\\Modeles\\Facturation Pro";
    const Args expected = {
        "-Dico", "C:\\Dico\\compta.dic",
        "-Modeles0", Special(SpecialNUVPath::kMasterModels),
        "-Modeles1", Special(SpecialNUVPath::kModels),
        "-Modeles4", SpecialNUVPath::Get(SpecialNUVPath::Legacy::kModels, SpecialNUVPath::kAsIs),
        "-Modeles2", data,
        "-Modeles3", data + "\\3",
        "-Formats0", Special(SpecialNUVPath::kMasterFormats),
        "-Formats1", Special(SpecialNUVPath::kFormats),
        "-Values", "C:\\Valeurs\\v 1.txt",
        "-Language", "1036",
        "-Country", "CH",
        "-Macro", "avoir",
        "-Macro", "DEMO",
        "-Max",
        "Factures@Standard \"A\"",
    };
    EXPECT_EQ(Received(), expected) << "values with blanks and quotes arrive whole";
}

TEST_F(EZentabTest, AForeignApplicationTellsOnlyWhatWasSet)
{
    UseFakeDesigner();
    EZentab zentab("Paie");
    ASSERT_TRUE(zentab.Run());
    EXPECT_EQ(Received(), (Args{"-Dico", ""})) << "no folders, no macros, an empty dictionary";

    zentab.SetCountry("FR");
    EXPECT_EQ(Arguments(zentab), (Args{"-Dico", "", "-Country", "FR"}));
}

TEST_F(EZentabTest, ArgumentRules)
{
    EZentab zentab("Paie");
    zentab.AddModelesDir(EZentab::kDataDir, "\\d\\first");
    zentab.AddModelesDir(EZentab::kMasterDir, "\\d\\master");
    zentab.AddModelesDir(EZentab::kDataDir, "\\d\\second");
    EXPECT_EQ(Arguments(zentab), (Args{"-Dico", "", "-Modeles2", "\\d\\second", "-Modeles0", "\\d\\master"}))
        << "a kind set twice keeps its first place and takes the second path";

    zentab.AddModelesDir(EZentab::kDataDir, "");
    zentab.AddFormatsDir(EZentab::kModelsDir, "\\f");
    zentab.AddFormatsDir(EZentab::kModelsDir, "");
    EXPECT_EQ(Arguments(zentab), (Args{"-Dico", "", "-Modeles0", "\\d\\master"})) << "an empty path removes the kind";

    EZentab languages("Paie");
    languages.SetLanguage(1024);
    languages.SetFamille("Factures");
    EXPECT_EQ(Arguments(languages), (Args{"-Dico", ""})) << "1024 writes no switch; a family alone writes no model";
    languages.SetLanguage(2055);
    languages.SetModele("Standard");
    EXPECT_EQ(Arguments(languages), (Args{"-Dico", "", "-Language", "2055", "Factures@Standard"}));

    PTableauClefsNC macros;
    macros.Add("b");
    macros.Add("A");
    macros.Add("a");
    languages.SetMacros(macros);
    EXPECT_EQ(Arguments(languages),
              (Args{"-Dico", "", "-Language", "2055", "-Macro", "a", "-Macro", "b", "Factures@Standard"}))
        << "macros unique without case, in sorted order";
}

TEST_F(EZentabTest, TheHostsDefaults)
{
    EGlobalMacros::Define("DEMO");
    const EZentab zentab("FACTURATION");
    EXPECT_EQ(zentab.GetModelesDirs().Size(), 3u) << "the short name matches without case";
    EXPECT_EQ(zentab.GetModelesDirs().KeyAt(2), EZentab::kLegacyDir);
    EXPECT_EQ(zentab.GetFormatsDirs().Size(), 2u);
    ASSERT_EQ(zentab.GetMacros().Size(), 1u);
    EXPECT_STREQ(zentab.GetMacros().GetAt(0), "DEMO");
    EXPECT_TRUE(std::filesystem::is_directory(sys::ToNativePath(Special(SpecialNUVPath::kFormats))))
        << "the host's formats folder is created";
    EXPECT_FALSE(std::filesystem::exists(sys::ToNativePath(Special(SpecialNUVPath::kMasterModels))))
        << "the other folders are only named";

    const EZentab copy = zentab;
    EXPECT_EQ(Arguments(copy), Arguments(zentab));
}

TEST_F(EZentabTest, DataFolderModelsAreCreated)
{
    EZentab zentab("Paie");
    zentab.SetFolder(EFolder(scratch.Windows("dossier")), -1);
    ASSERT_EQ(zentab.GetModelesDirs().Size(), 1u) << "no numbered folder without an index";
    EXPECT_EQ(zentab.GetModelesDirs().KeyAt(0), EZentab::kDataDir);
    EXPECT_TRUE(std::filesystem::is_directory(scratch.Native("dossier/Modeles/Facturation Pro")));
    zentab.SetFolder(EFolder(scratch.Windows("dossier")), 0);
    EXPECT_TRUE(std::filesystem::is_directory(scratch.Native("dossier/Modeles/Facturation Pro/0")));
}

TEST_F(EZentabTest, WhereTheDesignerIs)
{
    EXPECT_STREQ(EZentab::GetZentabPath(), (Special(SpecialNUVPath::kPrograms) + "\\Zentab.exe").c_str())
        << "nothing in the registry: the programs folder";
    const EnvOverride bin("NuvBin", "\\opt\\zentab");
    SetZentabPath("%NuvBin%\\Zentab.exe");
    EXPECT_STREQ(EZentab::GetZentabPath(), "\\opt\\zentab\\Zentab.exe") << "variables are expanded";
}

TEST_F(EZentabTest, AMissingDesignerGives15005)
{
    const std::string missing = scratch.Windows("nowhere\\Zentab.exe");
    SetZentabPath(missing);
    EXPECT_FALSE(EZentab("Paie").Run());
    const auto boxes = sink->Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Impossible de lancer Zentabor (" + missing +
                                 ") !\nThe system cannot find the file specified.\r\n");
    EXPECT_EQ(boxes[0].style, sys::MB_ICONINFORMATION);

    sys::SetInteractive(false);
    EXPECT_FALSE(EZentab("Paie").Run());
    EXPECT_EQ(sink->Boxes().size(), 1u) << "silent when not interactive";
}

TEST_F(EZentabTest, HostileValuesAreRefused)
{
    struct Case {
        void (*set)(EZentab&);
        const char* intent;
    };
    const Case cases[] = {
        {[](EZentab& z) { z.SetDico("-Max"); }, "a dictionary that reads as a switch"},
        {[](EZentab& z) { z.SetCountry("CH\n-Max"); }, "a line break inside a value"},
        {[](EZentab& z) { z.AddModelesDir(EZentab::kMasterDir, "--help"); }, "a folder that reads as a switch"},
        {[](EZentab& z) { z.SetValuesPath("a\tb"); }, "a tab"},
        {[](EZentab& z) {
             PTableauClefsNC macros;
             macros.Add("-Dico");
             z.SetMacros(macros);
         }, "a macro that reads as a switch"},
        {[](EZentab& z) {
             z.SetFamille("-Factures");
             z.SetModele("x");
         }, "a family that starts the last argument with '-'"},
        {[](EZentab& z) { z.SetCountry("CH\x90"); }, "a byte that becomes a C1 control character"},
        {[](EZentab& z) {
             z.SetFamille("Fact@ures");
             z.SetModele("x");
         }, "a family holding '@' would split the last argument elsewhere"},
    };
    UseFakeDesigner();
    for (const Case& c : cases) {
        EZentab zentab("Paie");
        c.set(zentab);
        EXPECT_FALSE(zentab.Run()) << c.intent;
    }
    struct PathCase {
        std::string path;
        const char* intent;
    };
    const PathCase paths[] = {
        {"Zentab.exe", "a program named without a folder is never searched for"},
        {"nuv_fake_designer", "nor one that only a search would find"},
        {sys::FromNativePath(NUV_HELPER_FAKE_DESIGNER) + "\x01", "a control character in the path"},
    };
    for (const PathCase& c : paths) {
        SetZentabPath(c.path);
        EXPECT_FALSE(EZentab("Paie").Run()) << c.intent;
    }
    EXPECT_TRUE(Received(false).empty()) << "the designer never ran";
    const auto boxes = sink->Boxes();
    ASSERT_EQ(boxes.size(), std::size(cases) + std::size(paths));
    EXPECT_NE(boxes[0].text.find("The parameter is incorrect."), std::string::npos) << boxes[0].text;

    // A family may hold a '-' anywhere but at the start; a model may hold an '@'.
    UseFakeDesigner();
    EZentab fine("Paie");
    fine.SetFamille("Factures-2024");
    fine.SetModele("-x@y");
    ASSERT_TRUE(fine.Run());
    EXPECT_EQ(Received(), (Args{"-Dico", "", "Factures-2024@-x@y"}));
}
