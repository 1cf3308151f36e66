#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sys/PathMapping.h"
#include "tests/support/ScratchFolder.h"

TEST(PathMapping, WindowsToNative)
{
    struct Case { const char* windows; const char* native; const char* intent; };
    const Case cases[] = {
        {"C:\\Models\\a.zmd", "/Models/a.zmd", "a drive root is the root"},
        {"c:/Models/a.zmd", "/Models/a.zmd", "either separator"},
        {"C:rel\\a", "rel/a", "a drive-relative path is relative"},
        {"\\\\srv\\share\\x", "/srv/share/x", "a share is a folder under the root"},
        {"\\tmp\\x", "/tmp/x", "a rooted path keeps its root"},
        {"rel\\a", "rel/a", "relative stays relative"},
        {"caf\xE9.txt", "caf\xC3\xA9.txt", "code page 1252 becomes UTF-8"},
        {"", "", "nothing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sys::ToNativePath(c.windows), c.native) << c.intent;
    EXPECT_EQ(sys::FromNativePath("/home/u/caf\xC3\xA9"), "\\home\\u\\caf\xE9");
    EXPECT_EQ(sys::FromNativePath("/x/\xE6\x97\xA5"), "\\x\\?") << "outside code page 1252";
}

TEST(PathMapping, FileNamesCompareWithoutCaseAsWindowsDoes)
{
    EXPECT_TRUE(sys::SameFileName("Invoice.ZMD", "invoice.zmd"));
    EXPECT_TRUE(sys::SameFileName("\xC9T\xC9", "\xE9t\xE9")) << "accented letters fold";
    EXPECT_TRUE(sys::SameFileName("\x8A", "\x9A")) << "the code page's other letters fold";
    EXPECT_FALSE(sys::SameFileName("\xD7", "\xF7")) << "x and division signs are not letters";
    EXPECT_FALSE(sys::SameFileName("a", "ab"));
}

TEST(PathMapping, MissingNamesAreFoundWithoutCase)
{
    ScratchFolder folder;
    folder.Write("Models/Invoice.ZMD", "x");
    folder.Write("Models/Twin.txt", "x");
    folder.Write("Models/twin.TXT", "x");
    const std::string base = folder.Windows();
    struct Case { const char* relative; const char* resolved; const char* intent; };
    const Case cases[] = {
        {"\\Models\\Invoice.ZMD", "/Models/Invoice.ZMD", "an exact name is used as written"},
        {"\\MODELS\\invoice.zmd", "/Models/Invoice.ZMD", "each component is matched without case"},
        {"\\models\\TWIN.txt", "/Models/Twin.txt", "of several matches, the first in byte order"},
        {"\\models\\New\\file.txt", "/Models/New/file.txt", "what does not exist stays as written"},
        {"\\models\\.\\invoice.zmd", "/Models/./Invoice.ZMD", ". is left to the system"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sys::ResolvePath(base + c.relative), folder.Native() + c.resolved) << c.intent;
}

TEST(PathMapping, RelativeNamesResolveFromTheCurrentFolder)
{
    ScratchFolder folder;
    folder.Write("Data/Sheet.txt", "x");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Native());
    const std::string resolved = sys::ResolvePath("data\\SHEET.TXT");
    std::filesystem::current_path(previous);
    EXPECT_EQ(resolved, "Data/Sheet.txt");
}
