#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sys/Modules.h"
#include "platform/sys/PathMapping.h"
#include "tests/support/ScratchFolder.h"

namespace {

int Seven() { return 7; }
sys::FARPROC AsProc(int (*f)()) { return reinterpret_cast<sys::FARPROC>(f); }

// Registers a stand-in library for one test.
class Registration {
public:
    Registration(const char* name, std::vector<sys::ModuleExport> exports) : m_name(name)
    {
        EXPECT_TRUE(sys::RegisterModule(name, std::move(exports)));
    }
    ~Registration() { sys::UnregisterModule(m_name); }

private:
    std::string m_name;
};

} // namespace

TEST(Modules, RegisteredLibrariesAreFoundByWindowsFileName)
{
    const Registration reg("NuvDriver.dll", {{"Seven", AsProc(&Seven)}});
    EXPECT_FALSE(sys::RegisterModule("NUVDRIVER.DLL", {})) << "a name is registered once";
    struct Case { const char* name; const char* intent; };
    const Case cases[] = {
        {"NuvDriver.dll", "the name as registered"},
        {"nuvdriver.DLL", "without case"},
        {"NuvDriver", "\".dll\" is assumed"},
        {"C:\\Windows\\System32\\NuvDriver.dll", "whatever folder the name carries"},
    };
    for (const Case& c : cases) {
        sys::HMODULE m = sys::LoadLibrary(c.name);
        ASSERT_NE(m, nullptr) << c.intent;
        const auto seven = reinterpret_cast<int (*)()>(sys::GetProcAddress(m, "Seven"));
        ASSERT_NE(seven, nullptr);
        EXPECT_EQ(seven(), 7);
        EXPECT_EQ(sys::GetProcAddress(m, "seven"), nullptr) << "function names keep their case";
        EXPECT_EQ(sys::GetModuleFileName(m), "NuvDriver.dll");
        EXPECT_TRUE(sys::FreeLibrary(m));
    }
    EXPECT_EQ(sys::LoadLibrary("NuvDriver."), nullptr) << "a trailing dot means no extension";
}

TEST(Modules, LoadsAreCounted)
{
    const Registration reg("NuvCounted.dll", {});
    EXPECT_EQ(sys::GetModuleHandle("NuvCounted.dll"), nullptr) << "registered is not loaded";
    sys::HMODULE a = sys::LoadLibrary("NuvCounted.dll");
    sys::HMODULE b = sys::LoadLibrary("NuvCounted.dll");
    EXPECT_EQ(a, b);
    EXPECT_EQ(sys::GetModuleHandle("nuvcounted"), a);
    EXPECT_TRUE(sys::FreeLibrary(a));
    EXPECT_EQ(sys::GetModuleHandle("NuvCounted.dll"), a) << "one load is left";
    EXPECT_TRUE(sys::FreeLibrary(b));
    EXPECT_EQ(sys::GetModuleHandle("NuvCounted.dll"), nullptr);
    EXPECT_FALSE(sys::FreeLibrary(b)) << "no load left to release";
}

TEST(Modules, UnregisteringKeepsLoadedHandlesWorking)
{
    ASSERT_TRUE(sys::RegisterModule("NuvLate.dll", {{"Seven", AsProc(&Seven)}}));
    sys::HMODULE m = sys::LoadLibrary("NuvLate.dll");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(sys::UnregisterModule("NuvLate.dll"));
    EXPECT_EQ(sys::LoadLibrary("NuvLate.dll"), nullptr) << "no new load";
    EXPECT_NE(sys::GetProcAddress(m, "Seven"), nullptr);
    EXPECT_TRUE(sys::FreeLibrary(m));
    EXPECT_TRUE(sys::RegisterModule("NuvLate.dll", {}));
    EXPECT_TRUE(sys::UnregisterModule("NuvLate.dll"));
}

TEST(Modules, LibrariesOnDiskLoadByAbsolutePathOnly)
{
    const std::string windows = sys::FromNativePath(NUV_TEST_LIBRARY);
    sys::HMODULE m = sys::LoadLibrary(windows);
    ASSERT_NE(m, nullptr);
    const auto add = reinterpret_cast<int (*)(int, int)>(sys::GetProcAddress(m, "NuvTestAdd"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(20, 22), 42);
    EXPECT_EQ(sys::GetModuleFileName(m), sys::FromNativePath(std::filesystem::canonical(NUV_TEST_LIBRARY).string()));
    EXPECT_EQ(sys::GetModuleHandle(windows), m) << "by path";
    EXPECT_EQ(sys::GetModuleHandle("NUVTESTLIB.dll"), m) << "by file name";
    EXPECT_EQ(sys::LoadLibrary(sys::FromNativePath(NUV_TEST_LIBRARY)), m) << "the same module again";
    EXPECT_TRUE(sys::FreeLibrary(m));
    EXPECT_TRUE(sys::FreeLibrary(m));
    EXPECT_EQ(sys::GetModuleHandle(windows), nullptr);

    // The current folder is never searched: a name without a folder loads nothing.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(NUV_TEST_LIBRARY).parent_path());
    EXPECT_EQ(sys::LoadLibrary("NuvTestLib.dll"), nullptr);
    EXPECT_EQ(sys::LoadLibrary(".\\NuvTestLib.dll"), nullptr);
    std::filesystem::current_path(previous);
}

TEST(Modules, LibrariesOnDiskAreFoundWithoutCase)
{
    ScratchFolder folder;
    std::filesystem::create_directory(folder.Native("Drivers"));
    std::filesystem::copy_file(NUV_TEST_LIBRARY, folder.Native("Drivers/PdfDrv.dll"));
    sys::HMODULE m = sys::LoadLibrary(folder.Windows("DRIVERS/pdfdrv.DLL"));
    ASSERT_NE(m, nullptr);
    EXPECT_NE(sys::GetProcAddress(m, "NuvTestAdd"), nullptr);
    EXPECT_TRUE(sys::FreeLibrary(m));
    EXPECT_EQ(sys::LoadLibrary(folder.Windows("Drivers/missing.dll")), nullptr);
    folder.Write("Drivers/notalibrary.dll", "text");
    EXPECT_EQ(sys::LoadLibrary(folder.Windows("Drivers/notalibrary.dll")), nullptr);
}
