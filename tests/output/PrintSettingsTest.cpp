#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "output/settings/OverlayPictures.h"
#include "output/settings/PrintSettings.h"
#include "platform/registry/Registry.h"
#include "platform/sys/Process.h"
#include "platform/sys/PathMapping.h"
#include "tests/support/EnvOverride.h"
#include "tests/support/FifoReader.h"
#include "tests/support/ScratchFolder.h"
#include "toolslib/registry/ERegValue.h"
#include "toolslib/system/EHostedOptions.h"
#include "tests/support/ChainePrinter.h"

using namespace std::chrono_literals;
using NUVPrn::GeneralOptions;

namespace {

constexpr const char* kApplication = "SettingsTest";

// A picture of `size` bytes (at least 108, a multiple of 4): the header record of an enhanced
// metafile filling all but the last 20 bytes, then the end-of-file record.
std::unique_ptr<gdi::EnhMetaFile> Picture(std::size_t size)
{
    std::vector<uint8_t> bits(size, 0);
    bits[0] = 1;
    bits[4] = static_cast<uint8_t>(size - 20);
    bits[40] = 0x20, bits[41] = 0x45, bits[42] = 0x4D, bits[43] = 0x46;
    bits[48] = static_cast<uint8_t>(size);
    bits[52] = 2;
    bits[size - 20] = 14;
    bits[size - 16] = 20;
    return gdi::EnhMetaFile::FromBits(bits.data(), bits.size());
}

// The settings of a fresh process, over the host registry of a test application kept in a
// scratch configuration folder, as a second process started by the test finds it.
class PrintSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reg::SetHostRegistry(nullptr);
        reg::SetHostApplication(kApplication);
        Reset();
    }
    void TearDown() override
    {
        Reset();
        reg::SetHostApplication("");
    }
    static void Reset()
    {
        for (uint32_t n = 0; n < 3; ++n)
            NUVPrn::RemoveOption(static_cast<GeneralOptions>(n));
        NUVPrn::SetAmyuniOptions(NUVPrn::SAmyuniOptions());
        EHostedOptions::Install(EHostedOptions());
    }
    static uint32_t Mask()
    {
        uint32_t mask = 0;
        for (uint32_t n = 0; n < 3; ++n)
            if (NUVPrn::HasOption(static_cast<GeneralOptions>(n)))
                mask |= 1u << n;
        return mask;
    }
    static void SetMask(uint32_t mask)
    {
        for (uint32_t n = 0; n < 3; ++n)
            (mask & (1u << n)) ? NUVPrn::AddOption(static_cast<GeneralOptions>(n))
                               : NUVPrn::RemoveOption(static_cast<GeneralOptions>(n));
    }
    static void SetHosted(bool on) { EHostedOptions::Install(EHostedOptions().SetHostedConfig(on)); }
    static ERegKey Options() { return ERegKey(NUVPrn::GetRegRoot(), "Options"); }
    static ERegKey DocConv() { return ERegKey(NUVPrn::GetRegRoot(), "DocConv"); }

    // Starts the writer helper with the configuration folder of this test.
    sys::Process StartWriter(const std::vector<std::string>& arguments) const
    {
        std::vector<std::string> args{sys::FromNativePath(NUV_HELPER_SETTINGS_WRITER), kApplication};
        args.insert(args.end(), arguments.begin(), arguments.end());
        return sys::Process::Start(args, "");
    }

    ScratchFolder scratch;
    EnvOverride config{"XDG_CONFIG_HOME", scratch.Native("config")};
};

} // namespace

