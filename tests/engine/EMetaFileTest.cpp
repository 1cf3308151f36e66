#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/pages/EMetaFile.h"
#include "platform/gdi/DisplayInfo.h"
#include "platform/win/Resources.h"
#include "tests/support/Emf2Svg.h"
#include "tests/support/ScratchFolder.h"

namespace {

// A printer whose driver reports a millimetre size other than its pixels give at its
// resolution: 2400 × 3400 pixels at 300 dpi are 203 × 288 mm.
gdi::DeviceCaps OddPrinter()
{
    gdi::DeviceCaps caps = gdi::DeviceCaps::Printer(2400, 3400, 300, 300, {2480, 3508}, {40, 54});
    caps.horzSize = 210;
    caps.vertSize = 297;
    return caps;
}

const RECT kFrame{0, 0, 20320, 28787};

// Records a page with one rectangle at `left`.
void Record(EMetaFile& page, gdi::HDC reference, int32_t left)
{
    gdi::HDC dc = page.CreateDCA(reference, &kFrame, Chaine(), Chaine("Page"));
    ASSERT_NE(dc, nullptr);
    dc->Rectangle(left, 100, left + 200, 300);
    ASSERT_TRUE(page.CloseDC(dc));
}

std::vector<uint8_t> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EMetaFile, ClosingSetsTheMeasuredDeviceAndMillimetreSizes)
{
    gdi::InformationContext printer(OddPrinter());
    EMetaFile page;
    Record(page, &printer, 100);
    ASSERT_NE(page.Handle(), nullptr);
    const ENHMETAHEADER h = page.Handle()->Header();
    EXPECT_EQ(h.szlDevice, (SIZE{2400, 3400}));
    EXPECT_EQ(h.szlMillimeters, (SIZE{203, 288})) << "computed from the resolution, not the driver's sizes";
    EXPECT_EQ(h.rclFrame, kFrame);
    EXPECT_EQ(page.Handle()->Description(), u"Page");
}

TEST(EMetaFile, ADisplayReferenceIsMeasuredOnTheDisplay)
{
    gdi::SetDisplaySize({1280, 1024});
    gdi::DisplayContext display;
    EMetaFile page;
    Record(page, &display, 10);
    gdi::SetDisplaySize({1920, 1080});
    ASSERT_NE(page.Handle(), nullptr);
    const ENHMETAHEADER h = page.Handle()->Header();
    EXPECT_EQ(h.szlDevice, (SIZE{1280, 1024}));
    // 1280 px at 96 dpi: 338.67 mm; 1024 px: 270.93 mm.
    EXPECT_EQ(h.szlMillimeters, (SIZE{339, 271}));
}

TEST(EMetaFile, CloseDCOfAnotherContextLeavesTheRecordingOpen)
{
    gdi::InformationContext printer(OddPrinter());
    EMetaFile page;
    gdi::HDC dc = page.CreateDCA(&printer, &kFrame, Chaine(), Chaine());
    ASSERT_NE(dc, nullptr);
    EXPECT_FALSE(page.CloseDC(&printer));
    EXPECT_EQ(page.Handle(), nullptr);
    EXPECT_TRUE(dc->LineTo(5, 5)) << "still recording";
    EXPECT_TRUE(page.CloseDC(nullptr));
    EXPECT_NE(page.Handle(), nullptr);
    EXPECT_TRUE(page.CloseDC(dc)) << "nothing open any more";
    EXPECT_FALSE(EMetaFile().CloseDC(nullptr)) << "no handle";
}

TEST(EMetaFile, CopiesShareUntilOneOfThemChanges)
{
    gdi::InformationContext printer(OddPrinter());
    EMetaFile first;
    Record(first, &printer, 100);
    const gdi::EnhMetaFile* picture = first.Handle();
    const std::vector<uint8_t> bytes = picture->Bits();

    EMetaFile second(first);
    EXPECT_EQ(second.Handle(), picture) << "one shared handle";
    Record(second, &printer, 900);
    EXPECT_EQ(first.Handle(), picture) << "the other copy recorded on a copy of its own";
    EXPECT_EQ(first.Handle()->Bits(), bytes);
    EXPECT_NE(second.Handle()->Bits(), bytes);

    EMetaFile third;
    third = first;
    ScratchFolder folder;
    ASSERT_TRUE(second.ToFile(Chaine(folder.Windows("second.emf").c_str()), EMetaFile::eNone));
    ASSERT_TRUE(third.FromFile(Chaine(folder.Windows("second.emf").c_str())));
    EXPECT_EQ(third.Handle()->Bits(), second.Handle()->Bits());
    EXPECT_EQ(first.Handle()->Bits(), bytes) << "loading into a copy leaves the first picture";
}

TEST(EMetaFile, ACopyTakenWhileRecordingHoldsNoPicture)
{
    gdi::InformationContext printer(OddPrinter());
    EMetaFile first;
    Record(first, &printer, 100);
    gdi::HDC dc = first.CreateDCA(&printer, &kFrame, Chaine(), Chaine());
    ASSERT_NE(dc, nullptr);
    EMetaFile copy(first);
    EXPECT_EQ(copy.Handle(), nullptr) << "the shared handle is recording";
    gdi::HDC other = copy.CreateDCA(&printer, &kFrame, Chaine(), Chaine());
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, dc);
    EXPECT_TRUE(copy.CloseDC(other));
    EXPECT_TRUE(first.CloseDC(dc));
    EXPECT_NE(first.Handle(), nullptr);
    EXPECT_NE(copy.Handle(), first.Handle());
}

