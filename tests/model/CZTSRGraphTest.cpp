#include <gtest/gtest.h>

#include <string>

#include "model/charts/CZTSRGraph.h"
#include "platform/chart/SRGCompoundComponent.h"
#include "platform/chart/SRGraphLabel.h"
#include "platform/chart/SRGraphTitle.h"
#include "tests/model/ChartSample.h"
#include "tests/support/ArchiveBytes.h"

namespace {

using chartsample::Fill;
using chartsample::Populate;
using chartsample::Sequence;

void Fill(Sequence& s, SRGraphTitle& t)
{
    Fill(s, static_cast<SRGraphComponent&>(t));
    for (auto& w : t.titleWords) w = s.Word();
    for (auto& x : t.texts) x = s.Text();
    t.titleFlag = s.Word();
}

// The base layout, with the marker of `version` (and its flag word `set`); `later` says
// whether the two words of version 2 are present.
void Expect(Sequence& s, ArchiveBytes& b, double version, bool later = true, uint32_t set = 1)
{
    for (int i = 0; i < 7; ++i) b.U32(s.Word());
    for (int i = 0; i < 4; ++i) b.F64(s.Value());
    b.U32(s.Word());
    for (int i = 0; i < 2; ++i) b.Str(s.Text());
    for (int i = 0; i < 2; ++i) b.U32(s.Word());
    for (int i = 0; i < 3; ++i) b.F64(s.Value());
    for (int i = 0; i < 4; ++i) b.F64(s.Value());
    b.U32(s.Word());
    b.F64(0.0).F64(version).U32(set);
    for (int i = 0; i < 5; ++i) b.U32(s.Word());
    for (int i = 0; i < 3; ++i) b.F64(s.Value());
    b.U32(s.Word());
    if (later)
        for (int i = 0; i < 2; ++i) b.U32(s.Word());
}

void ExpectTitle(Sequence& s, ArchiveBytes& b, double version = 3.0)
{
    Expect(s, b, version);
    for (int i = 0; i < 4; ++i) b.U32(s.Word());
    for (int i = 0; i < 2; ++i) b.Str(s.Text());
    if (version > 2)
        b.U32(s.Word());
}

std::vector<unsigned char> Save(const CZTSRGraph& chart, bool full = false, bool texts = false)
{
    CMemFile file;
    EXPECT_TRUE(chart.SaveToArchive(&file, full, texts));
    return file.Bytes();
}

bool Load(CZTSRGraph& chart, const std::vector<unsigned char>& bytes, bool texts = false)
{
    CMemFile file(bytes.data(), bytes.size());
    return chart.LoadFromArchive(&file, texts);
}

// A chart with a filled background and title, and the bytes it must store.
struct BackgroundAndTitle {
    CZTSRGraph chart;
    ArchiveBytes expected;

    BackgroundAndTitle()
    {
        Sequence fill;
        auto background = std::make_unique<SRGraphBackground>();
        Fill(fill, *background);
        auto title = std::make_unique<SRGraphTitle>();
        Fill(fill, *title);
        chart.AddComponent(std::move(background));
        chart.AddComponent(std::move(title));

        Sequence bytes;
        expected.U32(0).U16(2).NewClass("SRGraphBackground");
        Expect(bytes, expected, 3.0);
        expected.NewClass("SRGraphTitle");
        ExpectTitle(bytes, expected);
    }
};

TEST(CZTSRGraph, BackgroundAndTitleAreStoredByteForByte)
{
    const BackgroundAndTitle fixture;
    EXPECT_EQ(Save(fixture.chart), fixture.expected.bytes);

    CZTSRGraph loaded;
    ASSERT_TRUE(Load(loaded, fixture.expected.bytes));
    EXPECT_TRUE(loaded.NeedsLayout());
    ASSERT_EQ(loaded.Components().size(), 2u);
    const auto* title = dynamic_cast<const SRGraphTitle*>(loaded.Components()[1].get());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Version(), 3);
    EXPECT_EQ(title->texts[1], static_cast<const SRGraphTitle&>(*fixture.chart.Components()[1]).texts[1]);
    EXPECT_EQ(Save(loaded), fixture.expected.bytes);
}

