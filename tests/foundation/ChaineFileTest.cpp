#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "foundation/files/ChaineFile.h"
#include "platform/sys/Environment.h"
#include "platform/sys/FileSystem.h"
#include "tests/support/ChainePrinter.h"
#include "tests/support/EnvOverride.h"
#include "tests/support/ScratchFolder.h"

namespace {

Chaine W(const std::string& windowsPath) { return Chaine(windowsPath.c_str()); }

std::string Text(const Chaine& s) { return std::string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }

// A file of `size` bytes that takes no room on disk.
bool MakeSparse(const std::string& native, off_t size)
{
    const int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const bool ok = ::ftruncate(fd, size) == 0;
    ::close(fd);
    return ok;
}

class ChaineFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.Write("Data/Invoice.TXT", "invoice");
        folder.Write("Data/empty.txt", "");
        folder.Write("Data/zeros.bin", std::string("a\0b\0", 4));
        std::filesystem::create_directories(folder.Native("Data/Sub"));
    }
    ScratchFolder folder;
};

} // namespace

TEST_F(ChaineFiles, FileAndFolderTests)
{
    struct Case { const char* relative; bool path; bool file; bool directory; const char* intent; };
    const Case cases[] = {
        {"Data\\Invoice.TXT", true, true, false, "a file"},
        {"data\\invoice.txt", true, true, false, "a name written in another case is found"},
        {"Data\\Sub", true, false, true, "a folder"},
        {"Data\\Sub\\", true, false, true, "a folder with its trailing separator"},
        {"DATA\\SUB\\\\", true, false, true, "any case, any number of trailing separators"},
        {"Data\\missing.txt", false, false, false, "nothing there"},
        {"Data\\Inv*.TXT", false, false, false, "wildcards are no file names"},
    };
    for (const Case& c : cases) {
        const Chaine path = W(folder.Windows() + "\\" + c.relative);
        EXPECT_EQ(path.PathExists(), c.path) << c.intent;
        EXPECT_EQ(path.FileExists(), c.file) << c.intent;
        EXPECT_EQ(path.DirectoryExists(), c.directory) << c.intent;
    }
}

TEST_F(ChaineFiles, ReadOnlyAndSize)
{
    const Chaine invoice = W(folder.Windows("Data/Invoice.TXT"));
    EXPECT_FALSE(invoice.IsReadOnlyFile());
    EXPECT_EQ(invoice.GetFileSize(), 7u);
    ASSERT_EQ(::chmod(folder.Native("Data/Invoice.TXT").c_str(), 0444), 0);
    EXPECT_TRUE(invoice.IsReadOnlyFile());
    EXPECT_FALSE(W(folder.Windows("Data/missing")).IsReadOnlyFile());
    EXPECT_EQ(W(folder.Windows("Data/missing")).GetFileSize(), 0u);
}

TEST_F(ChaineFiles, SizesBeyond32Bits)
{
    ASSERT_TRUE(MakeSparse(folder.Native("huge.bin"), off_t{0x100000000} + 5));
    EXPECT_EQ(W(folder.Windows("huge.bin")).GetFileSize(), uint64_t{0x100000005}) << "the high bits are kept";

    // The low 32 bits of 4 GiB are 0: such a file must never read as an empty one.
    ASSERT_TRUE(MakeSparse(folder.Native("four.bin"), off_t{0x100000000}));
    Chaine s("before");
    EXPECT_FALSE(s.LoadFromFile(W(folder.Windows("four.bin"))));
    EXPECT_EQ(s, "before");
}

TEST_F(ChaineFiles, LoadFromFile)
{
    Chaine s("before");
    ASSERT_TRUE(s.LoadFromFile(W(folder.Windows("data/INVOICE.txt"))));
    EXPECT_EQ(s, "invoice");

    ASSERT_TRUE(s.LoadFromFile(W(folder.Windows("Data/zeros.bin"))));
    EXPECT_EQ(Text(s), std::string("a\0b\0", 4)) << "bytes are taken as they are";

    s = "before";
    ASSERT_TRUE(s.LoadFromFile(W(folder.Windows("Data/empty.txt"))));
    EXPECT_TRUE(s.IsEmpty()) << "an empty file gives the empty text and success";

    s = "before";
    EXPECT_FALSE(s.LoadFromFile(W(folder.Windows("Data/missing.txt"))));
    EXPECT_FALSE(s.LoadFromFile(W(folder.Windows("Data/Sub"))));
    EXPECT_EQ(s, "before") << "a file that cannot be had leaves the string";

    ASSERT_EQ(::mkfifo(folder.Native("pipe").c_str(), 0600), 0);
    EXPECT_FALSE(s.LoadFromFile(W(folder.Windows("pipe")))) << "a pipe is refused, not waited on";
}

