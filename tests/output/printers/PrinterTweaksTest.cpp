#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>

#include "foundation/process/AppIdentity.h"
#include "output/printers/EPrinter.h"
#include "output/printers/TweakFile.h"
#include "platform/hostlibs/Xml.h"
#include "platform/spool/FakePrintSystem.h"
#include "platform/spool/PrintSystem.h"
#include "tests/support/EnvOverride.h"
#include "tests/support/ScratchFolder.h"

using spool::FakePrintSystem;

namespace {

const char* const kTableOrder[] = {"DontUseDriverForEMF", "DontPrintEMF",  "RotateExtent",   "NoDuplex",
                                   "NoCollate",           "NoNup",         "UseFaxProtocol", "UseConvProtocol",
                                   "IsCharPrinter",       "DontHandlePaper", "IsAmyuni",     "FaxProtocol",
                                   "ConvProtocols",       "OffsetCorrect", "SizeCorrect"};

// Tweak folders of this test only; the common one writable unless a test says otherwise.
class TweakTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_fake = std::make_shared<FakePrintSystem>();
        spool::SetPrintSystem(m_fake);
        EPrinter::iInitEPrinter();
        std::filesystem::create_directories(m_folders.Native("common"));
        std::filesystem::create_directories(m_folders.Native("user"));
    }
    void TearDown() override { spool::SetPrintSystem(nullptr); }

    std::string CommonFile(const std::string& driver) const { return Under("common", driver); }
    std::string UserFile(const std::string& driver) const { return Under("user", driver); }
    std::string Under(const std::string& base, const std::string& driver) const
    {
        return m_folders.Native(base + "/" + GetAppSocietyID().GetString() + "/Printers/" + driver + ".xml");
    }
    static std::string Read(const std::string& native)
    {
        std::ifstream in(native, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The tweak names of a file in their order, and their values by name.
    static std::vector<std::string> Names(const std::string& text, std::map<std::string, std::string>* values = nullptr)
    {
        xml::Document d;
        EXPECT_TRUE(d.Parse(text)) << text;
        std::vector<std::string> names;
        for (const xml::Element& e : d.Root().Children()) {
            names.push_back(e.Attribute("name").value_or("?"));
            if (values)
                (*values)[names.back()] = e.Attribute("val").value_or("?");
        }
        return names;
    }

    std::shared_ptr<FakePrintSystem> m_fake;
    ScratchFolder m_folders;
    EnvOverride m_common{"XDG_DATA_DIRS", m_folders.Native("common")};
    EnvOverride m_user{"XDG_CONFIG_HOME", m_folders.Native("user")};
};

} // namespace

