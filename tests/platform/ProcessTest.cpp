#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sys/Process.h"
#include "platform/sys/PathMapping.h"
#include "tests/support/EnvOverride.h"
#include "tests/support/ScratchFolder.h"

using namespace std::chrono_literals;

namespace {

std::vector<std::string> ReadLines(const std::string& native)
{
    std::ifstream in(native);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class ProcessTest : public ::testing::Test {
protected:
    std::string LogPath() const { return scratch.Native("args.log"); }
    ScratchFolder scratch;
    EnvOverride log{"NUV_FAKE_DESIGNER_LOG", LogPath()};
};

} // namespace

TEST_F(ProcessTest, ArgumentsArriveWholeWithoutAShell)
{
    const std::vector<std::string> args = {
        sys::FromNativePath(NUV_HELPER_FAKE_DESIGNER),
        "two words",
        "\"quoted\" and 'single'",
        "$HOME;echo hacked|*",
        "back\\slash",
        "caf\xE9",
        "",
    };
    uint32_t error = 99;
    sys::Process child = sys::Process::Start(args, scratch.Windows(), &error);
    ASSERT_TRUE(child.IsStarted()) << error;
    EXPECT_EQ(error, 0u);
    ASSERT_EQ(child.Wait(10s), sys::Process::WaitResult::Exited);
    EXPECT_EQ(child.ExitCode(), 0);

    const std::vector<std::string> lines = ReadLines(LogPath());
    ASSERT_EQ(lines.size(), args.size() + 1) << "one line per argument after the current folder";
    EXPECT_EQ(lines[0], scratch.Native()) << "the working folder is the one asked for";
    EXPECT_EQ(lines[1], NUV_HELPER_FAKE_DESIGNER);
    EXPECT_EQ(lines[2], "two words");
    EXPECT_EQ(lines[3], "\"quoted\" and 'single'");
    EXPECT_EQ(lines[4], "$HOME;echo hacked|*") << "no shell expands or splits anything";
    EXPECT_EQ(lines[5], "back\\slash");
    EXPECT_EQ(lines[6], "caf\xC3\xA9") << "text reaches the child in UTF-8";
    EXPECT_EQ(lines[7], "");
}

TEST_F(ProcessTest, ProgramsThatCannotStart)
{
    scratch.Write("plain.txt", "not a program");
    ::chmod(scratch.Native("plain.txt").c_str(), 0644);
    struct Case {
        std::vector<std::string> args;
        std::string folder;
        uint32_t error;
        const char* intent;
    };
    const Case cases[] = {
        {{}, "", 87, "no program at all"},
        {{scratch.Windows("missing")}, "", 2, "a program that is not there"},
        {{scratch.Windows("plain.txt")}, "", 5, "a file without execute permission"},
        {{scratch.Windows()}, "", 5, "a folder"},
        {{"nuv-no-such-program-anywhere"}, "", 2, "a bare name found nowhere on PATH"},
        {{sys::FromNativePath(NUV_HELPER_DO_NOTHING), std::string("a\0b", 3)}, "", 87, "a zero byte inside an argument"},
        {{sys::FromNativePath(NUV_HELPER_DO_NOTHING)}, scratch.Windows("nowhere"), 267, "a working folder that is not there"},
    };
    for (const Case& c : cases) {
        uint32_t error = 0;
        const sys::Process child = sys::Process::Start(c.args, c.folder, &error);
        EXPECT_FALSE(child.IsStarted()) << c.intent;
        EXPECT_EQ(error, c.error) << c.intent;
    }
}

TEST_F(ProcessTest, BareNamesComeFromPathAndExitCodesAreKept)
{
    const EnvOverride path("PATH", "/usr/bin:/bin");
    sys::Process ok = sys::Process::Start({"true"}, "");
    sys::Process failed = sys::Process::Start({"false"}, "");
    ASSERT_TRUE(ok.IsStarted());
    ASSERT_TRUE(failed.IsStarted());
    ASSERT_EQ(ok.Wait(10s), sys::Process::WaitResult::Exited);
    ASSERT_EQ(failed.Wait(10s), sys::Process::WaitResult::Exited);
    EXPECT_EQ(ok.ExitCode(), 0);
    EXPECT_EQ(failed.ExitCode(), 1);

    const EnvOverride relative("PATH", ".");
    EXPECT_FALSE(sys::Process::Start({"true"}, "/usr/bin").IsStarted()) << "a relative PATH entry is never searched";
}

TEST_F(ProcessTest, TimeOutThenKill)
{
    const std::string pidFile = scratch.Native("pid");
    sys::Process child = sys::Process::Start({sys::FromNativePath(NUV_HELPER_SLEEP_LONG), pidFile}, "");
    ASSERT_TRUE(child.IsStarted());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(child.Wait(300ms), sys::Process::WaitResult::TimedOut);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    child.Kill();
    EXPECT_EQ(child.Wait(0ms), sys::Process::WaitResult::Exited);
    EXPECT_EQ(child.ExitCode(), -1) << "ended by a signal";

    const std::vector<std::string> lines = ReadLines(pidFile);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(::kill(std::stoi(lines[0]), 0), -1);
    EXPECT_EQ(errno, ESRCH) << "the child is gone, not left behind";
}

TEST(ProcessArguments, ValuesThatCouldActAsSwitchesOrSplitLinesAreRefused)
{
    const struct {
        const char* value;
        bool safe;
        const char* intent;
    } cases[] = {
        {"", true, "an empty value changes nothing"},
        {"C:\\Mod\\a-b.zmd", true, "a dash inside is plain text"},
        {"-Dico", false, "a leading dash reads as a switch"},
        {"a\nb", false, "a line feed could split a line"},
        {"a\tb", false, "a TAB is a control character"},
        {"a\x7F", false, "DEL is a control character"},
        {"d\xE9" "but", true, "code page 1252 letters are text"},
        {"\x80\x8A\x9F", true, "so are the other bytes from 0x80 to 0x9F"},
        {"a\x81", false, "0x81 has no letter and reaches the program as a C1 control"},
        {"a\x8D", false, "as does 0x8D"},
        {"a\x8F", false, "0x8F"},
        {"a\x90", false, "0x90"},
        {"a\x9D", false, "and 0x9D"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sys::IsSafeArgumentValue(c.value), c.safe) << c.intent;
    EXPECT_FALSE(sys::HasControlCharacter("-x")) << "a switch is not a control character";
    EXPECT_TRUE(sys::HasControlCharacter(std::string_view("a\0b", 3))) << "a zero byte is one";
}
