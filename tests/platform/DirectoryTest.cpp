#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/hostlibs/RecycleFile.h"
#include "platform/sys/DirectoryListing.h"
#include "platform/sys/DirectoryWatch.h"
#include "platform/sys/FileOperations.h"
#include "platform/sys/FileReplace.h"
#include "tests/support/EnvOverride.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

std::string Contents(const std::string& native)
{
    std::string text;
    if (FILE* f = std::fopen(native.c_str(), "rb")) {
        char buffer[256];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

using Names = std::vector<std::string>;

std::size_t EntryCount(const std::string& native)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(native), fs::directory_iterator()));
}

} // namespace

TEST(DirectoryListing, FilesOfOneExtensionInNameOrder)
{
    ScratchFolder folder;
    for (const char* name : {"b.zmd", "A.ZMD", "c.zmn", "a2.zmd", "noext", "x.zmdx", "caf\xC3\xA9.zmd"})
        folder.Write(name, "x");
    fs::create_directory(folder.Native("dir.zmd"));

    EXPECT_EQ(sys::ListFiles(folder.Windows(), "zmd"), (Names{"A.ZMD", "a2.zmd", "b.zmd", "caf\xE9.zmd"}))
        << "the extension without case, names folded for the order, folders left out";
    EXPECT_EQ(sys::ListFiles(folder.Windows(), "ZMN"), (Names{"c.zmn"}));
    EXPECT_TRUE(sys::ListFiles(folder.Windows("missing"), "zmd").empty());
}

TEST(DirectoryListing, NamesOutsideTheCodePageAreNotListed)
{
    ScratchFolder folder;
    folder.Write("\xE6\x97\xA5.zmd", "x");
    folder.Write("ok.zmd", "x");
    EXPECT_EQ(sys::ListFiles(folder.Windows(), "zmd"), (Names{"ok.zmd"}));
}

TEST(DirectoryWatch, SignalsAChangeUntilRearmed)
{
    ScratchFolder folder;
    folder.Write("a.zmd", "1");
    const uint32_t filter = sys::FILE_NOTIFY_CHANGE_FILE_NAME | sys::FILE_NOTIFY_CHANGE_ATTRIBUTES |
                            sys::FILE_NOTIFY_CHANGE_SIZE | sys::FILE_NOTIFY_CHANGE_LAST_WRITE;
    sys::DirectoryWatch watch = sys::DirectoryWatch::Start(folder.Windows(), filter);
    ASSERT_TRUE(watch.IsValid());
    EXPECT_FALSE(watch.IsSignalled()) << "nothing changed yet";

    struct Case { const char* intent; void (*change)(const ScratchFolder&); };
    const Case cases[] = {
        {"a new file", [](const ScratchFolder& f) { f.Write("b.zmd", "x"); }},
        {"a file rewritten", [](const ScratchFolder& f) { f.Write("a.zmd", "22"); }},
        {"a file renamed", [](const ScratchFolder& f) { fs::rename(f.Native("b.zmd"), f.Native("c.zmd")); }},
        {"an attribute", [](const ScratchFolder& f) { ::chmod(f.Native("c.zmd").c_str(), 0444); }},
        {"a file removed", [](const ScratchFolder& f) { fs::remove(f.Native("c.zmd")); }},
    };
    for (const Case& c : cases) {
        c.change(folder);
        EXPECT_TRUE(watch.IsSignalled()) << c.intent;
        EXPECT_TRUE(watch.IsSignalled()) << c.intent << ": polling does not consume the signal";
        EXPECT_TRUE(watch.Rearm());
        EXPECT_FALSE(watch.IsSignalled()) << c.intent << ": re-armed";
    }
}

TEST(DirectoryWatch, FirstSignalledPollsAllWithoutWaiting)
{
    ScratchFolder one;
    ScratchFolder two;
    sys::DirectoryWatch a = sys::DirectoryWatch::Start(one.Windows(), sys::FILE_NOTIFY_CHANGE_FILE_NAME);
    sys::DirectoryWatch b = sys::DirectoryWatch::Start(two.Windows(), sys::FILE_NOTIFY_CHANGE_FILE_NAME);
    sys::DirectoryWatch missing = sys::DirectoryWatch::Start(one.Windows("none"), sys::FILE_NOTIFY_CHANGE_FILE_NAME);
    EXPECT_FALSE(missing.IsValid());
    EXPECT_EQ(sys::FirstSignalled({&a, &missing, &b}), -1);
    two.Write("new.zmd", "x");
    EXPECT_EQ(sys::FirstSignalled({&a, &missing, &b}), 2);
    fs::remove_all(one.Native());
    EXPECT_EQ(sys::FirstSignalled({&a, &missing, &b}), 0) << "a watched folder that vanishes signals";
}