TEST_F(PrintSettingsTest, OptionBitsAndTheHostedOverride)
{
    struct Case {
        uint32_t added;
        bool hosted;
        uint32_t removed;
        uint32_t expectedMask;
        const char* intent;
    };
    const Case cases[] = {
        {99, false, 99, 0, "all clear at load"},
        {1, false, 99, 0b010, "option n is bit n"},
        {32, false, 99, 0b001, "32 is bit 0: n mod 32"},
        {34, false, 2, 0b000, "removal takes n mod 32 as well"},
        {99, true, 99, 0b100, "hosted mode sets option 2 alone"},
        {2, true, 2, 0b100, "option 2 stays set in hosted mode after its removal"},
        {0, true, 99, 0b101, "hosted mode leaves option 0 as the mask holds it"},
        {1, true, 1, 0b100, "and option 1"},
    };
    for (const Case& c : cases) {
        Reset();
        SetHosted(c.hosted);
        if (c.added != 99)
            NUVPrn::AddOption(static_cast<GeneralOptions>(c.added));
        if (c.removed != 99)
            NUVPrn::RemoveOption(static_cast<GeneralOptions>(c.removed));
        EXPECT_EQ(Mask(), c.expectedMask) << c.intent;
    }
}

TEST_F(PrintSettingsTest, SavedOptionsComeBackAndAnEmptyOptionsKeyGoes)
{
    EXPECT_EQ(std::string(NUVPrn::GetRegRoot().GetPath()), "Impressions");
    EXPECT_EQ(NUVPrn::GetRegRoot().GetRoot(), kRegHostApplication);

    struct Case {
        uint32_t mask;
        bool hosted;
        bool keyKept;
        std::vector<std::string> values;
        uint32_t restoredWithoutHosting;
        const char* intent;
    };
    const Case cases[] = {
        {0b101, false, true, {"SaveMain", "ShowConfigOnPrint"}, 0b101, "set options written as true, clear ones absent"},
        {0b010, false, true, {"ShowIntModele"}, 0b010, "a save deletes the values of cleared options"},
        {0b000, false, false, {}, 0b000, "with every option clear no Options key is left"},
        {0b000, true, true, {"ShowConfigOnPrint"}, 0b100, "hosted mode saves option 2 as set"},
    };
    for (const Case& c : cases) {
        Reset();
        SetHosted(c.hosted);
        SetMask(c.mask);
        ASSERT_TRUE(NUVPrn::SavePrintOptions());
        EXPECT_EQ(Options().Exist(), c.keyKept) << c.intent;
        std::vector<std::string> names;
        for (const Chaine& name : Options().ValueNames())
            names.emplace_back(name.GetString());
        EXPECT_EQ(names, c.values) << c.intent;
        for (const std::string& name : names)
            EXPECT_EQ(Options()[name.c_str()].Get(7u), 1u) << "a boolean is the number 1";

        Reset();
        SetMask(0b111 & ~c.restoredWithoutHosting);
        ASSERT_TRUE(NUVPrn::RestorePrintOptions());
        EXPECT_EQ(Mask(), c.restoredWithoutHosting) << c.intent << ": restoring sets and clears each option";
    }
}

TEST_F(PrintSettingsTest, ConversionOptionsDefaultsAndAMissingValueKeepsItsField)
{
    const NUVPrn::SAmyuniOptions defaults;
    EXPECT_EQ(defaults.rtfFormat, 0u);
    EXPECT_FALSE(defaults.rtfReplaceTabs);
    EXPECT_FALSE(defaults.excelOneSheet);
    EXPECT_EQ(defaults.jpegResolution, 3u);
    EXPECT_EQ(defaults.jpegCompLevel, 8u);
    EXPECT_TRUE(NUVPrn::GetAmyuniOptions() == defaults) << "the process starts with the defaults";

    struct Case {
        const char* stored;
        NUVPrn::SAmyuniOptions expected;
        const char* intent;
    };
    const NUVPrn::SAmyuniOptions current{2, true, false, 1, 5};
    const Case cases[] = {
        {"Jpeg.CompLevel", {2, true, false, 1, 0}, "only the compression level changes"},
        {"RTF.Format", {0, true, false, 1, 5}, "only the RTF format"},
        {"RTF.ReplaceTabs", {2, false, false, 1, 5}, "a stored false overrides a current true"},
        {"Excel.OneSheet", {2, true, false, 1, 5}, "a stored false equal to the field"},
        {"Jpeg.Resolution", {2, true, false, 0, 5}, "only the resolution"},
        {nullptr, {2, true, false, 1, 5}, "nothing stored changes nothing"},
    };
    for (const Case& c : cases) {
        DocConv().Delete();
        if (c.stored)
            DocConv()[c.stored].Set(0u);
        NUVPrn::SetAmyuniOptions(current);
        ASSERT_TRUE(NUVPrn::RestorePrintOptions());
        EXPECT_TRUE(NUVPrn::GetAmyuniOptions() == c.expected) << c.intent;
    }

    NUVPrn::SetAmyuniOptions({3, true, true, 2, 6});
    ASSERT_TRUE(NUVPrn::SavePrintOptions());
    EXPECT_EQ(DocConv()["RTF.Format"].Get(9u), 3u);
    EXPECT_TRUE(DocConv()["RTF.ReplaceTabs"].GetBool(false));
    EXPECT_TRUE(DocConv()["Excel.OneSheet"].GetBool(false));
    EXPECT_EQ(DocConv()["Jpeg.Resolution"].Get(9u), 2u);
    EXPECT_EQ(DocConv()["Jpeg.CompLevel"].Get(9u), 6u);

    // A change that is not saved is lost with the process.
    NUVPrn::SetAmyuniOptions({1, false, false, 0, 0});
    NUVPrn::SetAmyuniOptions(NUVPrn::SAmyuniOptions());
    ASSERT_TRUE(NUVPrn::RestorePrintOptions());
    EXPECT_TRUE(NUVPrn::GetAmyuniOptions() == (NUVPrn::SAmyuniOptions{3, true, true, 2, 6}));
}

