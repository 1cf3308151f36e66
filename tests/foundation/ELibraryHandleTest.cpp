#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/files/ChaineFile.h"
#include "foundation/process/ELibraryHandle.h"
#include "platform/sys/Modules.h"
#include "tests/support/ChainePrinter.h"
#include "tests/support/ScratchFolder.h"

namespace {

using AddFunction = int (*)(int, int);

int FakeTwelve() { return 12; }

// The library the tests build, named as the engine names libraries: Windows form.
Chaine TestLibrary() { return Chaine(sys::FromNativePath(NUV_TEST_LIBRARY).c_str()); }

} // namespace

TEST(ELibraryHandle, LoadsTheTestLibraryAndCallsIt)
{
    ELibraryHandle library(TestLibrary());
    EXPECT_EQ(library.GetModule(), nullptr) << "nothing is loaded by the constructor";
    ASSERT_TRUE(library.EnsureLoaded());
    EXPECT_EQ(FindLoadedModule(TestLibrary()), library.GetModule());
    EXPECT_EQ(FindLoadedModule("nuvtestlib.DLL"), library.GetModule()) << "found by file name, without case";

    const ELibraryProc add("NuvTestAdd", library.GetModule());
    ASSERT_TRUE(add.IsValid());
    EXPECT_EQ(add.As<AddFunction>()(2, 3), 5);
    EXPECT_FALSE(ELibraryProc("NuvTestMissing", library.GetModule()).IsValid());
}

TEST(ELibraryHandle, TheLastOwnerFreesTheLibrary)
{
    {
        const ELibraryProc add("NuvTestAdd", TestLibrary());
        ASSERT_TRUE(add.IsValid());
        EXPECT_EQ(add.As<AddFunction>()(40, 2), 42);
        EXPECT_NE(FindLoadedModule(TestLibrary()), nullptr);
    }
    EXPECT_EQ(FindLoadedModule(TestLibrary()), nullptr) << "the owned module was freed";
    {
        ELibraryHandle library(TestLibrary());
        ASSERT_TRUE(library.EnsureLoaded());
        EXPECT_EQ(library.LoadModule(), library.GetModule()) << "a second load replaces the first";
    }
    EXPECT_EQ(FindLoadedModule(TestLibrary()), nullptr) << "no load stays counted";
}

TEST(ELibraryHandle, MissingNames)
{
    ScratchFolder folder;
    const Chaine missing(folder.Windows("Later.dll").c_str());
    EXPECT_FALSE(ELibraryProc("NuvTestAdd", missing).IsValid());

    ELibraryHandle library(missing);
    EXPECT_FALSE(library.EnsureLoaded());
    std::filesystem::copy_file(NUV_TEST_LIBRARY, folder.Native("Later.dll"));
    EXPECT_FALSE(library.EnsureLoaded()) << "EnsureLoaded tries only once";
    EXPECT_NE(library.LoadModule(), nullptr) << "LoadModule tries on every call";

    ELibraryHandle relative("NuvTestLib.dll");
    EXPECT_FALSE(relative.EnsureLoaded()) << "a name without a folder is never searched for";
}

TEST(ELibraryHandle, SetName)
{
    ELibraryHandle library(TestLibrary());
    ASSERT_TRUE(library.EnsureLoaded());
    const sys::HMODULE loaded = library.GetModule();

    Chaine otherCase(TestLibrary());
    otherCase.MakeUpper();
    EXPECT_FALSE(library.SetName(otherCase)) << "a change of case only is no new name";
    EXPECT_EQ(library.GetModule(), loaded);

    EXPECT_TRUE(sys::RegisterModule("NuvSetName.dll", {{"Twelve", reinterpret_cast<sys::FARPROC>(&FakeTwelve)}}));
    library = Chaine("NuvSetName.dll");
    EXPECT_EQ(library.GetModule(), nullptr);
    EXPECT_EQ(FindLoadedModule(TestLibrary()), nullptr) << "the owned module was freed";
    EXPECT_TRUE(library.EnsureLoaded()) << "a new name is tried again";
    EXPECT_EQ(library.GetModule(), FindLoadedModule("NuvSetName"));
    library.SetName("");
    EXPECT_TRUE(sys::UnregisterModule("NuvSetName.dll"));
}

TEST(ELibraryHandle, RegisteredStandInsAreFoundByTheirWindowsName)
{
    ASSERT_TRUE(sys::RegisterModule("NuvFakeFax.dll", {{"Twelve", reinterpret_cast<sys::FARPROC>(&FakeTwelve)}}));
    EXPECT_EQ(FindLoadedModule("NuvFakeFax.dll"), nullptr) << "registered is not loaded";
    {
        const ELibraryProc twelve("Twelve", "C:\\Program Files\\Fax\\nuvfakefax");
        ASSERT_TRUE(twelve.IsValid());
        EXPECT_EQ(twelve.As<int (*)()>()(), 12);
        EXPECT_NE(FindLoadedModule("NUVFAKEFAX.DLL"), nullptr);
    }
    EXPECT_EQ(FindLoadedModule("NuvFakeFax.dll"), nullptr);
    EXPECT_TRUE(sys::UnregisterModule("NuvFakeFax.dll"));
}

TEST(ELibraryHandle, HostFolderLibrary)
{
    const ELibraryHandle skin("D:\\elsewhere\\Editor.skn", true);
    EXPECT_EQ(skin.GetName(), JoinPath(GetHostDirectory(), "Editor.skn"));
}