TEST(FileOperations, CopyReplacesAndLeavesTheTargetIntactOnFailure)
{
    ScratchFolder folder;
    folder.Write("src.zmd", "new text");
    folder.Write("dst.zmd", "old");
    ASSERT_TRUE(sys::CopyFile(folder.Windows("src.zmd"), folder.Windows("dst.zmd")));
    EXPECT_EQ(Contents(folder.Native("dst.zmd")), "new text");

    folder.Write("ro.zmd", "kept");
    ::chmod(folder.Native("ro.zmd").c_str(), 0444);
    uint32_t error = 0;
    EXPECT_FALSE(sys::CopyFile(folder.Windows("src.zmd"), folder.Windows("ro.zmd"), &error));
    EXPECT_EQ(error, 5u) << "access denied";
    EXPECT_EQ(Contents(folder.Native("ro.zmd")), "kept");
    EXPECT_FALSE(sys::CopyFile(folder.Windows("none.zmd"), folder.Windows("dst.zmd"), &error));
    EXPECT_EQ(error, 2u) << "file not found";
    EXPECT_EQ(Contents(folder.Native("dst.zmd")), "new text");
    EXPECT_EQ(EntryCount(folder.Native()), 3u)
        << "no temporary file left behind";
}

TEST(FileOperations, MoveNeverOverwrites)
{
    ScratchFolder folder;
    folder.Write("a.zmd", "a");
    folder.Write("b.zmd", "b");
    uint32_t error = 0;
    EXPECT_FALSE(sys::MoveFile(folder.Windows("a.zmd"), folder.Windows("b.zmd"), &error));
    EXPECT_EQ(error, 80u) << "the file exists";
    EXPECT_FALSE(sys::MoveFile(folder.Windows("a.zmd"), folder.Windows("B.ZMD")))
        << "an existing name without case counts as taken";
    EXPECT_EQ(Contents(folder.Native("b.zmd")), "b");
    ASSERT_TRUE(sys::MoveFile(folder.Windows("a.zmd"), folder.Windows("c.zmd")));
    EXPECT_FALSE(fs::exists(folder.Native("a.zmd")));
    EXPECT_EQ(Contents(folder.Native("c.zmd")), "a");
}

TEST(FileOperations, DeleteRefusesFoldersReadOnlyAndMissingFiles)
{
    ScratchFolder folder;
    folder.Write("Page.emf", "p");
    folder.Write("ro.emf", "r");
    fs::create_directory(folder.Native("dir"));
    ::chmod(folder.Native("ro.emf").c_str(), 0400);
    uint32_t error = 0;
    EXPECT_TRUE(sys::DeleteFile(folder.Windows("PAGE.EMF"))) << "found without case";
    EXPECT_FALSE(fs::exists(folder.Native("Page.emf")));
    EXPECT_FALSE(sys::DeleteFile(folder.Windows("Page.emf"), &error));
    EXPECT_EQ(error, 2u) << "not found";
    EXPECT_FALSE(sys::DeleteFile(folder.Windows("ro.emf"), &error));
    EXPECT_EQ(error, 5u) << "access denied";
    EXPECT_TRUE(fs::exists(folder.Native("ro.emf")));
    EXPECT_FALSE(sys::DeleteFile(folder.Windows("dir")));
    EXPECT_TRUE(fs::is_directory(folder.Native("dir")));
}

TEST(FileReplace, NewFileNeverReplaces)
{
    ScratchFolder folder;
    folder.Write("taken.txt", "old");
    uint32_t error = 0;
    EXPECT_FALSE(sys::WriteNewFile(folder.Windows("taken.txt"), "new", &error));
    EXPECT_EQ(error, 80u);
    EXPECT_EQ(Contents(folder.Native("taken.txt")), "old");
    ASSERT_TRUE(sys::WriteNewFile(folder.Windows("free.txt"), "new"));
    EXPECT_EQ(Contents(folder.Native("free.txt")), "new");
    EXPECT_EQ(EntryCount(folder.Native()), 2u);
}

TEST(RecycleFile, MovesTheFileIntoTheTrashWithANote)
{
    ScratchFolder folder;
    EnvOverride data("XDG_DATA_HOME", folder.Native("data"));
    folder.Write("models/Factures # Standard.zmd", "one");
    ASSERT_TRUE(RecycleFile(folder.Windows("models/Factures # Standard.zmd"), 0));
    EXPECT_FALSE(fs::exists(folder.Native("models/Factures # Standard.zmd")));
    EXPECT_EQ(Contents(folder.Native("data/Trash/files/Factures # Standard.zmd")), "one");
    const std::string note = Contents(folder.Native("data/Trash/info/Factures # Standard.zmd.trashinfo"));
    EXPECT_NE(note.find("[Trash Info]\nPath=" + folder.Native("models") + "/Factures%20%23%20Standard.zmd\n"),
              std::string::npos)
        << note;
    EXPECT_NE(note.find("DeletionDate="), std::string::npos);

    folder.Write("models/Factures # Standard.zmd", "two");
    ASSERT_TRUE(RecycleFile(folder.Windows("models/Factures # Standard.zmd"), 0));
    EXPECT_EQ(Contents(folder.Native("data/Trash/files/Factures # Standard (2).zmd")), "two")
        << "a second file of the same name does not replace the first";
    EXPECT_EQ(Contents(folder.Native("data/Trash/files/Factures # Standard.zmd")), "one");

    EXPECT_FALSE(RecycleFile(folder.Windows("models/none.zmd"), 0));
}
