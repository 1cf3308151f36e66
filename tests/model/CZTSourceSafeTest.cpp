#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/locale/ELoc.h"
#include "model/library/CZTSourceSafe.h"
#include "platform/hostlibs/NUVOptions.h"
#include "platform/sys/MessageBox.h"
#include "platform/sys/PathMapping.h"
#include "tests/support/ChainePrinter.h"
#include "tests/support/EnvOverride.h"
#include "tests/support/ScratchFolder.h"

using namespace std::chrono_literals;

namespace {

using Lines = std::vector<std::string>;

Lines ReadLines(const std::string& native)
{
    std::ifstream in(native);
    Lines lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }
const std::string kFake = Quoted(NUV_HELPER_FAKE_DESIGNER);
const std::string kMakeWritable = Quoted(NUV_HELPER_MAKE_WRITABLE);
const std::string kDoNothing = Quoted(NUV_HELPER_DO_NOTHING);

class CZTSourceSafeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ELoc::SetLanguage(1036);
        SetNUVOptions(0x2);
        sys::SetInteractive(true);
        m_previousSink = sys::SetMessageSink(sink);
        scratch.Write("models/Factures # Standard.zmd", "model");
        ::chmod(scratch.Native("models/Factures # Standard.zmd").c_str(), 0444);
    }
    void TearDown() override
    {
        sys::SetMessageSink(m_previousSink);
        sys::SetInteractive(false);
        SetNUVOptions(0);
    }

    // The trusted configuration, in the engine's settings folder.
    void Configure(const std::string& project, const std::string& change, const std::string& extract,
                   const std::string& where = "config/nuvprn/sszt.ini")
    {
        std::string text = "[Projects]\r\n";
        if (!project.empty())
            text += "Modeles=" + project + "\r\n";
        text += "[SourceSafe]\r\n";
        if (!change.empty())
            text += "ChangeProject=" + change + "\r\n";
        if (!extract.empty())
            text += "Extract=" + extract + "\r\n";
        scratch.Write(where, text);
    }

    Chaine Model() const { return scratch.Windows("models/Factures # Standard.zmd").c_str(); }
    bool ModelWritable() const
    {
        struct stat st{};
        return ::stat(scratch.Native("models/Factures # Standard.zmd").c_str(), &st) == 0 && (st.st_mode & S_IWUSR);
    }
    bool FakeRan() const { return std::filesystem::exists(scratch.Native("fake.log")); }

    ScratchFolder scratch;
    EnvOverride config{"XDG_CONFIG_HOME", scratch.Native("config")};
    EnvOverride log{"NUV_FAKE_DESIGNER_LOG", scratch.Native("fake.log")};
    std::shared_ptr<sys::ScriptedMessageSink> sink = std::make_shared<sys::ScriptedMessageSink>();

private:
    std::shared_ptr<sys::MessageSink> m_previousSink;
};

} // namespace

TEST_F(CZTSourceSafeTest, WhenExtractionDoesNotApply)
{
    sink->Answer(sys::IDYES);
    Configure("$/Modeles", kFake, kFake);
    struct Case {
        uint32_t options;
        const char* intent;
    };
    const Case options[] = {
        {0x0, "no developer option"},
        {0x1 | 0x4, "the other developer bits do not enable it"},
    };
    for (const Case& c : options) {
        SetNUVOptions(c.options);
        EXPECT_EQ(CZTSourceSafe::ReadFromSourceSafe(Model()), -1) << c.intent;
    }
    SetNUVOptions(0x2);

    ::chmod(scratch.Native("models/Factures # Standard.zmd").c_str(), 0644);
    EXPECT_EQ(CZTSourceSafe::ReadFromSourceSafe(Model()), -1) << "a writable file needs no extraction";
    ::chmod(scratch.Native("models/Factures # Standard.zmd").c_str(), 0444);

    const char* keys[][3] = {
        {"", "x", "x"},
        {"$/Modeles", "", "x"},
        {"$/Modeles", "x", ""},
    };
    for (const auto& k : keys) {
        Configure(k[0], k[1][0] ? kFake : "", k[2][0] ? kFake : "");
        EXPECT_EQ(CZTSourceSafe::ReadFromSourceSafe(Model()), -1) << "an incomplete configuration";
    }
    EXPECT_TRUE(sink->Boxes().empty()) << "no question was asked";
    EXPECT_FALSE(FakeRan());
}

TEST_F(CZTSourceSafeTest, AConfigurationBesideTheModelIsNeverRead)
{
    sink->Answer(sys::IDYES);
    Configure("$/Modeles", kFake, kFake, "models/sszt.ini");
    EXPECT_EQ(CZTSourceSafe::ReadFromSourceSafe(Model()), -1);
    EXPECT_TRUE(sink->Boxes().empty());
    EXPECT_FALSE(FakeRan()) << "a file dropped next to a model names no command";
}