TEST(CZTSRGraph, AClassSeenBeforeIsStoredByReference)
{
    BackgroundAndTitle fixture;
    Sequence fill;
    fill.next = 1000;
    auto second = std::make_unique<SRGraphTitle>();
    Fill(fill, *second);
    fixture.chart.AddComponent(std::move(second));

    // Background class 1, background 2, title class 3, title 4: the third element says 0x8003.
    ArchiveBytes expected;
    Sequence bytes;
    expected.U32(0).U16(3).NewClass("SRGraphBackground");
    Expect(bytes, expected, 3.0);
    expected.NewClass("SRGraphTitle");
    ExpectTitle(bytes, expected);
    bytes.next = 1000;
    expected.ClassRef(3);
    ExpectTitle(bytes, expected);
    EXPECT_EQ(Save(fixture.chart), expected.bytes);

    CZTSRGraph loaded;
    ASSERT_TRUE(Load(loaded, expected.bytes));
    ASSERT_EQ(loaded.Components().size(), 3u);
    EXPECT_EQ(loaded.Components()[2]->GetRuntimeClass(), &SRGraphTitle::runtimeClass);
    EXPECT_EQ(Save(loaded), expected.bytes);
}

TEST(CZTSRGraph, AnOlderTitleIsReadWithoutItsLastWord)
{
    // A title of version 2, then a background that must still be read from the right place.
    ArchiveBytes old;
    Sequence bytes;
    old.U32(0).U16(2).NewClass("SRGraphTitle");
    ExpectTitle(bytes, old, 2.0);
    old.NewClass("SRGraphBackground");
    const uint32_t backgroundStart = bytes.next;
    Expect(bytes, old, 3.0);

    CZTSRGraph chart;
    ASSERT_TRUE(Load(chart, old.bytes));
    ASSERT_EQ(chart.Components().size(), 2u);
    const auto& title = static_cast<const SRGraphTitle&>(*chart.Components()[0]);
    EXPECT_EQ(title.Version(), 2);
    EXPECT_EQ(title.titleFlag, 0u);
    EXPECT_EQ(chart.Components()[1]->style.words[0], backgroundStart);

    // Written back at the current version: marker 3.0 and the title's last word, 0.
    ArchiveBytes current;
    Sequence again;
    current.U32(0).U16(2).NewClass("SRGraphTitle");
    Expect(again, current, 3.0);
    for (int i = 0; i < 4; ++i) current.U32(again.Word());
    for (int i = 0; i < 2; ++i) current.Str(again.Text());
    current.U32(0);
    current.NewClass("SRGraphBackground");
    Expect(again, current, 3.0);
    EXPECT_EQ(Save(chart), current.bytes);
}

TEST(CZTSRGraph, AMarkerWithoutAVersionReadsAsUnversioned)
{
    // A marker whose flag is 0 gives version -1: the base's two later words are not read.
    ArchiveBytes bytes;
    Sequence s;
    bytes.U32(0).U16(1).NewClass("SRGraphBackground");
    Expect(s, bytes, 3.0, false, 0);
    CZTSRGraph chart;
    ASSERT_TRUE(Load(chart, bytes.bytes));
    EXPECT_EQ(chart.Components()[0]->Version(), SRGraphComponent::kUnmarked);
    EXPECT_EQ(chart.Components()[0]->laterWords[0], 0u);
}

TEST(CZTSRGraph, ATruncatedArchiveIsRefused)
{
    const BackgroundAndTitle fixture;
    const std::vector<unsigned char>& whole = fixture.expected.bytes;
    for (std::size_t n = 0; n < whole.size(); ++n) {
        CZTSRGraph chart;
        chart.AddComponent(std::make_unique<SRGraphBackground>());
        const std::vector<unsigned char> part(whole.begin(), whole.begin() + static_cast<long>(n));
        ASSERT_FALSE(Load(chart, part)) << n << " bytes";
        EXPECT_TRUE(chart.Components().empty()) << n << " bytes";
    }
}

TEST(CZTSRGraph, HostileArchivesFailCleanly)
{
    struct Case {
        const char* intent;
        ArchiveBytes bytes;
    };
    const Case cases[] = {
        {"a component list longer than the archive", ArchiveBytes().U32(0).U16(0xFFFF).U32(0xFFFFFFF0)},
        {"a class that is not a chart class", ArchiveBytes().U32(0).U16(1).NewClass("CObject")},
        {"a chart class that is no component", ArchiveBytes().U32(0).U16(1).NewClass("SRGraphAnnotation")},
        {"an unknown class", ArchiveBytes().U32(0).U16(1).NewClass("SRGraphPie")},
        {"another schema", ArchiveBytes().U32(0).U16(1).NewClass("SRGraphTitle", 2)},
        {"a string longer than the archive",
         ArchiveBytes().U32(0).U16(1).NewClass("SRGraphTitle").U32(0).U8(0xFF).U16(0xFFFF).U32(0x7FFFFFFF)},
        {"a complete state with more series than bytes",
         ArchiveBytes().U32(1).U16(0).Append([] {
             ArchiveBytes style;
             for (int i = 0; i < 7; ++i) style.U32(0);
             for (int i = 0; i < 4; ++i) style.F64(0);
             style.U32(0).Str("").Str("").U32(0).U32(0).F64(0).F64(0).F64(0);
             return style;
         }()).U16(0).U32(0).U32(0).U32(0).U32(0x7FFFFFFF)},
    };
    for (const Case& c : cases) {
        CZTSRGraph chart;
        EXPECT_FALSE(Load(chart, c.bytes.bytes)) << c.intent;
        EXPECT_TRUE(chart.Components().empty()) << c.intent;
    }
}

