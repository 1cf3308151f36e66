#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/fonts/FontService.h"
#include "platform/gdi/text/TextLayout.h"

namespace {

using namespace gdi;

// The synthetic face at a 20-unit em: every character 10 wide, lines 20 high, tabs every 80.
TextMeasure Synthetic()
{
    LOGFONTA lf{};
    lf.lfHeight = -20;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", kSyntheticFace);
    static const auto font = FontService::Instance().Realize(lf);
    return TextMeasure::Of(*font);
}

struct Laid {
    int result;
    RECT rect;
    std::vector<std::string> runs; // "text@x,y"
    bool clip;
};

Laid Lay(const std::string& text, RECT rect, uint32_t format)
{
    TextLayout layout;
    Laid laid{};
    laid.result = LayOutText(Synthetic(), text.data(), static_cast<int>(text.size()), rect, format, &layout);
    laid.rect = rect;
    laid.clip = layout.clip;
    for (const TextLine& line : layout.lines)
        for (uint32_t r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
            const TextRun& run = layout.runs[r];
            laid.runs.push_back(layout.text.substr(run.start, run.length) + "@" + std::to_string(run.x) + "," +
                                std::to_string(line.y));
        }
    return laid;
}

constexpr uint32_t kWrap = DT_WORDBREAK;
constexpr uint32_t kEdit = DT_WORDBREAK | DT_EDITCONTROL;

TEST(TextLayout, LaysOutAsDrawTextExDocuments)
{
    struct Case {
        const char* intent;
        std::string text;
        RECT rect;
        uint32_t format;
        int result;
        RECT after; // the rectangle afterwards: changed only by DT_CALCRECT
        std::vector<std::string> runs;
    };
    const RECT box{0, 0, 100, 100};
    const Case cases[] = {
        {"words wrap where the next one would pass the right side", "aaa bbb ccc", {0, 0, 70, 100}, kWrap, 40,
         {0, 0, 70, 100}, {"aaa bbb@0,0", "ccc@0,20"}},
        {"the spaces at a wrap start no line", "aaa     bbb", {0, 0, 50, 100}, kWrap, 40, {0, 0, 50, 100},
         {"aaa@0,0", "bbb@0,20"}},
        {"a word longer than the line stays whole without the edit-control flag", "abcdefghijkl xy", box, kWrap,
         40, box, {"abcdefghijkl@0,0", "xy@0,20"}},
        {"with it the word breaks where the line is full", "abcdefghijkl xy", box, kEdit, 40, box,
         {"abcdefghij@0,0", "kl xy@0,20"}},
        {"a line too narrow for one character still holds one", "abc", {0, 0, 0, 100}, kEdit, 60, {0, 0, 0, 100},
         {"a@0,0", "b@0,20", "c@0,40"}},
        {"CR LF and LF CR are one break, CR CR two", "a\r\nb\nc\rd\n\re\r\rf", box, 0, 140, box,
         {"a@0,0", "b@0,20", "c@0,40", "d@0,60", "e@0,80", "f@0,120"}},
        {"a final break adds no line", "a\r\n", box, 0, 20, box, {"a@0,0"}},
        {"on a single line breaks are drawn as spaces", "ab\r\ncd", box, DT_SINGLELINE | kWrap, 20, box,
         {"ab  cd@0,0"}},
        {"an expanded tab moves to the next stop of eight average widths", "a\tb", box, DT_EXPANDTABS, 20, box,
         {"a@0,0", "b@80,0"}},
        {"a tab just past a stop goes to the following one", "abcdefghi\tx", {0, 0, 300, 100}, DT_EXPANDTABS, 20,
         {0, 0, 300, 100}, {"abcdefghi@0,0", "x@160,0"}},
        {"without tab expansion a tab is a character", "a\tb", box, 0, 20, box, {"a\tb@0,0"}},
        {"a single line is measured to its last character", "abc", box, DT_CALCRECT, 20, {0, 0, 30, 20}, {}},
        {"several lines keep the left and shrink to the widest", "ab cd", {5, 7, 35, 100}, DT_CALCRECT | kWrap,
         40, {5, 7, 25, 47}, {}},
        {"the widest word widens the rectangle", "abcdefghijkl xy", box, DT_CALCRECT | kWrap, 40,
         {0, 0, 120, 40}, {}},
        {"a tab counts in the measured width", "a\tb", box, DT_CALCRECT | DT_EXPANDTABS, 20, {0, 0, 90, 20}, {}},
        {"the edit-control flag keeps the measured width within the line", "abcdefghijkl xy", box,
         DT_CALCRECT | kEdit, 40, {0, 0, 100, 40}, {}},
        {"an empty text measures nothing", "", box, DT_CALCRECT | kWrap, 0, {0, 0, 0, 0}, {}},
        {"bottom alignment needs a single line", "ab", box, DT_BOTTOM, 20, box, {"ab@0,0"}},
        {"vertical centring needs a single line", "ab", box, DT_VCENTER | kWrap, 20, box, {"ab@0,0"}},
        {"on a single line the text sits on the bottom", "ab", box, DT_BOTTOM | DT_SINGLELINE, 100, box,
         {"ab@0,80"}},
        {"or in the middle", "ab", box, DT_VCENTER | DT_SINGLELINE, 60, box, {"ab@0,40"}},
        {"centred lines are centred each on its own width", "abcd ab", {0, 0, 60, 100}, DT_CENTER | kWrap, 40,
         {0, 0, 60, 100}, {"abcd@10,0", "ab@20,20"}},
        {"right-aligned lines end at the right side", "ab", box, DT_RIGHT, 20, box, {"ab@80,0"}},
        {"an edit control shows no partly visible last line", "a\nb\nc", {0, 0, 100, 50}, DT_EDITCONTROL, 60,
         {0, 0, 100, 50}, {"a@0,0", "b@0,20"}},
        {"but shows its first line however short the box", "a\nb", {0, 0, 100, 5}, DT_EDITCONTROL, 40,
         {0, 0, 100, 5}, {"a@0,0"}},
        {"without clipping the last line is shown", "a\nb\nc", {0, 0, 100, 50}, DT_EDITCONTROL | DT_NOCLIP, 60,
         {0, 0, 100, 50}, {"a@0,0", "b@0,20", "c@0,40"}},
        {"without the edit-control flag clipping alone cuts the last line", "a\nb\nc", {0, 0, 100, 50}, 0, 60,
         {0, 0, 100, 50}, {"a@0,0", "b@0,20", "c@0,40"}},
        {"a prefix mark is taken out and a doubled one kept once", "a&bc&&d", box, 0, 20, box, {"abc&d@0,0"}},
        {"with no prefix processing the marks are drawn", "a&bc&&d", box, DT_NOPREFIX, 20, box,
         {"a&bc&&d@0,0"}},
        {"lines start at the rectangle's corner", "ab\ncd", {30, 40, 130, 140}, 0, 40, {30, 40, 130, 140},
         {"ab@30,40", "cd@30,60"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        const Laid laid = Lay(c.text, c.rect, c.format);
        EXPECT_EQ(laid.result, c.result);
        EXPECT_EQ(laid.rect, c.after);
        EXPECT_EQ(laid.runs, c.runs);
    }
}

TEST(TextLayout, ClipsToTheRectangleUnlessToldNot)
{
    EXPECT_TRUE(Lay("ab", {0, 0, 10, 10}, 0).clip);
    EXPECT_FALSE(Lay("ab", {0, 0, 10, 10}, DT_NOCLIP).clip);
}

TEST(TextLayout, ReadsUpToTheZeroWhenTheLengthIsMinusOne)
{
    RECT r{0, 0, 100, 100};
    EXPECT_EQ(LayOutText(Synthetic(), "abc", -1, r, DT_CALCRECT, nullptr), 20);
    EXPECT_EQ(r.right, 30);
    r = {0, 0, 100, 100};
    EXPECT_EQ(LayOutText(Synthetic(), "abc\ndef", 2, r, DT_CALCRECT, nullptr), 20);
    EXPECT_EQ(r.right, 20);
}

TEST(TextLayout, MeasuresLikeTheDrawnLayout)
{
    // The measured rectangle bounds exactly the lines that drawing lays out.
    const std::string text = "Le rapport\tmensuel des ventes, r\xE9gion par r\xE9gion\r\net produit par produit";
    for (const uint32_t format : {kWrap, kEdit, kWrap | DT_EXPANDTABS, kEdit | DT_EXPANDTABS}) {
        RECT measured{0, 0, 130, 0};
        const int height = LayOutText(Synthetic(), text.data(), static_cast<int>(text.size()), measured,
                                      format | DT_CALCRECT, nullptr);
        RECT box{0, 0, 130, 1000};
        TextLayout layout;
        EXPECT_EQ(LayOutText(Synthetic(), text.data(), static_cast<int>(text.size()), box, format, &layout), height);
        int32_t widest = 0;
        for (const TextLine& line : layout.lines)
            widest = std::max(widest, line.width);
        EXPECT_EQ(measured.right, widest);
        EXPECT_EQ(static_cast<int>(layout.lines.size()) * 20, height);
    }
}

} // namespace

namespace {

TEST(TextLayout, EditControlTabsUseTheEditControlsAverageWidth)
{
    // A size of Times New Roman where the two averages differ.
    LOGFONTA lf{};
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "Times New Roman");
    std::shared_ptr<const gdi::Font> font;
    gdi::TextMeasure m;
    int32_t edit = 0;
    for (lf.lfHeight = -10; lf.lfHeight > -60; --lf.lfHeight) {
        font = gdi::FontService::Instance().Realize(lf);
        m = gdi::TextMeasure::Of(*font);
        // The 52 letters' extent per letter pair, rounded.
        edit = (m.Extent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
        if (edit != m.averageWidth)
            break;
    }
    ASSERT_NE(edit, m.averageWidth);
    for (const auto& [format, average] : {std::pair{DT_EXPANDTABS, m.averageWidth},
                                          std::pair{DT_EXPANDTABS | DT_EDITCONTROL, edit}}) {
        RECT r{0, 0, 1000, 100};
        gdi::TextLayout layout;
        gdi::LayOutText(m, "\tx", 2, r, format, &layout);
        ASSERT_EQ(layout.runs.size(), 1u);
        EXPECT_EQ(layout.runs[0].x, 8 * average);
    }
}

} // namespace
