#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "platform/gdi/EmfReader.h"
#include "platform/gdi/EmfRecorder.h"
#include "platform/gdi/EmfRecords.h"
#include "platform/gdi/fonts/FontService.h"
#include "platform/gdi/text/ContextText.h"
#include "platform/gdi/text/TextLayout.h"
#include "tests/support/Emf2Svg.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TextCapture.h"

namespace {

using namespace gdi;

LOGFONTA Logical(const char* face, int32_t height, int32_t escapement = 0)
{
    LOGFONTA f{};
    f.lfHeight = height;
    f.lfEscapement = escapement;
    f.lfOrientation = escapement;
    f.lfWeight = FW_NORMAL;
    std::snprintf(f.lfFaceName, LF_FACESIZE, "%s", face);
    return f;
}

// A font selected for the life of a test, then deleted.
class Selected {
public:
    Selected(DeviceContext& dc, const LOGFONTA& lf) : m_dc(dc), m_font(CreateFontIndirectA(lf))
    {
        m_old = dc.SelectObject(m_font);
    }
    ~Selected()
    {
        m_dc.SelectObject(m_old);
        DeleteObject(m_font);
    }

private:
    DeviceContext& m_dc;
    HFONT m_font;
    HGDIOBJ m_old{};
};

TEST(ContextText, MeasuresWithTheSelectedFont)
{
    TextCapture dc;
    Selected font(dc, Logical(kSyntheticFace, -20));
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    EXPECT_EQ(tm.tmHeight, 20);
    EXPECT_EQ(tm.tmAscent, 16);
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "abcd", 4, &size));
    EXPECT_EQ(size, (SIZE{40, 20}));
    int fit = 0;
    int32_t partial[4] = {};
    ASSERT_TRUE(GetTextExtentExPointA(dc, "abcd", 4, 35, &fit, partial, &size));
    EXPECT_EQ(fit, 3);
    EXPECT_EQ(partial[3], 40);
    EXPECT_FALSE(GetTextExtentPoint32A(dc, "abcd", -1, &size));

    Selected arial(dc, Logical("Arial", -20));
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "AVAV", 4, &size));
    EXPECT_EQ(size.cx, 52) << "Liberation Sans advances, unkerned";
}

