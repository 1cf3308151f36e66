#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/hostlibs/EIniFile.h"
#include "platform/sys/FileReplace.h"
#include "tests/support/ScratchFolder.h"

namespace {

std::string ReadNative(const std::string& native)
{
    std::ifstream in(native, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(EIniFile, Parsing)
{
    EIniFile ini;
    ini.Parse("ignored=before any section\n"
              "[First]\r\n"
              "  name = value with blanks  \r\n"
              "; a comment=not a line\n"
              "no equals sign\n"
              "a\\=b=c=d\n"
              "name=second line of the name\n"
              "[Second\n"
              "x=\n"
              "[First]\n"
              "late=merged\n");
    ASSERT_EQ(ini.GetSectionNB(), 2u);
    EXPECT_EQ(ini.GetSectionName(0), "First");
    // A section without its closing bracket runs to the end of the line.
    EXPECT_EQ(ini.GetSectionName(1), "Second");
    EXPECT_EQ(ini.GetSectionName(2), "");
    const EIniFile::SectionDesc& first = ini[0];
    ASSERT_EQ(first.GetNamedLinesNB(), 3u);
    EXPECT_EQ(first.GetLineName(0), "name");
    EXPECT_EQ(first["name"], "value with blanks");
    // An escaped '=' belongs to the name; the value keeps every later '='.
    EXPECT_EQ(first.GetLineName(1), "a\\=b");
    EXPECT_EQ(first["a\\=b"], "c=d");
    EXPECT_EQ(first["late"], "merged");
    EXPECT_EQ(first["absent"], "");
    EXPECT_TRUE(ini[1].HasLine("x"));
    EXPECT_EQ(ini[1]["x"], "");
}

// Each line and each section header once searched all those before it.
TEST(EIniFile, ManyLinesAndSectionsReadAndWriteInOnePass)
{
    constexpr int kLines = 60000;
    std::string text = "[Big]\r\n";
    for (int i = 0; i < kLines; ++i)
        text += "k" + std::to_string(i) + "=" + std::to_string(i % 7) + "\r\n";
    text += "k0=a later line of the name\r\n";
    for (int i = 0; i < kLines; ++i)
        text += "[S" + std::to_string(i) + "]\r\nx=" + std::to_string(i) + "\r\n";
    text += "[Big]\r\nlast=merged\r\n";
    EIniFile ini;
    ini.Parse(text);
    ASSERT_EQ(ini.GetSectionNB(), static_cast<unsigned>(kLines + 1));
    const EIniFile::SectionDesc& big = ini[0];
    ASSERT_EQ(big.GetNamedLinesNB(), static_cast<unsigned>(kLines + 1));
    EXPECT_EQ(big["k0"], "0") << "the first line of a name wins";
    EXPECT_EQ(big["k59999"], std::to_string(59999 % 7));
    EXPECT_EQ(big["last"], "merged");
    EXPECT_EQ(ini[kLines]["x"], std::to_string(kLines - 1));
    EXPECT_EQ(ini.Section("S123")["x"], "123");

    EIniFile again;
    again.Parse(ini.Text());
    EXPECT_EQ(again.Text(), ini.Text());
    EXPECT_EQ(again.GetSectionNB(), ini.GetSectionNB());
}

TEST(EIniFile, WriteThenRead)
{
    ScratchFolder folder;
    const std::string path = folder.Windows("out.ini");
    EIniFile out;
    ASSERT_TRUE(out.Open(path, false));
    out.Section("Fam").NamedLine("k\\=1", "v");
    out.Section("Fam").NamedLine("k2", "w");
    out.Section("Fam").NamedLine("k2", "w2");
    out.Section("Other").NamedLine("a", "b");
    // Nothing is on disk before the file is closed.
    EXPECT_FALSE(std::filesystem::exists(folder.Native("out.ini")));
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(ReadNative(folder.Native("out.ini")), "[Fam]\r\nk\\=1=v\r\nk2=w2\r\n\r\n[Other]\r\na=b\r\n");

    EIniFile in;
    ASSERT_TRUE(in.Open(path, true));
    ASSERT_EQ(in.GetSectionNB(), 2u);
    EXPECT_EQ(in[0]["k\\=1"], "v");
    EXPECT_EQ(in[1]["a"], "b");
    EXPECT_TRUE(in.Close());
}

TEST(EIniFile, OpenFailures)
{
    ScratchFolder folder;
    EIniFile ini;
    EXPECT_FALSE(ini.Open(folder.Windows("missing.ini"), true));
    EXPECT_FALSE(ini.Open(folder.Windows(), true));
    EXPECT_FALSE(ini.IsOpen());
}

TEST(WriteWholeFile, ReplacesThroughARename)
{
    ScratchFolder folder;
    const std::string native = folder.Native("f.txt");
    ASSERT_TRUE(sys::WriteWholeFile(folder.Windows("f.txt"), "one"));
    EXPECT_EQ(ReadNative(native), "one");
    ::chmod(native.c_str(), 0640);
    ASSERT_TRUE(sys::WriteWholeFile(folder.Windows("f.txt"), "two"));
    EXPECT_EQ(ReadNative(native), "two");
    struct stat st{};
    ASSERT_EQ(::stat(native.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Native()), {}), 1);
}

// A rename over the link once replaced the link and said it had saved, the file unchanged.
TEST(WriteWholeFile, WritesTheFileALinkNamesAndKeepsTheLink)
{
    ScratchFolder folder;
    ASSERT_EQ(::mkdir(folder.Native("real").c_str(), 0700), 0);
    folder.Write("real/model.zmd", "old");
    ::chmod(folder.Native("real/model.zmd").c_str(), 0640);
    ASSERT_EQ(::symlink("real/model.zmd", folder.Native("link.zmd").c_str()), 0);
    ASSERT_EQ(::symlink("link.zmd", folder.Native("chain.zmd").c_str()), 0);
    ASSERT_TRUE(sys::WriteWholeFile(folder.Windows("link.zmd"), "new"));
    EXPECT_EQ(ReadNative(folder.Native("real/model.zmd")), "new");
    ASSERT_TRUE(sys::WriteWholeFile(folder.Windows("chain.zmd"), "newer")) << "a link to a link";
    EXPECT_EQ(ReadNative(folder.Native("real/model.zmd")), "newer");
    struct stat st{};
    ASSERT_EQ(::lstat(folder.Native("link.zmd").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    ASSERT_EQ(::stat(folder.Native("real/model.zmd").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the file keeps its permissions";
    // The temporary file went beside the file named, and is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Native("real")), {}), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Native()), {}), 3);

    ASSERT_EQ(::symlink("nowhere.zmd", folder.Native("dangling.zmd").c_str()), 0);
    EXPECT_FALSE(sys::WriteWholeFile(folder.Windows("dangling.zmd"), "lost")) << "a link naming nothing";
    ASSERT_EQ(::lstat(folder.Native("dangling.zmd").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_FALSE(std::filesystem::exists(folder.Native("nowhere.zmd")));

    ::chmod(folder.Native("real/model.zmd").c_str(), 0440);
    EXPECT_FALSE(sys::WriteWholeFile(folder.Windows("link.zmd"), "lost")) << "a read-only file behind a link";
    EXPECT_EQ(ReadNative(folder.Native("real/model.zmd")), "newer");
}

TEST(WriteWholeFile, RefusesWhatWindowsWouldNotReplace)
{
    ScratchFolder folder;
    folder.Write("ro.txt", "kept");
    ::chmod(folder.Native("ro.txt").c_str(), 0444);
    EXPECT_FALSE(sys::WriteWholeFile(folder.Windows("ro.txt"), "lost"));
    EXPECT_EQ(ReadNative(folder.Native("ro.txt")), "kept");
    EXPECT_FALSE(sys::WriteWholeFile(folder.Windows(), "x"));
    EXPECT_FALSE(sys::WriteWholeFile(folder.Windows("no\\such\\folder.txt"), "x"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Native()), {}), 1);
}

} // namespace