TEST_F(ChaineFiles, ReadFromHandleReadsTheWholeFileFromItsStart)
{
    sys::FileHandle file = sys::FileHandle::OpenForReading(folder.Windows("Data/Invoice.TXT"));
    ASSERT_TRUE(file.IsOpen());
    char skip[3];
    ASSERT_EQ(file.Read(skip, 3), 3u);
    Chaine s;
    ASSERT_TRUE(s.ReadFromHandle(file));
    EXPECT_EQ(s, "invoice");
}

TEST_F(ChaineFiles, ShortPathOfAMissingFileKeepsItsFolder)
{
    const Chaine existing = W(folder.Windows("Data/Invoice.TXT"));
    EXPECT_EQ(existing.GetShortPath(), existing);
    const Chaine missing = W(folder.Windows("Data\\Sub\\new file.txt"));
    EXPECT_EQ(missing.GetShortPath(), missing);
    EXPECT_TRUE(Chaine().GetShortPath().IsEmpty());
}

TEST(ChaineSystemFolders, TemporaryNames)
{
    const Chaine temp = Chaine().GetTempDirectory();
    ASSERT_FALSE(temp.IsEmpty());
    EXPECT_EQ(temp[temp.GetLength() - 1], '\\') << "the folder comes with its trailing separator";
    struct stat st{};
    ASSERT_EQ(::lstat(sys::ToNativePath(temp.GetString()).c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "a private folder";

    Chaine a;
    Chaine b;
    a.MakeTempFileName("EMF");
    b.MakeTempFileName("EMF");
    ASSERT_FALSE(a.IsEmpty());
    ASSERT_FALSE(b.IsEmpty());
    EXPECT_NE(a, b);
    EXPECT_EQ(a.GetDirectoryPrefix(), temp);
    EXPECT_EQ(Text(a.GetFileName()).substr(0, 3), "EMF");
    EXPECT_TRUE(a.FileExists());
    EXPECT_EQ(a.GetFileSize(), 0u) << "the file is created, empty";

    Chaine escape;
    escape.MakeTempFileName("..\\..\\x");
    EXPECT_EQ(escape.GetDirectoryPrefix(), temp) << "a prefix cannot lead out of the folder";
    for (const Chaine* name : {&a, &b, &escape})
        ::unlink(sys::ToNativePath(name->GetString()).c_str());
}

TEST(ChaineSystemFolders, HostPath)
{
    const Chaine host = GetHostPath();
    ASSERT_FALSE(host.IsEmpty());
    EXPECT_TRUE(host.FileExists());
    EXPECT_EQ(GetHostDirectory(), host.GetDirectory());
    EXPECT_EQ(JoinPath(GetHostDirectory(), host.GetFileName()), host);
    Chaine module;
    EXPECT_EQ(module.SetModuleFileName(nullptr), host) << "no module is the executable";
}

TEST(ChaineSystemFolders, SpecialFoldersFollowXdg)
{
    const EnvOverride config("XDG_CONFIG_HOME", "/nuv/config");
    const EnvOverride documents("XDG_DOCUMENTS_DIR", "/nuv/docs");
    const EnvOverride drive("SystemDrive", std::nullopt);
    const EnvOverride windir("windir", std::nullopt);
    Chaine s;
    EXPECT_EQ(s.GetAppDataFolder(), "\\nuv\\config");
    EXPECT_EQ(s.GetDocumentsFolder(), "\\nuv\\docs");
    EXPECT_EQ(s.GetSpecialFolder(99), "c:\\") << "an unknown folder falls back to the system drive";
    const EnvOverride otherDrive("SystemDrive", "D:");
    EXPECT_EQ(s.GetSpecialFolder(99), "D:");
}

TEST(ChaineSystemFolders, WindowsFolderIsDecidedOnce)
{
    Chaine shared;
    Chaine perUser;
    shared.GetWindowsDirectory(false);
    perUser.GetWindowsDirectory(true);
    EXPECT_FALSE(shared.IsEmpty());
    EXPECT_EQ(shared, perUser) << "the first call decides for both kinds";
}

TEST(ChaineEnvironment, ReadSetDeleteAndExpand)
{
    const EnvOverride clean("NuvChaineVar", std::nullopt);
    Chaine value("yes");
    ASSERT_TRUE(value.SetEnvironmentVariable("NuvChaineVar"));
    Chaine read;
    EXPECT_EQ(read.GetEnvironmentVariable("NUVCHAINEVAR"), "yes") << "names compare without case";
    Chaine text("[%nuvchainevar%] [%NuvNoSuchVar%]");
    EXPECT_EQ(text.ExpandEnvironmentStrings(), "[yes] [%NuvNoSuchVar%]");
    ASSERT_TRUE(Chaine().SetEnvironmentVariable("NuvChaineVar"));
    EXPECT_TRUE(read.GetEnvironmentVariable("NuvChaineVar").IsEmpty()) << "an empty text deletes";
    EXPECT_FALSE(value.SetEnvironmentVariable("")) << "a variable needs a name";
}