TEST(ContextText, ExtTextOutHandsTheDeviceTheAdvancesItMeasured)
{
    TextCapture dc;
    Selected font(dc, Logical("Arial", -20));
    dc.ExtTextOutA(10, 10, 0, nullptr, "Wi", nullptr);
    const int32_t given[2] = {7, 8};
    dc.ExtTextOutA(10, 10, 0, nullptr, "Wi", given);
    dc.ExtTextOutW(10, 10, 0, nullptr, u"W\u00E9", nullptr);
    ASSERT_EQ(dc.drawn.size(), 3u);
    EXPECT_EQ(dc.drawn[0].advances, (std::vector<int32_t>{19, 4}));
    EXPECT_EQ(dc.drawn[1].advances, (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(dc.drawn[2].advances, (std::vector<int32_t>{19, 11}));
}

TEST(ContextText, TextBoundsFollowAlignmentAndEscapement)
{
    // "abc" in the synthetic face: 30 wide, a 20-unit cell with its baseline 16 down.
    struct Case {
        const char* intent;
        int32_t escapement;
        uint32_t align;
        RECT bounds; // on the device, right and bottom inclusive
    };
    const Case cases[] = {
        {"top left: the box hangs from the reference point", 0, TA_TOP | TA_LEFT, {100, 100, 129, 119}},
        {"the baseline passes through the reference point", 0, TA_BASELINE, {100, 84, 129, 103}},
        {"the bottom rests on it", 0, TA_BOTTOM, {100, 80, 129, 99}},
        {"centred about it", 0, TA_CENTER, {85, 100, 114, 119}},
        {"ending at it", 0, TA_RIGHT, {70, 100, 99, 119}},
        {"at 90 degrees the text runs upward from it, its cell to the right", 900, TA_TOP, {100, 70, 119, 99}},
        {"at 180 degrees it runs leftward, its cell above", 1800, TA_TOP, {70, 80, 99, 99}},
        {"at 270 degrees it runs downward, its cell to the left", 2700, TA_TOP, {80, 100, 99, 129}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        TextCapture dc;
        Selected font(dc, Logical(kSyntheticFace, -20, c.escapement));
        dc.SetTextAlign(c.align);
        dc.ExtTextOutA(100, 100, 0, nullptr, "abc", nullptr);
        ASSERT_EQ(dc.drawn.size(), 1u);
        EXPECT_EQ(dc.drawn[0].bounds, c.bounds);
        EXPECT_EQ(dc.drawn[0].reference, (POINT{100, 100}));
    }
    TextCapture dc;
    Selected font(dc, Logical(kSyntheticFace, -20));
    const RECT clip{0, 0, 110, 110};
    dc.ExtTextOutA(100, 100, ETO_CLIPPED, &clip, "abc", nullptr);
    EXPECT_EQ(dc.drawn[0].bounds, (RECT{100, 100, 109, 109})) << "a clipped text covers no more than its rectangle";
}

TEST(ContextText, AStoredFontOfAnySizeDrawsWithoutOverflow)
{
    for (const int32_t height : {INT32_MIN, INT32_MAX}) {
        TextCapture dc;
        Selected font(dc, Logical("Arial", height, 450));
        dc.ExtTextOutA(INT32_MAX - 10, INT32_MIN + 10, 0, nullptr, "WWW", nullptr);
        RECT r{0, 0, 100, 100};
        DrawTextExA(dc, "WWW WWW", -1, &r, DT_WORDBREAK | DT_EDITCONTROL);
        EXPECT_FALSE(dc.drawn.empty());
    }
}

TEST(ContextText, DrawTextExDrawsEachRunWithItsAdvances)
{
    TextCapture dc;
    Selected font(dc, Logical(kSyntheticFace, -20));
    dc.SetTextAlign(TA_BASELINE | TA_CENTER);
    RECT r{10, 20, 110, 200};
    const int height = DrawTextExA(dc, "abc\tf de", -1, &r, DT_WORDBREAK | DT_EXPANDTABS);
    EXPECT_EQ(height, 40);
    ASSERT_EQ(dc.drawn.size(), 3u);
    EXPECT_EQ(dc.drawn[0].text, "abc");
    EXPECT_EQ(dc.drawn[0].reference, (POINT{10, 20}));
    EXPECT_EQ(dc.drawn[0].align, TA_TOP | TA_LEFT) << "runs are placed by their top-left corner";
    EXPECT_EQ(dc.drawn[0].advances, (std::vector<int32_t>{10, 10, 10}));
    EXPECT_EQ(dc.drawn[0].options, ETO_CLIPPED);
    EXPECT_EQ(dc.drawn[0].rect, (RECT{10, 20, 110, 200}));
    EXPECT_EQ(dc.drawn[1].text, "f");
    EXPECT_EQ(dc.drawn[1].reference, (POINT{90, 20})) << "the tab stop is 80 from the line's start";
    EXPECT_EQ(dc.drawn[2].text, "de");
    EXPECT_EQ(dc.drawn[2].reference, (POINT{10, 40}));
    EXPECT_EQ(dc.GetTextAlign(), TA_BASELINE | TA_CENTER) << "the context's alignment is given back";

    dc.drawn.clear();
    DrawTextExA(dc, "abc", 3, &r, DT_NOCLIP);
    ASSERT_EQ(dc.drawn.size(), 1u);
    EXPECT_EQ(dc.drawn[0].options, 0u);
    EXPECT_FALSE(dc.drawn[0].hasRect);

    dc.drawn.clear();
    RECT measured{10, 20, 60, 200};
    EXPECT_EQ(DrawTextExA(dc, "abc de", -1, &measured, DT_WORDBREAK | DT_CALCRECT), 40);
    EXPECT_TRUE(dc.drawn.empty()) << "measuring draws nothing";
    EXPECT_EQ(measured, (RECT{10, 20, 40, 60}));
}

std::vector<EmfRecord> TextRecords(const EnhMetaFile& m)
{
    std::vector<EmfRecord> out;
    EmfReader reader(m.Bits().data(), m.Bits().size());
    EmfRecord r;
    while (reader.Next(r))
        if (r.type == emr::EXTTEXTOUTW)
            out.push_back(r);
    EXPECT_FALSE(reader.Failed()) << reader.Error();
    return out;
}

// The page of the conversion test: a paragraph in Liberation Sans, wrapped by DrawTextEx.
std::unique_ptr<EnhMetaFile> ParagraphPage(std::vector<std::vector<int32_t>>& advances)
{
    const RECT frame{0, 0, 20320, 28787};
    EmfRecorder dc(DeviceCaps::Printer(2400, 3400, 300, 300, {2480, 3508}, {40, 54}), &frame, u"Texte");
    dc.SetBkMode(TRANSPARENT);
    const HFONT font = CreateFontIndirectA(Logical("Arial", -50));
    const HGDIOBJ old = dc.SelectObject(font);
    RECT r{200, 300, 900, 1000};
    DrawTextExA(dc, "Total factur\xE9 WAVE", -1, &r, DT_WORDBREAK | DT_NOPREFIX);
    const auto measured = FontService::Instance().Realize(Logical("Arial", -50));
    for (const std::string word : {"Total", "factur\xE9", "WAVE"}) {
        advances.emplace_back();
        for (const char c : word)
            advances.back().push_back(measured->Advance(static_cast<unsigned char>(c)));
    }
    dc.SelectObject(old);
    DeleteObject(font);
    return dc.Close();
}

TEST(ContextText, RecordedTextHoldsTheMeasuredAdvances)
{
    std::vector<std::vector<int32_t>> words;
    const auto page = ParagraphPage(words);
    ASSERT_NE(page, nullptr);
    const auto texts = TextRecords(*page);
    ASSERT_EQ(texts.size(), 1u) << "the paragraph fits on one line of 700 units";
    const auto t = texts[0].At<emr::ExtTextOut>(0).text;
    std::vector<int32_t> expected;
    for (const auto& word : words) {
        if (!expected.empty())
            expected.push_back(FontService::Instance().Realize(Logical("Arial", -50))->Advance(' '));
        expected.insert(expected.end(), word.begin(), word.end());
    }
    ASSERT_EQ(t.chars, expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(texts[0].At<int32_t>(t.offDx + 4 * i), expected[i]) << i;
}

// Attribute values of the first SVG element named `tag`.
std::string Element(const std::string& svg, const std::string& tag)
{
    const std::size_t at = svg.find("<" + tag + " ");
    return at == std::string::npos ? std::string() : svg.substr(at, svg.find('>', at) - at);
}

double Attribute(const std::string& element, const std::string& name)
{
    std::smatch m;
    const std::regex re("\\s" + name + "=\"(-?[0-9.]+)\"");
    return std::regex_search(element, m, re) ? std::stod(m[1]) : -1e9;
}

TEST(ContextText, IndependentReaderPlacesTheRecordedText)
{
    if (!emf2svg::Installed())
        GTEST_SKIP() << "emf2svg-conv is not installed";
    ScratchFolder folder;
    std::vector<std::vector<int32_t>> words;
    const auto page = ParagraphPage(words);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->Save(folder.Native("text.emf")));
    const emf2svg::Result result = emf2svg::Convert(folder.Native("text.emf"), folder.Native("text.svg"));
    ASSERT_EQ(result.exitCode, 0);
    const std::string& svg = result.svg;
    const std::string text = Element(svg, "text");
    EXPECT_EQ(Attribute(text, "x"), 200);
    EXPECT_GT(Attribute(text, "y"), 300) << "a top-aligned text lies below its reference point";
    EXPECT_LT(Attribute(text, "y"), 355);
    EXPECT_EQ(Attribute(text, "font-size"), 50);
    EXPECT_NE(text.find("font-family=\"Arial\""), std::string::npos);
    EXPECT_NE(svg.find("<![CDATA[Total factur\xC3\xA9 WAVE]]>"), std::string::npos);

    // The reader's own decoding of the text record: the advances as they were measured, and a
    // picture exactly as wide as they add up to.
    std::string dx = "Dx:";
    int32_t total = 0;
    const int32_t space = FontService::Instance().Realize(Logical("Arial", -50))->Advance(' ');
    for (std::size_t w = 0; w < words.size(); ++w)
        for (std::size_t i = 0; i < words[w].size() + (w + 1 < words.size() ? 1 : 0); ++i) {
            const int32_t advance = i < words[w].size() ? words[w][i] : space;
            dx += std::to_string(advance) + ":";
            total += advance;
        }
    const std::string dump =
        emf2svg::Dump(folder.Native("text.emf"), folder.Native("dump.svg"), folder.Native("dump.txt"));
    EXPECT_NE(dump.find(dx), std::string::npos) << dx << "\n" << dump;
    const std::string picture = Element(svg, "svg");
    EXPECT_EQ(Attribute(picture, "width"), total - 1) << "bounds are inclusive";
}

} // namespace
