#include <gtest/gtest.h>

#include "foundation/files/ChaineFile.h"
#include "tests/support/ChainePrinter.h"

namespace {

std::string Text(const Chaine& s) { return std::string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }

} // namespace

TEST(ChainePaths, JoinPath)
{
    struct Case { const char* directory; const char* name; const char* joined; const char* intent; };
    const Case cases[] = {
        {"C:\\dir", "file", "C:\\dir\\file", "a separator is put between"},
        {"C:\\dir\\", "\\file", "C:\\dir\\file", "two separators become one"},
        {"C:\\dir\\", "file", "C:\\dir\\file", "the directory's own separator serves"},
        {"C:\\dir", "\\file", "C:\\dir\\file", "the name's own separator serves"},
        {"C:", "file", "C:file", "after a drive nothing is added"},
        {"", "file", "file", "an empty directory gives the name"},
        {"a/", "b", "a/b", "a forward slash ends the directory too"},
        {"dir", "", "dir\\", "an empty name leaves a trailing separator"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(JoinPath(c.directory, c.name)), c.joined) << c.intent;
}

TEST(ChainePaths, CombinePath)
{
    struct Case { const char* folder; const char* path; const char* combined; const char* intent; };
    const Case cases[] = {
        {"C:\\a\\b", "..\\c", "C:\\a\\c", ".. removes the folder before it"},
        {"C:\\a\\b", "\\x", "C:\\x", "a rooted path goes under the folder's root"},
        {"C:\\a\\b", "D:\\y", "D:\\y", "an absolute path replaces the folder"},
        {"C:\\a\\b", "\\\\srv\\sh\\z", "\\\\srv\\sh\\z", "a UNC path replaces the folder"},
        {"C:\\a\\b", "", "C:\\a\\b", "an empty path leaves the folder"},
        {"C:\\a", ".\\b\\.\\c", "C:\\a\\b\\c", ". components vanish"},
        {"C:\\a", "..\\..\\..\\x", "C:\\x", "nothing goes above a drive root"},
        {"a\\b", "..\\..\\..\\x", "..\\x", "a relative path keeps the .. it cannot resolve"},
        {"\\\\srv\\sh\\a", "..\\..\\x", "\\\\srv\\sh\\x", "nothing goes above a share"},
        {"\\\\srv\\sh\\a", "\\x", "\\\\srv\\sh\\x", "the share is the root of a rooted path"},
        {"\\home\\u", "/tmp/x", "\\tmp\\x", "a path rooted with '/' is rooted too"},
        {"C:\\a\\b", "C:/x/../y", "C:/y", "a drive path with '/' replaces the folder"},
        {"C:\\a\\", "b", "C:\\a\\b", "the folder's trailing separator serves"},
        {"C:\\a", "b\\", "C:\\a\\b\\", "the path's trailing separator stays"},
    };
    for (const Case& c : cases) {
        const Chaine folder(c.folder);
        EXPECT_EQ(Text(folder.GetCombinedPath(c.path)), c.combined) << c.intent;
        EXPECT_EQ(Text(folder), c.folder) << "GetCombinedPath leaves the folder";
        Chaine inPlace(c.folder);
        EXPECT_EQ(Text(inPlace.CombinePath(c.path)), c.combined) << c.intent;
    }
}

TEST(ChainePaths, NormalizePath)
{
    struct Case { const char* path; const char* normal; const char* intent; };
    const Case cases[] = {
        {"a\\b\\..\\c", "a\\c", "the component before .. goes"},
        {"C:\\..\\x", "C:\\x", ".. at a drive root stays at the root"},
        {"..\\..\\x", "..\\..\\x", "leading .. are kept"},
        {"a\\.\\b", "a\\b", ". goes"},
        {"a/b/../c", "a\\c", "forward slashes are separators; new ones are backslashes"},
        {"a\\b\\..", "a", "a last .. removes the last folder"},
        {"C:\\", "C:\\", "a bare root stays"},
        {"\\..\\x", "\\x", "the root of a rooted path is kept"},
        {"\\..", "\\", "nothing lies above the root"},
        {"C:..\\x", "C:..\\x", "the parent of a drive's current folder cannot be resolved"},
        {"\\\\server", "\\\\server", "a UNC path without a share keeps both separators"},
        {"\\\\server\\", "\\\\server\\", "and its trailing separator"},
        {"\\\\server\\\\..\\x", "\\\\server\\x", "nothing lies above the server"},
        {"\\\\server\\..\\..\\x", "\\\\server\\..\\x", "a share named .. is a share"},
        {"\\\\srv\\sh\\a\\..\\..\\b", "\\\\srv\\sh\\b", "nothing goes above a share"},
        {"C:/x/../y", "C:/y", "a drive path with '/' resolves its .."},
        {"C:/..", "C:/", "and stays at its root"},
        {"a\\\\b", "a\\b", "an empty component goes"},
        {"", "", "an empty path stays empty"},
    };
    for (const Case& c : cases) {
        Chaine s(c.path);
        EXPECT_EQ(Text(s.NormalizePath()), c.normal) << c.path << ": " << c.intent;
    }
}

// A deep path is normalised in linear time and without recursion: once it took a stack
// frame and a copy of the folder per component, so 80 KB overflowed the stack.
TEST(ChainePaths, NormalizesDeepPathsWithoutRecursion)
{
    std::string deep = "C:\\";
    for (int i = 0; i < 200000; ++i)
        deep += "d\\";
    deep += "f.txt";
    for (int i = 0; i <= 200000; ++i)
        deep += "\\..";
    Chaine s(deep.c_str());
    EXPECT_EQ(Text(s.NormalizePath()), "C:\\");

    std::string dots = "x";
    for (int i = 0; i < 300000; ++i)
        dots += "\\.";
    Chaine t(dots.c_str());
    EXPECT_EQ(Text(t.NormalizePath()), "x");

    std::string ups;
    for (int i = 0; i < 100000; ++i)
        ups += "..\\";
    Chaine u((ups + "x").c_str());
    EXPECT_EQ(u.NormalizePath().GetLength(), static_cast<int>(ups.size()) + 1) << "leading .. are all kept";

    // A UNC root made of long names asked for its root at every level.
    std::string unc = "\\\\" + std::string(100000, 's') + "\\" + std::string(100000, 'h');
    for (int i = 0; i < 100000; ++i)
        unc += "\\..";
    Chaine v(unc.c_str());
    EXPECT_EQ(v.NormalizePath().GetLength(), 200004) << "stays at the share's root";
}

TEST(ChainePaths, RootsAndAbsolutePaths)
{
    struct Case { const char* path; const char* root; const char* rest; bool bare; bool absolute; };
    const Case cases[] = {
        {"C:\\x\\y", "C:\\", "x\\y", false, true},
        {"C:/x", "C:/", "x", false, true}, // a drive with '/' is absolute as with '\\'
        {"C:/", "C:/", "", true, true},
        {"C:x", "C:", "x", false, false},
        {"C:", "C:", "", true, false},
        {"C:\\", "C:\\", "", true, true},
        {"\\x", "\\", "x", false, false},
        {"\\", "\\", "", true, false},
        {"\\\\srv\\sh\\x", "\\\\srv\\sh\\", "x", false, true},
        {"\\\\srv\\sh", "\\\\srv\\sh\\", "", true, true}, // the share's separator is supplied
        {"\\\\srv", "", "", false, true},                 // no share: no root
        {"x\\y", "", "", false, false},
        {"", "", "", false, false},
    };
    for (const Case& c : cases) {
        const Chaine path(c.path);
        Chaine root("junk");
        Chaine rest("junk");
        path.SplitRoot(root, rest);
        EXPECT_EQ(Text(root), c.root) << c.path;
        EXPECT_EQ(Text(rest), c.rest) << c.path;
        EXPECT_EQ(Text(path.GetRoot()), c.root) << c.path;
        EXPECT_EQ(path.IsBareRoot(), c.bare) << c.path;
        EXPECT_EQ(path.IsAbsolutePath(), c.absolute) << c.path;
    }
    Chaine self("C:\\x");
    Chaine rest;
    self.SplitRoot(self, rest);
    EXPECT_EQ(Text(self), "C:\\");
    EXPECT_EQ(Text(rest), "x") << "the root may be written into the path itself";
}

TEST(ChainePaths, PartsOfAPath)
{
    struct Case { const char* path; const char* name; const char* title; const char* ext; const char* dir; const char* prefix; };
    const Case cases[] = {
        {"C:\\dir\\a.b.c", "a.b.c", "a.b", "c", "C:\\dir", "C:\\dir\\"},
        {"C:\\file", "file", "file", "", "C:\\", "C:\\"},
        {"C:file", "file", "file", "", "C:", "C:"},
        {"file", "file", "file", "", "", ""},
        {"C:\\", "", "", "", "", ""},
        {"C:\\dir.x\\file", "file", "file", "", "C:\\dir.x", "C:\\dir.x\\"},
        {"\\\\srv\\sh\\f.txt", "f.txt", "f", "txt", "\\\\srv\\sh\\", "\\\\srv\\sh\\"},
        {"\\\\srv\\sh", "", "", "", "", ""},
        {"dir\\", "", "", "", "dir", "dir\\"},
        {"a/b.c", "b.c", "b", "c", "a", "a/"},
    };
    for (const Case& c : cases) {
        const Chaine path(c.path);
        EXPECT_EQ(Text(path.GetFileName()), c.name) << c.path;
        EXPECT_EQ(Text(path.GetFileTitle()), c.title) << c.path;
        EXPECT_EQ(Text(path.GetExtension()), c.ext) << c.path;
        EXPECT_EQ(Text(path.GetDirectory()), c.dir) << c.path;
        EXPECT_EQ(Text(path.GetDirectoryPrefix()), c.prefix) << c.path;
    }
}

TEST(ChainePaths, RemoveTrailingSeparator)
{
    struct Case { const char* path; const char* trimmed; const char* intent; };
    const Case cases[] = {
        {"C:\\dir\\\\", "C:\\dir", "every trailing backslash goes"},
        {"C:\\", "C:\\", "a bare root keeps its separator"},
        {"dir\\/", "dir\\", "backslashes first, then slashes"},
        {"C:\\\\", "C:\\", "a root is never cut into a drive-relative path"},
        {"dir", "dir", "nothing to remove"},
    };
    for (const Case& c : cases) {
        Chaine s(c.path);
        EXPECT_EQ(Text(s.RemoveTrailingSeparator()), c.trimmed) << c.intent;
    }
}

TEST(ChainePaths, HasValidFileName)
{
    struct Case { const char* path; bool valid; };
    const Case cases[] = {
        {"C:\\a\\b.txt", true}, {"C:\\a\\b?.txt", false}, {"C:\\a*\\b", true}, // only the last component counts
        {"", false},           {"a|b", false},           {"a\"b", false},
        {"C:\\dir\\", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Chaine(c.path).HasValidFileName(), c.valid) << c.path;
}

// One megabyte of line ends took seconds when every replacement searched from the start.
TEST(ChainePaths, MakeValidFileNameOfManyLineEnds)
{
    std::string text = "a";
    for (int i = 0; i < 500000; ++i)
        text += "\r\n";
    text += "\r\r\nb";
    Chaine s(text.c_str());
    s.MakeValidFileName(false);
    ASSERT_EQ(s.GetLength(), 500003);
    EXPECT_EQ(s[0], 'a');
    EXPECT_EQ(s[500001], ' ');
    EXPECT_EQ(s[500002], 'b');
}

TEST(ChainePaths, MakeValidFileName)
{
    struct Case { Chaine text; bool avoid; const char* valid; const char* intent; };
    const Case cases[] = {
        {" Invoice: 12/2020.\r\n", true, "Invoice 122020", "':' '/' go, the line end and the trailing dot are trimmed"},
        {"AUX", true, "AUX_", "a device name is guarded"},
        {"aux", true, "aux_", "device names compare without case"},
        {"AUX", false, "AUX", "without the flag devices are left"},
        {"???", true, "_", "nothing left gives '_'"},
        {"???", false, "", "without the flag nothing left stays empty"},
        {"COM1", true, "COM1_", "COM1 to COM9 are devices"},
        {"lpt9", true, "lpt9_", "LPT1 to LPT9 are devices"},
        {"COM10", true, "COM10", "COM10 is not a device"},
        {"COM0", true, "COM0", "COM0 is not a device"},
        {"CON.txt", true, "CON.txt", "only the whole name is compared"},
        {"a\tb\r\r\nc\nd", true, "a b c d", "tabs and line ends become blanks, CR CR LF one blank"},
        {"x<y>z|\"*", true, "xyz", "reserved characters go"},
        {"name..  ", true, "name", "trailing dots and blanks go"},
        {"  lead", true, "lead", "leading blanks go"},
        {Chaine("ab\0c", 4), true, "abc", "zero bytes go"},
        {"\x01\x1Fok", true, "ok", "control characters go"},
        {"caf\xE9", true, "caf\xE9", "letters above 0x7F stay"},
    };
    for (const Case& c : cases) {
        Chaine s(c.text);
        EXPECT_EQ(Text(s.MakeValidFileName(c.avoid)), c.valid) << c.intent;
    }
}