TEST(EMetaFile, ScrambledPageFilesHideTheirTypeAndLoadAgain)
{
    gdi::InformationContext printer(OddPrinter());
    EMetaFile page;
    Record(page, &printer, 100);
    ScratchFolder folder;
    const Chaine plain(folder.Windows("page1.emf").c_str()), scrambled(folder.Windows("page1.nuvmf").c_str());
    ASSERT_TRUE(page.ToFile(plain, EMetaFile::eNone));
    ASSERT_TRUE(page.ToFile(scrambled, EMetaFile::eQuickScramble));
    const std::vector<uint8_t> plainBytes = FileBytes(folder.Native("page1.emf"));
    const std::vector<uint8_t> scrambledBytes = FileBytes(folder.Native("page1.nuvmf"));
    ASSERT_EQ(plainBytes, page.Handle()->Bits());
    ASSERT_EQ(scrambledBytes.size(), plainBytes.size());
    EXPECT_NE(std::vector<uint8_t>(scrambledBytes.begin(), scrambledBytes.begin() + 4),
              std::vector<uint8_t>(plainBytes.begin(), plainBytes.begin() + 4));
    EXPECT_EQ(std::vector<uint8_t>(scrambledBytes.begin() + 4, scrambledBytes.end()),
              std::vector<uint8_t>(plainBytes.begin() + 4, plainBytes.end()))
        << "only the first four bytes change";
    EXPECT_EQ(gdi::EnhMetaFile::Load(folder.Native("page1.nuvmf")), nullptr) << "not a metafile to a plain reader";

    EMetaFile loaded;
    ASSERT_TRUE(loaded.FromFile(scrambled));
    EXPECT_EQ(loaded.Handle()->Bits(), page.Handle()->Bits());
    EMetaFile again;
    ASSERT_TRUE(again.FromFile(plain));
    EXPECT_EQ(again.Handle()->Bits(), page.Handle()->Bits());

    // Scrambling a plain file in place gives the same bytes as writing it scrambled.
    ASSERT_TRUE(EMetaFile::QuickEncrypt(plain));
    EXPECT_EQ(FileBytes(folder.Native("page1.emf")), scrambledBytes);
    EXPECT_FALSE(EMetaFile::QuickEncrypt(Chaine(folder.Windows("missing.emf").c_str())));

    if (!emf2svg::Installed())
        GTEST_SKIP() << "emf2svg-conv is not installed";
    ASSERT_TRUE(page.ToFile(plain, EMetaFile::eNone));
    const emf2svg::Result converted = emf2svg::Convert(folder.Native("page1.emf"), folder.Native("plain.svg"));
    EXPECT_EQ(converted.exitCode, 0);
    EXPECT_NE(converted.svg.find("<rect"), std::string::npos);
    const emf2svg::Result refused = emf2svg::Convert(folder.Native("page1.nuvmf"), folder.Native("scrambled.svg"));
    EXPECT_NE(refused.exitCode, 0) << "the independent reader refuses the file";
    EXPECT_EQ(refused.svg.find("<rect"), std::string::npos) << "the independent reader does not see a metafile";
}

TEST(EMetaFile, FailedLoadsLeaveAnEmptyPicture)
{
    gdi::InformationContext printer(OddPrinter());
    ScratchFolder folder;
    EMetaFile page;
    Record(page, &printer, 100);
    EXPECT_FALSE(page.FromFile(Chaine(folder.Windows("missing.emf").c_str())));
    EXPECT_EQ(page.Handle(), nullptr);
    Record(page, &printer, 100);
    EXPECT_FALSE(page.FromFile(Chaine(folder.Windows().c_str()))) << "a folder is no file";
    EXPECT_EQ(page.Handle(), nullptr);
    folder.Write("bad.emf", "not a metafile at all, not at all, not at all, not at all, not at all, not at all!");
    EXPECT_FALSE(page.FromFile(Chaine(folder.Windows("bad.emf").c_str())));
    EXPECT_FALSE(page.ToFile(Chaine(folder.Windows("out.emf").c_str()), EMetaFile::eNone)) << "nothing to write";
    EXPECT_FALSE(page.FromHandle(nullptr));
}

TEST(EMetaFile, PicturesComeFromResourcesByNumber)
{
    gdi::InformationContext printer(OddPrinter());
    EMetaFile page;
    Record(page, &printer, 100);
    win::ResourceModule module("overlays");
    module.Add(256, 7, 0, page.Handle()->Bits());
    Chaine type("#256"), other("ENHMETAFILE");
    EMetaFile fromResource(7, &module, type);
    ASSERT_NE(fromResource.Handle(), nullptr);
    EXPECT_EQ(fromResource.Handle()->Bits(), page.Handle()->Bits());
    EXPECT_FALSE(fromResource.FromResources(8, &module, type)) << "a missing id";
    EXPECT_EQ(fromResource.Handle(), nullptr);
    EXPECT_FALSE(fromResource.FromResources(7, &module, other)) << "a module holds numeric types only";
    EXPECT_FALSE(fromResource.FromResources(7, nullptr, type));
}

TEST(EMetaFile, TakesOverAMetafileHandle)
{
    gdi::InformationContext printer(OddPrinter());
    EMetaFile page;
    Record(page, &printer, 100);
    EMetaFile taken;
    auto copy = page.Handle()->Copy();
    const gdi::EnhMetaFile* raw = copy.get();
    ASSERT_TRUE(taken.FromHandle(std::move(copy)));
    EXPECT_EQ(taken.Handle(), raw);
}

} // namespace
