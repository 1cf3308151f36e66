#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/sys/Folders.h"
#include "platform/sys/PathMapping.h"
#include "tests/support/EnvOverride.h"
#include "tests/support/ScratchFolder.h"

namespace {

mode_t ModeOf(const std::string& native)
{
    struct stat st{};
    return ::lstat(native.c_str(), &st) == 0 ? st.st_mode : 0;
}

std::string OwnFolderName() { return "nuvprn-" + std::to_string(::geteuid()); }

} // namespace

TEST(PrivateTempFolder, CreatesAndReusesTheUsersFolder)
{
    ScratchFolder base;
    const std::string folder = sys::PrivateTempFolder(base.Native());
    EXPECT_EQ(folder, base.Native(OwnFolderName()));
    EXPECT_EQ(ModeOf(folder) & 07777, 0700u);
    EXPECT_EQ(sys::PrivateTempFolder(base.Native()), folder) << "the same folder next time";
}

TEST(PrivateTempFolder, NeverUsesAFolderOthersCanReach)
{
    struct Case { const char* intent; void (*prepare)(const std::string& path); };
    const Case cases[] = {
        {"a folder open to others", [](const std::string& p) {
             std::filesystem::create_directory(p);
             ::chmod(p.c_str(), 0777);
         }},
        {"a link to another folder", [](const std::string& p) {
             std::filesystem::create_directory(p + "-target");
             ::chmod((p + "-target").c_str(), 0700);
             std::filesystem::create_directory_symlink(p + "-target", p);
         }},
        {"a file in its place", [](const std::string& p) { ScratchFolder::WriteNative(p, "x"); }},
    };
    for (const Case& c : cases) {
        ScratchFolder base;
        const std::string planted = base.Native(OwnFolderName());
        c.prepare(planted);
        const std::string folder = sys::PrivateTempFolder(base.Native());
        ASSERT_FALSE(folder.empty()) << c.intent;
        EXPECT_NE(folder, planted) << c.intent;
        EXPECT_EQ(ModeOf(folder) & 07777, 0700u) << c.intent;
        EXPECT_EQ(std::filesystem::path(folder).parent_path(), base.Native()) << c.intent;
    }
}

TEST(TempFiles, ExclusiveEmptyFilesNamedLikeWindows)
{
    ScratchFolder folder;
    std::set<std::string> names;
    for (int i = 0; i < 20; ++i) {
        const std::string path = sys::CreateTempFile(folder.Windows(), "Report");
        ASSERT_FALSE(path.empty());
        EXPECT_TRUE(names.insert(path).second) << "every name is new";
        const std::string name = path.substr(path.rfind('\\') + 1);
        EXPECT_EQ(name.size(), 11u) << name;
        EXPECT_EQ(name.substr(0, 3), "Rep") << "the first three characters of the prefix";
        EXPECT_EQ(name.substr(7), ".tmp");
        const std::string native = sys::ToNativePath(path);
        EXPECT_EQ(ModeOf(native) & 07777, 0600u);
        EXPECT_EQ(std::filesystem::file_size(native), 0u);
    }
}

TEST(TempFiles, APrefixCannotNameAnotherFolder)
{
    ScratchFolder folder;
    const std::string path = sys::CreateTempFile(folder.Windows("inner"), "../x");
    EXPECT_TRUE(path.empty()) << "the folder does not exist";
    std::filesystem::create_directory(folder.Native("inner"));
    const std::string created = sys::CreateTempFile(folder.Windows("inner"), "..\\/:x");
    ASSERT_FALSE(created.empty());
    EXPECT_EQ(std::filesystem::path(sys::ToNativePath(created)).parent_path(), folder.Native("inner"));
    EXPECT_EQ(created.substr(created.rfind('\\') + 1, 3), "..x") << "separators are dropped from the prefix";
}

TEST(TempFiles, TheTemporaryFolderIsPrivate)
{
    ScratchFolder base;
    const EnvOverride tmpdir("TMPDIR", base.Native());
    const std::string temp = sys::TempDirectory();
    EXPECT_EQ(temp, base.Windows(OwnFolderName()) + "\\");
    EXPECT_EQ(ModeOf(base.Native(OwnFolderName())) & 07777, 0700u);
}

TEST(SpecialFolders, XdgFoldersAndTheirDefaults)
{
    ScratchFolder home;
    const EnvOverride h("HOME", home.Native());
    const EnvOverride config("XDG_CONFIG_HOME", std::nullopt);
    const EnvOverride data("XDG_DATA_HOME", "relative/is/ignored");
    const EnvOverride dirs("XDG_DATA_DIRS", "/opt/share:/usr/share");
    const EnvOverride docs("XDG_DOCUMENTS_DIR", std::nullopt);
    EXPECT_EQ(sys::SpecialFolder(26), home.Windows(".config"));
    EXPECT_EQ(sys::SpecialFolder(28), home.Windows(".local/share"));
    EXPECT_EQ(sys::SpecialFolder(35), "\\opt\\share");
    EXPECT_EQ(sys::SpecialFolder(5), home.Windows("Documents"));
    EXPECT_EQ(sys::SpecialFolder(0x1234), "");

    home.Write(".config/user-dirs.dirs", "# written by a tool\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    EXPECT_EQ(sys::SpecialFolder(5), home.Windows("Papers")) << "the user's declared documents folder";
    EXPECT_EQ(sys::WindowsDirectory(true), home.Windows(".config"));
}