TEST_F(CZTSourceSafeTest, NoAnswerRunsNothing)
{
    sink->Answer(sys::IDNO);
    Configure("$/Modeles", kFake, kFake);
    EXPECT_EQ(CZTSourceSafe::ReadFromSourceSafe(Model()), 0);
    const auto boxes = sink->Boxes();
    ASSERT_EQ(boxes.size(), 1u) << "the question only, no failure message";
    EXPECT_EQ(boxes[0].text, "Voulez-vous extraire par SourceSafe le fichier " + std::string(Model()) +
                                 " du projet $/Modeles ?");
    EXPECT_EQ(boxes[0].style, sys::MB_YESNO | sys::MB_ICONQUESTION);
    EXPECT_FALSE(FakeRan());

    sys::SetInteractive(false);
    EXPECT_EQ(CZTSourceSafe::ReadFromSourceSafe(Model()), 0) << "a batch run is never asked and never extracts";
    EXPECT_EQ(sink->Boxes().size(), 1u);
    EXPECT_FALSE(FakeRan());
}

TEST_F(CZTSourceSafeTest, Outcomes)
{
    struct Case {
        std::string change;
        std::string extract;
        int result;
        bool failureMessage;
        const char* intent;
    };
    const Case cases[] = {
        {kDoNothing, kMakeWritable + " #d#f", 1, false, "the extraction made the file writable"},
        {kDoNothing, kDoNothing, 0, true, "a command that succeeds without extracting"},
        {kMakeWritable + " #dnothing-here", kMakeWritable + " #d#f", 0, true,
         "a project command that exits with an error"},
        {kDoNothing, "nuv-no-such-tool #f", 0, true, "a command that cannot start"},
        {kDoNothing, kMakeWritable + " \"#d#f", 0, true, "a quote left open"},
    };
    for (const Case& c : cases) {
        ::chmod(scratch.Native("models/Factures # Standard.zmd").c_str(), 0444);
        auto local = std::make_shared<sys::ScriptedMessageSink>();
        sys::SetMessageSink(local);
        local->Answer(sys::IDYES);
        Configure("$/Modeles", c.change, c.extract);
        EXPECT_EQ(CZTSourceSafe::ReadFromSourceSafe(Model()), c.result) << c.intent;
        const auto boxes = local->Boxes();
        ASSERT_EQ(boxes.size(), c.failureMessage ? 2u : 1u) << c.intent;
        if (c.failureMessage) {
            EXPECT_EQ(boxes[1].text, "L'extraction du fichier " + std::string(Model()) + " a \xE9" "chou\xE9 !");
            EXPECT_EQ(boxes[1].style, sys::MB_ICONERROR);
        }
        EXPECT_EQ(ModelWritable(), c.result == 1) << c.intent;
    }
}

TEST_F(CZTSourceSafeTest, PlaceholdersFillWholeArguments)
{
    ASSERT_TRUE(CZTSourceSafe::DoSourceSafeAction((kFake + " \"#f|#f\" -P#p #d \"say \"\"hi\"\"\" #x #").c_str(),
                                                  "$/Mod\xE8les", Model()));
    const Lines lines = ReadLines(scratch.Native("fake.log"));
    const Lines expected = {
        scratch.Native("models"),
        NUV_HELPER_FAKE_DESIGNER,
        "Factures # Standard.zmd|Factures # Standard.zmd",
        "-P$/Mod\xC3\xA8les",
        scratch.Native("models") + "/",
        "say \"hi\"",
        "#x",
        "#",
    };
    EXPECT_EQ(lines, expected) << "run in the model's folder; a name with blanks stays one argument; \"#f\" twice";
}

TEST_F(CZTSourceSafeTest, HostileValuesStopTheCommand)
{
    scratch.Write("models/-rf.zmd", "model");
    EXPECT_FALSE(CZTSourceSafe::DoSourceSafeAction((kFake + " #f").c_str(), "p", scratch.Windows("models/-rf.zmd").c_str()))
        << "a file name that would read as a switch";
    EXPECT_FALSE(CZTSourceSafe::DoSourceSafeAction((kFake + " #p").c_str(), "p\nq", Model())) << "a line break";
    EXPECT_FALSE(FakeRan());
    EXPECT_TRUE(CZTSourceSafe::DoSourceSafeAction((kFake + " #p").c_str(), "p-q", Model())) << "'-' elsewhere is fine";
}

TEST_F(CZTSourceSafeTest, ACommandPastTheLimitIsKilled)
{
    const auto previous = CZTSourceSafe::SetTimeLimit(1000ms);
    EXPECT_EQ(previous, 120000ms) << "two minutes unless changed";
    const std::string pidFile = scratch.Native("sleeper.pid");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(CZTSourceSafe::DoSourceSafeAction((Quoted(NUV_HELPER_SLEEP_LONG) + " " + pidFile).c_str(), "p", Model()));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    CZTSourceSafe::SetTimeLimit(previous);
    EXPECT_GE(elapsed, 1000ms);
    EXPECT_LT(elapsed, 20s);
    const Lines pid = ReadLines(pidFile);
    ASSERT_EQ(pid.size(), 1u);
    EXPECT_EQ(::kill(std::stoi(pid[0]), 0), -1);
    EXPECT_EQ(errno, ESRCH) << "the command is not left running";
}