TEST_F(PrintSettingsTest, AnUnreadableStoreGivesTheDefaults)
{
    scratch.Write("config/nuvprn/SettingsTest.reg", "not a registry file\n");
    NUVPrn::AddOption(NUVPrn::SaveMain);
    NUVPrn::SetAmyuniOptions({2, true, true, 1, 1});
    EXPECT_TRUE(NUVPrn::RestorePrintOptions()) << "still true";
    EXPECT_EQ(Mask(), 0u) << "options read as false";
    EXPECT_TRUE(NUVPrn::GetAmyuniOptions() == (NUVPrn::SAmyuniOptions{2, true, true, 1, 1}))
        << "conversion values keep their fields";
    EXPECT_TRUE(NUVPrn::SavePrintOptions()) << "still true, though nothing could be kept";
}

TEST_F(PrintSettingsTest, OptionsSavedByOneProcessAreReadByAnother)
{
    sys::Process writer = StartWriter({"save", "5", "2", "1", "0", "1", "4"});
    ASSERT_TRUE(writer.IsStarted());
    ASSERT_EQ(writer.Wait(30s), sys::Process::WaitResult::Exited);
    ASSERT_EQ(writer.ExitCode(), 0);

    ASSERT_TRUE(NUVPrn::RestorePrintOptions());
    EXPECT_EQ(Mask(), 0b101u);
    EXPECT_TRUE(NUVPrn::GetAmyuniOptions() == (NUVPrn::SAmyuniOptions{2, true, false, 1, 4}));

    // And back: what this process saves, the next writer's save replaces whole.
    NUVPrn::SetAmyuniOptions({1, false, true, 0, 0});
    ASSERT_TRUE(NUVPrn::SavePrintOptions());
    sys::Process second = StartWriter({"save", "0", "3", "0", "0", "2", "7"});
    ASSERT_EQ(second.Wait(30s), sys::Process::WaitResult::Exited);
    ASSERT_TRUE(NUVPrn::RestorePrintOptions());
    EXPECT_EQ(Mask(), 0u);
    EXPECT_FALSE(Options().Exist());
    EXPECT_TRUE(NUVPrn::GetAmyuniOptions() == (NUVPrn::SAmyuniOptions{3, false, false, 2, 7}));
}