// Binding writes a complete file in table order; a second printer of that driver reads the
// values back, the page correction included.
TEST_F(TweakTest, WrittenCompleteInTableOrderAndReadBack)
{
    m_fake->AddPrinter(FakePrintSystem::Laser("Laser", "Fake Laser"));
    EPrinter p;
    ASSERT_TRUE(p.SetPrinterA("Laser", "", "", nullptr));
    const std::string text = Read(CommonFile("Fake Laser"));
    std::map<std::string, std::string> values;
    EXPECT_EQ(Names(text, &values), std::vector<std::string>(std::begin(kTableOrder), std::end(kTableOrder)));
    EXPECT_EQ(values["NoNup"], "true");
    EXPECT_EQ(values["NoDuplex"], "false");
    EXPECT_EQ(values["ConvProtocols"], "");
    EXPECT_EQ(values["OffsetCorrect"], "0.000000;0.000000");
    EXPECT_EQ(values["SizeCorrect"], "1.000000;1.000000");
    EXPECT_TRUE(p.GetTweakProblems().IsEmpty()) << p.GetTweakProblems().GetString();

    p.SetExtCap(DontPrintEMF, true);
    p.SetExtCap(NoNup, false);
    p.SetPageCorrec(1.25, -2.5, 1.02, 0.98);
    ASSERT_TRUE(p.SaveTweaks());
    EXPECT_EQ(Names(Read(CommonFile("Fake Laser")), &values).size(), 15u);
    EXPECT_EQ(values["OffsetCorrect"], "1.250000;-2.500000");

    const int before = m_fake->Calls("CreateDC");
    EPrinter q;
    ASSERT_TRUE(q.SetPrinterA("Laser", "", "", nullptr));
    EXPECT_EQ(m_fake->Calls("CreateDC"), before) << "a complete file needs no detection";
    EXPECT_TRUE(q.HasExtCap(DontPrintEMF, false));
    EXPECT_FALSE(q.HasExtCap(NoNup, false));
    double ox, oy, fx, fy;
    q.GetPageCorrec(ox, oy, fx, fy);
    EXPECT_DOUBLE_EQ(ox, 1.25);
    EXPECT_DOUBLE_EQ(oy, -2.5);
    EXPECT_DOUBLE_EQ(fx, 1.02);
    EXPECT_DOUBLE_EQ(fy, 0.98);
    // No temporary file is left beside it.
    int entries = 0;
    for ([[maybe_unused]] const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(CommonFile("Fake Laser")).parent_path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

// The values a file gives, by rows: names and values read without case, protocols and
// corrections as the table of the file says, bad values left to detection and defaults.
TEST_F(TweakTest, ValuesReadFromFiles)
{
    struct Case {
        const char* intent;
        const char* tweaks; // inside <tweaks>
        bool noNup;
        FaxProtocol fax;
        std::vector<ConvertProtocol> protocols;
        double fx, fy, ox;
        bool problems;
    };
    const Case cases[] = {
        {"a lower-case nonup only", R"(<tweak name="nonup" val="FALSE"/>)", false, FaxNone, {ConvNone}, 1, 1, 0, false},
        {"protocols in any case, unknown ones reported", R"(<tweak name="ConvProtocols" val="pdf,Word,TIFF"/><tweak name="UseConvProtocol" val="true"/><tweak name="IsAmyuni" val="false"/>)", true,
         FaxNone, {ConvPDF, ConvTIFF}, 1, 1, 0, true},
        {"decimal comma, factor out of range", R"(<tweak name="SizeCorrect" val="1,02;0.4"/>)", true, FaxNone,
         {ConvNone}, 1.02, 1.0, 0, false},
        {"a fax protocol by name", R"(<tweak name="faxprotocol" val="olitec"/><tweak name="UseFaxProtocol" val="0"/>)",
         true, FaxOlitec, {ConvNone}, 1, 1, 0, false},
        {"unknown names and a non-boolean", R"(<tweak name="Colour" val="1"/><tweak name="NoNup" val="perhaps"/><x/>)",
         true, FaxNone, {ConvNone}, 1, 1, 0, true},
        {"an absurd offset", R"(<tweak name="OffsetCorrect" val="1e300;2"/>)", true, FaxNone, {ConvNone}, 1, 1, 0, true},
        {"offsets that are numbers", R"(<tweak name="OffsetCorrect" val="-3.5;2"/>)", true, FaxNone, {ConvNone}, 1, 1,
         -3.5, false},
        {"text after a number", R"(<tweak name="SizeCorrect" val="1.1mm;1"/>)", true, FaxNone, {ConvNone}, 1, 1, 0,
         true},
    };
    m_fake->AddPrinter(FakePrintSystem::Laser("Laser", "Fake Laser"));
    for (const Case& c : cases) {
        m_folders.Write("common/" + std::string(GetAppSocietyID().GetString()) + "/Printers/Fake Laser.xml",
                        std::string("<tweaks>") + c.tweaks + "</tweaks>");
        EPrinter p;
        ASSERT_TRUE(p.SetPrinterA("Laser", "", "", nullptr)) << c.intent;
        EXPECT_EQ(p.HasExtCap(NoNup, false), c.noNup) << c.intent;
        EXPECT_EQ(p.GetFaxProtocol(), c.fax) << c.intent;
        const PUniqueT<ConvertProtocol> set = p.GetConvProtocols();
        ASSERT_EQ(set.Size(), c.protocols.size()) << c.intent;
        for (unsigned i = 0; i < set.Size(); ++i)
            EXPECT_EQ(set.GetAt(i), c.protocols[i]) << c.intent;
        double ox, oy, fx, fy;
        p.GetPageCorrec(ox, oy, fx, fy);
        EXPECT_DOUBLE_EQ(fx, c.fx) << c.intent;
        EXPECT_DOUBLE_EQ(fy, c.fy) << c.intent;
        EXPECT_DOUBLE_EQ(ox, c.ox) << c.intent;
        EXPECT_EQ(!p.GetTweakProblems().IsEmpty(), c.problems) << c.intent << ": " << p.GetTweakProblems().GetString();
        // Every such file was incomplete: it is now whole, in table order.
        EXPECT_EQ(Names(Read(CommonFile("Fake Laser"))),
                  std::vector<std::string>(std::begin(kTableOrder), std::end(kTableOrder)))
            << c.intent;
    }
}

// A file that is no tweak document is reported and left as it was; the printer takes the
// detected values.
TEST_F(TweakTest, DamagedFilesAreRefusedAndKept)
{
    const struct {
        const char* intent;
        std::string text;
    } cases[] = {
        {"broken XML", "<tweaks><tweak name=\"NoNup\" val=\"false\"></tweaks>"},
        {"a DTD", "<!DOCTYPE tweaks [<!ENTITY e \"x\">]><tweaks><tweak name=\"NoNup\" val=\"false\"/></tweaks>"},
        {"another root", "<settings><tweak name=\"NoNup\" val=\"false\"/></settings>"},
        {"too large", "<tweaks>" + std::string(70000, ' ') + "<tweak name=\"NoNup\" val=\"false\"/></tweaks>"},
    };
    m_fake->AddPrinter(FakePrintSystem::Laser("Laser", "Fake Laser"));
    for (const auto& c : cases) {
        m_folders.Write("common/" + std::string(GetAppSocietyID().GetString()) + "/Printers/Fake Laser.xml", c.text);
        EPrinter p;
        ASSERT_TRUE(p.SetPrinterA("Laser", "", "", nullptr)) << c.intent;
        EXPECT_TRUE(p.HasExtCap(NoNup, false)) << c.intent << ": detected, not read";
        EXPECT_FALSE(p.GetTweakProblems().IsEmpty()) << c.intent;
        EXPECT_EQ(Read(CommonFile("Fake Laser")), c.text) << c.intent;
    }
}

// File names and places.
TEST_F(TweakTest, PathsAndTheCommonFolder)
{
    m_fake->AddPrinter(FakePrintSystem::Laser("Slash", "HP 4/5 PCL"));
    EPrinter p;
    ASSERT_TRUE(p.SetPrinterA("Slash", "", "", nullptr));
    const Chaine common = p.iTweakFilePathDefault(true);
    EXPECT_EQ(std::string(common.GetFileName().GetString()).find('/'), std::string::npos);
    EXPECT_TRUE(common.GetFileName().Right(4).EqualsNoCase(".xml"));
    EXPECT_EQ(p.iTweakFilePathCurrent(true), common);
    EXPECT_EQ(p.iTweakFilePathCurrent(false), common);
    EXPECT_FALSE(std::filesystem::exists(m_folders.Native("user/" + std::string(GetAppSocietyID().GetString()) +
                                                          "/Printers/" + common.GetFileName().GetString())));

    // A printer without a driver model reads and writes nothing.
    EPrinter unbound;
    EXPECT_FALSE(unbound.LoadTweaks());
    EXPECT_TRUE(unbound.HasExtCap(NoDuplex, false)); // detected: no answer from a driver
    EXPECT_TRUE(unbound.SaveTweaks());

    // The reset removes the file and writes a detected one.
    p.SetExtCap(DontPrintEMF, true);
    p.SaveTweaks();
    EXPECT_TRUE(p.SetExtCapsToDefault());
    EXPECT_FALSE(p.HasExtCap(DontPrintEMF, false));
    EXPECT_NE(Read(sys::ToNativePath(common.GetString())).find("\"DontPrintEMF\" val=\"false\""), std::string::npos);
}

// A link in the common folder is replaced by the file, never written through.
TEST_F(TweakTest, ALinkIsReplacedNotWrittenThrough)
{
    m_fake->AddPrinter(FakePrintSystem::Laser("Laser", "Fake Laser"));
    const std::string victim = m_folders.Native("victim.txt");
    ScratchFolder::WriteNative(victim, "<tweaks/>");
    std::filesystem::create_directories(std::filesystem::path(CommonFile("Fake Laser")).parent_path());
    std::filesystem::create_symlink(victim, CommonFile("Fake Laser"));
    EPrinter p;
    ASSERT_TRUE(p.SetPrinterA("Laser", "", "", nullptr));
    EXPECT_EQ(Read(victim), "<tweaks/>");
    EXPECT_FALSE(std::filesystem::is_symlink(CommonFile("Fake Laser")));
    EXPECT_EQ(Names(Read(CommonFile("Fake Laser"))).size(), 15u);
}

// A user who may not administer the common file reads it while they have none of their
// own, and writes their own.
TEST_F(TweakTest, CommonFileReadButNotWrittenByOthers)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the super-user may write every folder";
    m_fake->AddPrinter(FakePrintSystem::Laser("Laser", "Fake Laser"));
    m_folders.Write("common/" + std::string(GetAppSocietyID().GetString()) + "/Printers/Fake Laser.xml",
                    "<tweaks><tweak name=\"DontPrintEMF\" val=\"true\"/></tweaks>");
    const std::string folder = std::filesystem::path(CommonFile("Fake Laser")).parent_path().string();
    ::chmod(folder.c_str(), 0555);
    EPrinter p;
    ASSERT_TRUE(p.SetPrinterA("Laser", "", "", nullptr));
    ::chmod(folder.c_str(), 0755);
    EXPECT_TRUE(p.HasExtCap(DontPrintEMF, false));
    EXPECT_EQ(Names(Read(UserFile("Fake Laser"))).size(), 15u);
    EXPECT_EQ(Names(Read(CommonFile("Fake Laser"))).size(), 1u);
}

// Without a common folder, the user's own file is read and written.
TEST_F(TweakTest, NoCommonFolderMeansTheUserFile)
{
    const EnvOverride missing("XDG_DATA_DIRS", m_folders.Native("nowhere"));
    m_fake->AddPrinter(FakePrintSystem::Laser("Laser", "Fake Laser"));
    m_folders.Write("user/" + std::string(GetAppSocietyID().GetString()) + "/Printers/Fake Laser.xml",
                    "<tweaks><tweak name=\"DontPrintEMF\" val=\"true\"/></tweaks>");
    EPrinter p;
    ASSERT_TRUE(p.SetPrinterA("Laser", "", "", nullptr));
    EXPECT_TRUE(p.HasExtCap(DontPrintEMF, false));
    EXPECT_EQ(Names(Read(UserFile("Fake Laser"))).size(), 15u);
    EXPECT_FALSE(std::filesystem::exists(m_folders.Native("nowhere")));
}

TEST(TweakFileText, PairsAndBooleans)
{
    EXPECT_STREQ(TweakFile::FormatPair(1.5, -0.25), "1.500000;-0.250000");
    const auto pair = TweakFile::ParsePair("1,02;0.4");
    ASSERT_TRUE(pair);
    EXPECT_DOUBLE_EQ(pair->first, 1.02);
    EXPECT_DOUBLE_EQ(pair->second, 0.4);
    EXPECT_FALSE(TweakFile::ParsePair("1;2;3"));
    EXPECT_FALSE(TweakFile::ParsePair("1;"));
    EXPECT_FALSE(TweakFile::ParsePair("nan;1"));
    PrinterTweaks t;
    std::vector<std::string> problems;
    ASSERT_TRUE(TweakFile::Parse("<TWEAKS><tweak name='NoNup' val='1'/><tweak name='NoNup' val='0'/></TWEAKS>", t,
                                 problems));
    EXPECT_EQ(t.caps[NoNup], true) << "the first of a name counts";
    EXPECT_TRUE(problems.empty());
}
