#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sys/FileOperations.h"
#include "platform/sys/FileReplace.h"
#include "platform/sys/FileSystem.h"
#include "tests/support/ScratchFolder.h"

namespace {
std::string Read(const std::string& native)
{
    std::ifstream in(native, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

// Replacing a file that others may have put a link in place of: the link goes, the file it
// named stays as it was.
TEST(FileEntries, ReplaceTakesTheLinksPlace)
{
    const ScratchFolder f;
    f.Write("target.txt", "target");
    std::filesystem::create_symlink(f.Native("target.txt"), f.Native("link.xml"));
    ASSERT_TRUE(sys::ReplaceWholeFile(f.Windows("link.xml"), "new"));
    EXPECT_FALSE(std::filesystem::is_symlink(f.Native("link.xml")));
    EXPECT_EQ(Read(f.Native("link.xml")), "new");
    EXPECT_EQ(Read(f.Native("target.txt")), "target");
    // A link naming nothing is replaced as well; a folder is refused.
    std::filesystem::create_symlink(f.Native("none"), f.Native("dangling.xml"));
    EXPECT_TRUE(sys::ReplaceWholeFile(f.Windows("dangling.xml"), "x"));
    EXPECT_FALSE(std::filesystem::exists(f.Native("none")));
    std::filesystem::create_directory(f.Native("folder"));
    uint32_t error = 0;
    EXPECT_FALSE(sys::ReplaceWholeFile(f.Windows("folder"), "x", &error));
    EXPECT_NE(error, 0u);
}

TEST(FileEntries, FoldersAndDeletion)
{
    const ScratchFolder f;
    EXPECT_TRUE(sys::CreateFolder(f.Windows("one")));
    EXPECT_FALSE(sys::CreateFolder(f.Windows("one"))) << "already there";
    EXPECT_FALSE(sys::CreateFolder(f.Windows("a/b"))) << "one level only";
    EXPECT_TRUE(sys::IsFolderWritable(f.Windows("one")));
    EXPECT_FALSE(sys::IsFolderWritable(f.Windows("missing")));
    f.Write("file.txt", "x");
    EXPECT_FALSE(sys::IsFolderWritable(f.Windows("file.txt")));
    std::filesystem::create_symlink(f.Native("file.txt"), f.Native("link"));
    EXPECT_TRUE(sys::DeleteFile(f.Windows("link")));
    EXPECT_TRUE(std::filesystem::exists(f.Native("file.txt"))) << "the link goes, not its file";
    EXPECT_FALSE(sys::DeleteFile(f.Windows("one"))) << "not a folder";
    EXPECT_TRUE(sys::DeleteFile(f.Windows("file.txt")));
    EXPECT_FALSE(sys::DeleteFile(f.Windows("file.txt")));
}