TEST_F(PrintSettingsTest, AWriterKilledWhileSavingLeavesOneWholeSave)
{
    FifoReader pipe(scratch.Native("rounds"));
    ASSERT_TRUE(pipe.IsOpen());
    sys::Process writer = StartWriter({"loop", pipe.Path()});
    ASSERT_TRUE(writer.IsStarted());
    const std::size_t rounds = 25;
    ASSERT_GE(pipe.WaitForLines(rounds).size(), rounds) << "the writer reports its saves";
    // Reading while the writer goes on puts the kill at no particular step of a save.
    for (int reads = 0; pipe.Poll().size() < 2 * rounds && !pipe.IsClosed() && reads < 100000; ++reads)
        NUVPrn::RestorePrintOptions();
    writer.Kill();
    // The rounds reported before the kill; the one after the last report may have been kept.
    const std::vector<std::string>& lines = pipe.WaitForEnd();
    const uint32_t last = static_cast<uint32_t>(std::stoul(lines.back()));

    ASSERT_TRUE(NUVPrn::RestorePrintOptions());
    const NUVPrn::SAmyuniOptions read = NUVPrn::GetAmyuniOptions();
    const uint32_t round = read.rtfFormat;
    EXPECT_TRUE(round == last || round == last + 1) << "round " << round << " after report " << last;
    EXPECT_TRUE(read == (NUVPrn::SAmyuniOptions{round, round % 2 != 0, round % 2 != 0, round, round}))
        << "every conversion value from one save";
    EXPECT_EQ(Mask(), round % 8) << "the options from the same save";
    EXPECT_EQ(Options().Exist(), round % 8 != 0);
}

TEST(OverlayPictureThreads, LoadedOnceEvenWhenThreadsAskTogether)
{
    std::atomic<int> loads{0};
    const NUVPrn::OverlayLoader loader = [&](uint16_t id) {
        ++loads;
        EXPECT_EQ(id, NUVPrn::kProvisoireResource);
        return Picture(108);
    };
    NUVPrn::EOverlayPicture picture(NUVPrn::kProvisoireResource);
    std::vector<const gdi::EnhMetaFile*> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = picture.Get(loader); });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(loads.load(), 1);
    ASSERT_NE(seen[0], nullptr);
    for (const gdi::EnhMetaFile* p : seen)
        EXPECT_EQ(p, seen[0]) << "every caller gets the one picture";

    NUVPrn::EOverlayPicture missing(NUVPrn::kNonAgreeResource);
    int missingLoads = 0;
    const NUVPrn::OverlayLoader none = [&](uint16_t) {
        ++missingLoads;
        return std::unique_ptr<gdi::EnhMetaFile>();
    };
    EXPECT_EQ(missing.Get(none), nullptr);
    EXPECT_EQ(missing.Get(none), nullptr);
    EXPECT_EQ(missingLoads, 1) << "a missing resource is not looked for again";
}

TEST(OverlayPictureTest, EachOverlayHasItsOwnPicture)
{
    NUVPrn::SetOverlayLoader([](uint16_t id) { return Picture(id == NUVPrn::kNonAgreeResource ? 112 : 116); });
    const gdi::EnhMetaFile* nonAgree = NUVPrn::GetNonAgreeEMF();
    const gdi::EnhMetaFile* provisoire = NUVPrn::GetProvisoireEMF();
    NUVPrn::SetOverlayLoader(nullptr);
    ASSERT_NE(nonAgree, nullptr);
    ASSERT_NE(provisoire, nullptr);
    EXPECT_EQ(nonAgree->Bits().size(), 112u);
    EXPECT_EQ(provisoire->Bits().size(), 116u);
    EXPECT_EQ(NUVPrn::GetNonAgreeEMF(), nonAgree) << "kept for the life of the library";
}

namespace {

TEST(OverlayPictureTest, DefaultLoaderGivesTheLibrarysOwnPictures)
{
    const NUVPrn::OverlayLoader loader = NUVPrn::DefaultOverlayLoader();
    NUVPrn::EOverlayPicture nonAgree(NUVPrn::kNonAgreeResource), provisoire(NUVPrn::kProvisoireResource);
    NUVPrn::EOverlayPicture other(15025);
    ASSERT_NE(nonAgree.Get(loader), nullptr);
    ASSERT_NE(provisoire.Get(loader), nullptr);
    EXPECT_EQ(other.Get(loader), nullptr);
    EXPECT_NE(nonAgree.Get(loader)->Bits(), provisoire.Get(loader)->Bits());
    EXPECT_GT(nonAgree.Get(loader)->Bits().size(), 1000u) << "a drawing, not an empty picture";
}

} // namespace