// A chart archive of compounds nested `levels` deep, each holding the next.
std::vector<unsigned char> NestedCompounds(int levels)
{
    ArchiveBytes deep;
    deep.U32(0).U16(1);
    for (int i = 0; i < levels; ++i) {
        if (i == 0)
            deep.NewClass("SRGCompoundComponent");
        else
            deep.ClassRef(1);
        Sequence s;
        Expect(s, deep, 3.0);
        deep.U16(i + 1 < levels ? 1 : 0);
    }
    for (int i = 0; i < levels * 10; ++i)
        deep.U32(0);
    return deep.bytes;
}

TEST(CZTSRGraph, NestingIsBounded)
{
    CZTSRGraph chart;
    EXPECT_TRUE(Load(chart, NestedCompounds(CArchive::kMaxObjectDepth)));
    EXPECT_FALSE(Load(chart, NestedCompounds(CArchive::kMaxObjectDepth + 1)));
    EXPECT_TRUE(chart.Components().empty());
}

TEST(CZTSRGraph, EveryComponentAndTheCompleteStateGoBackAsTheyCame)
{
    CZTSRGraph chart;
    Populate(chart, true);
    for (const bool full : {false, true}) {
        const std::vector<unsigned char> bytes = Save(chart, full, true);
        CZTSRGraph loaded;
        ASSERT_TRUE(Load(loaded, bytes, true)) << full;
        EXPECT_EQ(Save(loaded, full, true), bytes) << full;
    }
}

TEST(CZTSRGraph, ACopyEqualsItsSource)
{
    for (const bool withDisplay : {true, false}) {
        CZTSRGraph source;
        Populate(source, withDisplay);
        const CZTSRGraph copy(source);
        const std::vector<unsigned char> bytes = Save(source, true, true);
        EXPECT_EQ(Save(copy, true, true), bytes) << withDisplay;
        ASSERT_EQ(copy.dataManager.series.size(), 2u);
        EXPECT_EQ(copy.dataManager.series[0].items[0]->value, 42.5);
        if (!withDisplay) {
            // Without a display, the display-text block is one DWORD 0.
            ASSERT_GE(bytes.size(), 4u);
            EXPECT_EQ(std::vector<unsigned char>(bytes.end() - 4, bytes.end()),
                      std::vector<unsigned char>(4, 0));
        }
    }
}

TEST(CZTSRGraph, DisplayTextsReplaceTheDisplaysTexts)
{
    CZTSRGraph chart;
    Populate(chart, true);
    std::vector<unsigned char> bytes = Save(chart, false, false);
    ArchiveBytes texts;
    texts.U32(1).Str("Ventes").Str("2024");
    bytes.insert(bytes.end(), texts.bytes.begin(), texts.bytes.end());

    CZTSRGraph loaded;
    ASSERT_TRUE(Load(loaded, bytes, true));
    ASSERT_NE(loaded.GetDisplayComponent(), nullptr);
    EXPECT_EQ(loaded.GetDisplayComponent()->texts[0], "Ventes");
    EXPECT_EQ(loaded.GetDisplayComponent()->texts[1], "2024");

    // Without a display component the texts are read and dropped.
    CZTSRGraph bare;
    Populate(bare, false);
    bytes = Save(bare, false, false);
    bytes.insert(bytes.end(), texts.bytes.begin(), texts.bytes.end());
    EXPECT_TRUE(Load(loaded, bytes, true));
    EXPECT_EQ(loaded.GetDisplayComponent(), nullptr);
}

TEST(CZTSRGraph, AFailedSaveIsReported)
{
    CZTSRGraph chart;
    Populate(chart, true);
    CFile closed;   // writing to a file that is not open raises a file error
    EXPECT_FALSE(chart.SaveToArchive(&closed, false, false));
}

} // namespace
