#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/sys/PathMapping.h"
#include "tests/support/ChainePrinter.h"
#include "tests/support/EnvOverride.h"
#include "tests/support/FifoReader.h"
#include "tests/support/ScratchFolder.h"
#include "toolslib/files/TempFolders.h"
#include "toolslib/system/EFileVersion.h"
#include "toolslib/system/EShell.h"

namespace {

std::string Text(const Chaine& text) { return std::string(text.GetString(), static_cast<std::size_t>(text.GetLength())); }

// A version record as a version resource holds it: signature, structure version 1.0, the
// file version's two words.
std::string VersionRecord(uint16_t major, uint16_t minor, uint16_t release, uint16_t build, uint32_t structVersion = 0x00010000)
{
    const uint32_t words[] = {0xFEEF04BD, structVersion, uint32_t{major} << 16 | minor, uint32_t{release} << 16 | build};
    std::string bytes;
    for (const uint32_t w : words)
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>(w >> shift);
    return bytes;
}

class ShellTest : public ::testing::Test {
protected:
    void TearDown() override { EShell::SetService(nullptr); }
};

} // namespace

TEST(TempFolderThreads, TheApplicationFolderIsPrivateAndItsNamesUnique)
{
    ScratchFolder scratch;
    EnvOverride tmp("TMPDIR", scratch.Native());
    const Chaine folder = GetTempAppDirectory();
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_EQ(folder[folder.GetLength() - 1], '\\');
    const std::string native = sys::ToNativePath(Text(folder));
    EXPECT_EQ(native.rfind(scratch.Native(), 0), 0u) << "inside the process's temporary folder";
    struct stat st{};
    ASSERT_EQ(::lstat(native.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "only the user reaches it";
    EXPECT_EQ(st.st_uid, ::getuid());

    // Widened by someone: the folder is made private again.
    ::chmod(native.c_str(), 0777);
    EXPECT_EQ(GetTempAppDirectory(), folder);
    ASSERT_EQ(::lstat(native.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    std::mutex lock;
    std::set<std::string> names;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                const Chaine name = BuildTempAppPathName("PAG");
                std::lock_guard guard(lock);
                names.insert(Text(name));
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(names.size(), 200u) << "no two calls give the same name";
    const std::string one = *names.begin();
    EXPECT_EQ(one.rfind(Text(folder) + "PAG", 0), 0u) << "in the folder, after the prefix";
    EXPECT_FALSE(std::filesystem::exists(sys::ToNativePath(one))) << "no file is created";
    EXPECT_EQ(Text(BuildTempAppPathName("a/..\\b")).find_first_of("/.", Text(folder).size()), std::string::npos)
        << "a prefix cannot lead out of the folder";
}

TEST(EFileVersionTest, TheVersionRecordIsFoundWhereverItLies)
{
    ScratchFolder scratch;
    struct Case {
        std::string bytes;
        bool found;
        uint16_t major, minor, release;
        const char* intent;
    };
    const std::string filler(65536 - 6, 'x');
    const Case cases[] = {
        {"MZ" + VersionRecord(4, 0, 0, 7), true, 4, 0, 0, "a record near the start"},
        {filler + VersionRecord(11, 2, 3, 4), true, 11, 2, 3, "a record across two reads"},
        {"MZ" + VersionRecord(9, 9, 9, 9, 0x00020000) + VersionRecord(8, 1, 0, 0), true, 8, 1, 0,
         "a signature of another structure version is passed over"},
        {"MZ no record" + VersionRecord(1, 2, 3, 4).substr(0, 12), false, 0, 0, 0, "a record cut short"},
        {"", false, 0, 0, 0, "an empty file"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "f" + std::to_string(n++) + ".exe";
        scratch.Write(name, c.bytes);
        EFileVersion version;
        EXPECT_EQ(version.ReadFileVersion(Chaine(scratch.Windows(name).c_str())), c.found) << c.intent;
        EXPECT_EQ(version.Major(), c.major) << c.intent;
        EXPECT_EQ(version.Minor(), c.minor) << c.intent;
        EXPECT_EQ(version.Release(), c.release) << c.intent;
    }
    EFileVersion missing;
    EXPECT_FALSE(missing.ReadFileVersion(Chaine(scratch.Windows("none.exe").c_str())));
}

TEST_F(ShellTest, TheDefaultServiceRecordsAndStartsNothing)
{
    auto recording = std::dynamic_pointer_cast<ERecordingShell>(EShell::Service());
    ASSERT_NE(recording, nullptr) << "tests and batch runs open no window";
    recording->SetAssociation(".CSV", "Open", "C:\\Office\\EXCEL.EXE");
    EXPECT_EQ(Text(EShell::GetAssociatedExe(".csv", "open")), "C:\\Office\\EXCEL.EXE") << "compared without case";
    EXPECT_EQ(Text(EShell::GetAssociatedExe(".pdf", "open")), "");

    const EShellRequest request{"open", "C:\\out\\list.csv", "", "C:\\out", 1};
    uint32_t error = 99;
    EXPECT_TRUE(EShell::Execute(request, error));
    EXPECT_EQ(error, 0u);
    recording->SetResult(2);
    EXPECT_FALSE(EShell::Execute(request, error));
    EXPECT_EQ(error, 2u) << "the failure a test asks for, with its code";
    ASSERT_EQ(recording->Requests().size(), 2u);
    EXPECT_TRUE(recording->Requests()[0] == request);
}

TEST_F(ShellTest, TheDesktopOpenerGetsTheFileAsItsOneArgument)
{
    ScratchFolder scratch;
    // "xdg-open" on the PATH is a stand-in that reports its arguments.
    const std::string bin = scratch.Native("bin");
    std::filesystem::create_directories(bin);
    std::filesystem::create_symlink(NUV_HELPER_OPEN_RECORDER, bin + "/xdg-open");
    EnvOverride path("PATH", bin);
    FifoReader pipe(scratch.Native("opened"));
    ASSERT_TRUE(pipe.IsOpen());
    EnvOverride report("NUV_OPEN_RECORDER_PIPE", pipe.Path());
    scratch.Write("out/list; rm -rf $HOME.csv", "a;b\n");

    EShell::SetService(std::make_shared<EDesktopShell>());
    EXPECT_EQ(Text(EShell::GetAssociatedExe(".csv", "open")), "xdg-open");
    uint32_t error = 99;
    const EShellRequest request{"open", Chaine(scratch.Windows("out/list; rm -rf $HOME.csv").c_str()), "-x",
                                Chaine(scratch.Windows("out").c_str()), 1};
    ASSERT_TRUE(EShell::Execute(request, error)) << error;
    const std::vector<std::string> lines = pipe.WaitForEnd();
    ASSERT_EQ(lines.size(), 2u) << "the folder, then one argument";
    EXPECT_EQ(lines[0], scratch.Native("out"));
    EXPECT_EQ(lines[1], scratch.Native("out/list; rm -rf $HOME.csv")) << "whole, never read by a shell";

    struct Refused {
        EShellRequest request;
        uint32_t error;
        const char* intent;
    };
    const Refused refused[] = {
        {{"print", request.file, "", "", 1}, 1155, "only the verb open is known"},
        {{"open", "-e evil", "", "", 1}, 87, "a file the opener would take for a switch"},
        {{"open", "C:\\a\nb", "", "", 1}, 87, "a control character"},
        {{"open", "", "", "", 1}, 87, "no file"},
    };
    for (const Refused& r : refused) {
        EXPECT_FALSE(EShell::Execute(r.request, error)) << r.intent;
        EXPECT_EQ(error, r.error) << r.intent;
    }
}
