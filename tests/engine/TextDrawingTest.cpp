#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/drawing/TextDrawing.h"
#include "platform/gdi/fonts/FontService.h"
#include "tests/support/TextCapture.h"

namespace {

using gdi::HDC;

// The synthetic face at a 20-unit em: characters 10 wide, lines 20 high.
gdi::HFONT SyntheticFont(int32_t escapement)
{
    LOGFONTA lf{};
    lf.lfHeight = -20;
    lf.lfEscapement = escapement;
    lf.lfOrientation = escapement;
    lf.lfWeight = FW_NORMAL;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", gdi::kSyntheticFace);
    return gdi::CreateFontIndirectA(lf);
}

// What the callers pass: word break and edit-control line breaking.
constexpr int kCallerFormat = 0x2010;

struct Call {
    int32_t escapement = 0;
    RECT r{100, 100, 400, 500};
    std::string text = "abc";
    uint16_t horizontal = 0;
    uint32_t vertical = 0;
    uint16_t pitch = 0;
    int format = kCallerFormat;
    int noClipRight = 1;
    bool characterPrinter = false;
    bool rotatedExtents = false;
};

struct Outcome {
    RECT measured;
    std::vector<DrawnText> drawn;
    uint32_t alignAfter;
};

Outcome Place(const Call& c, bool measure)
{
    TextCapture dc;
    const gdi::HFONT font = SyntheticFont(c.escapement);
    const gdi::HGDIOBJ old = dc.SelectObject(font);
    dc.SetTextAlign(TA_BASELINE | TA_RIGHT);
    Outcome out{};
    out.measured = c.r;
    TextInRect(&dc, &out.measured, c.text.data(), static_cast<int>(c.text.size()), c.horizontal, c.vertical, c.pitch,
               c.format, c.noClipRight, c.characterPrinter, c.rotatedExtents, measure);
    out.drawn = dc.drawn;
    out.alignAfter = dc.GetTextAlign();
    dc.SelectObject(old);
    gdi::DeleteObject(font);
    return out;
}

std::string Describe(const DrawnText& d)
{
    return d.text + "@" + std::to_string(d.reference.x) + "," + std::to_string(d.reference.y) + " align " +
           std::to_string(d.align) + (d.options & ETO_CLIPPED ? " clipped" : "");
}

TEST(TextInRect, DrawsEachPathAndAlignmentWhereItBelongs)
{
    struct Case {
        const char* intent;
        Call call;
        std::vector<std::string> drawn; // text@x,y align n [clipped]
    };
    auto with = [](auto change) {
        Call c;
        change(c);
        return c;
    };
    const Case cases[] = {
        {"a left-aligned text starts 3 units inside its frame", with([](Call&) {}), {"abc@103,100 align 0 clipped"}},
        {"a right-aligned one ends 4 units inside and is not clipped", with([](Call& c) { c.horizontal = 2; }),
         {"abc@366,100 align 0"}},
        {"unless the caller clips it", with([](Call& c) { c.horizontal = 2; c.noClipRight = 0; }),
         {"abc@366,100 align 0 clipped"}},
        {"a centred one has no margin", with([](Call& c) { c.horizontal = 1; }), {"abc@235,100 align 0 clipped"}},
        {"vertical centring moves the text to the middle", with([](Call& c) { c.vertical = 4; }),
         {"abc@103,290 align 0 clipped"}},
        {"bottom alignment puts its last line on the bottom", with([](Call& c) { c.vertical = 8; }),
         {"abc@103,480 align 0 clipped"}},
        {"a bottom-aligned text taller than its frame starts above it",
         with([](Call& c) { c.vertical = 8; c.r = {100, 100, 400, 130}; c.text = "a\r\nb\r\nc"; }),
         {"a@103,70 align 0 clipped", "b@103,90 align 0 clipped", "c@103,110 align 0 clipped"}},
        {"centring a text taller than its frame leaves the top where it was",
         with([](Call& c) { c.vertical = 4; c.r = {100, 100, 400, 130}; c.text = "a\r\nb\r\nc"; }),
         {"a@103,100 align 0 clipped"}},
        {"drawn horizontally a text keeps its line breaks", with([](Call& c) { c.text = "ab\r\ncd"; }),
         {"ab@103,100 align 0 clipped", "cd@103,120 align 0 clipped"}},
        {"a character printer has no margins, prints at the bottom unclipped, then a blank line",
         with([](Call& c) { c.characterPrinter = true; }), {"abc@100,480 align 0", " @100,480 align 0 clipped"}},
        {"a vertical alignment outside the three draws nothing", with([](Call& c) { c.vertical = 2; }), {}},
        // The pitch path swaps the horizontal codes: 0 centres, 1 aligns left.
        {"at a fixed pitch, alignment 0 centres the characters in the frame inside its margin",
         with([](Call& c) { c.pitch = 10; c.text = "abcde"; }), {"abcde@226,100 align 0 clipped"}},
        {"at a fixed pitch, alignment 1 starts at the frame's left",
         with([](Call& c) { c.pitch = 10; c.text = "abcde"; c.horizontal = 1; }), {"abcde@100,100 align 0 clipped"}},
        {"at a fixed pitch, alignment 2 ends inside the right margin",
         with([](Call& c) { c.pitch = 10; c.text = "abcde"; c.horizontal = 2; }), {"abcde@346,100 align 0 clipped"}},
        {"at a fixed pitch, bottom alignment hangs the text on the bottom edge",
         with([](Call& c) { c.pitch = 10; c.text = "abcde"; c.horizontal = 1; c.vertical = 8; }),
         {"abcde@100,500 align 8 clipped"}},
        {"at a fixed pitch, line breaks become spaces and the run stops at the frame's width",
         with([](Call& c) { c.pitch = 100; c.text = "ab\r\ncd"; c.horizontal = 1; }), {"ab cd@100,100 align 0 clipped"}},
        {"at 90 degrees, aligned left and bottom, the text rises from the bottom-left corner",
         with([](Call& c) { c.escapement = 900; c.vertical = 8; }), {"abc@100,500 align 0 clipped"}},
        {"turned, a text is drawn on one line", with([](Call& c) { c.escapement = 900; c.vertical = 8; c.text = "ab\ncd"; }),
         {"ab cd@100,500 align 0 clipped"}},
        {"at 180 degrees, left and top, its reference is the box's far corner",
         with([](Call& c) { c.escapement = 1800; }), {"abc@130,120 align 0 clipped"}},
        {"at 45 degrees, left and top, the turned box's corner is on the frame's",
         with([](Call& c) { c.escapement = 450; }), {"abc@100,121 align 0 clipped"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        const Outcome out = Place(c.call, false);
        std::vector<std::string> drawn;
        for (const DrawnText& d : out.drawn)
            drawn.push_back(Describe(d));
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(out.alignAfter, TA_BASELINE | TA_RIGHT) << "the context's alignment is given back";
    }
}

TEST(TextInRect, AFixedPitchAdvancesEveryCharacterByThePitch)
{
    Call c;
    c.pitch = 10;
    c.text = "abcde";
    const Outcome out = Place(c, false);
    ASSERT_EQ(out.drawn.size(), 1u);
    EXPECT_EQ(out.drawn[0].advances, (std::vector<int32_t>(5, 10)));
    EXPECT_EQ(out.drawn[0].rect, (RECT{103, 100, 400, 500})) << "clipped to the frame inside its margin";
}

TEST(TextInRect, MeasuresTheRectangleEachPathTakes)
{
    struct Case {
        const char* intent;
        Call call;
        RECT measured;
    };
    auto with = [](auto change) {
        Call c;
        change(c);
        return c;
    };
    const Case cases[] = {
        {"a horizontal text: from inside the left margin, as wide and high as its lines", with([](Call&) {}),
         {103, 100, 133, 120}},
        {"a right-aligned text is measured from the frame's left", with([](Call& c) { c.horizontal = 2; }),
         {100, 100, 130, 120}},
        {"measuring keeps line breaks even when the caller asks for one line",
         with([](Call& c) { c.text = "ab\r\ncd"; c.format = kCallerFormat | 0x20; }), {103, 100, 123, 140}},
        {"a long text wraps at the frame's width",
         with([](Call& c) { c.r = {100, 100, 160, 500}; c.text = "abc def ghi"; }), {103, 100, 133, 160}},
        {"at a fixed pitch only the width is measured, whole pitches within the frame",
         with([](Call& c) { c.pitch = 10; c.text = "abcde"; }), {103, 100, 153, 500}},
        {"and no more pitches than the frame holds",
         with([](Call& c) { c.pitch = 40; c.text = "abcdefghij"; }), {103, 100, 383, 500}},
        {"at a fixed pitch other alignments are not measured",
         with([](Call& c) { c.pitch = 10; c.text = "abcde"; c.horizontal = 1; }), {100, 100, 400, 500}},
        {"at 90 degrees, left and bottom: the turned box rises from the corner",
         with([](Call& c) { c.escapement = 900; c.vertical = 8; }), {100, 470, 120, 500}},
        {"at 90 degrees, centred both ways", with([](Call& c) { c.escapement = 900; c.horizontal = 1; c.vertical = 4; }),
         {240, 285, 260, 315}},
        {"at 90 degrees, right and top", with([](Call& c) { c.escapement = 900; c.horizontal = 2; }),
         {380, 100, 400, 130}},
        {"a printer that turns extents itself is not turned again",
         with([](Call& c) { c.escapement = 900; c.vertical = 8; c.rotatedExtents = true; }), {100, 480, 130, 500}},
        {"at 180 degrees the box keeps its width and height", with([](Call& c) { c.escapement = 1800; }),
         {100, 100, 130, 120}},
        {"at 270 degrees it is turned", with([](Call& c) { c.escapement = 2700; }), {100, 100, 120, 130}},
        {"at -90 degrees as at 270", with([](Call& c) { c.escapement = -900; }), {100, 100, 120, 130}},
        {"at 45 degrees, centred: the turned bounding box is centred",
         with([](Call& c) { c.escapement = 450; c.horizontal = 1; c.vertical = 4; }), {233, 283, 268, 318}},
        {"at 45 degrees, right and bottom", with([](Call& c) { c.escapement = 450; c.horizontal = 2; c.vertical = 8; }),
         {365, 465, 400, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        const Outcome out = Place(c.call, true);
        EXPECT_EQ(out.measured, c.measured);
        EXPECT_TRUE(out.drawn.empty()) << "measuring draws nothing";
    }
}

TEST(TextInRect, ATextAtNinetyDegreesLandsInItsMeasuredBox)
{
    // The box the device reports for the drawn text is the box measured beforehand.
    Call c;
    c.escapement = 900;
    c.vertical = 8;
    c.text = "Total";
    const Outcome measured = Place(c, true);
    const Outcome drawn = Place(c, false);
    ASSERT_EQ(drawn.drawn.size(), 1u);
    const RECT b = drawn.drawn[0].bounds;
    EXPECT_EQ((RECT{b.left, b.top, b.right + 1, b.bottom + 1}), measured.measured);
    EXPECT_EQ(measured.measured, (RECT{100, 450, 120, 500}));
}

TEST(TextInRect, WrappersDrawAndMeasure)
{
    TextCapture dc;
    const gdi::HFONT font = SyntheticFont(0);
    const gdi::HGDIOBJ old = dc.SelectObject(font);
    const RECT frame{0, 0, 300, 300};
    DrawTextInRect(&dc, frame, "abc", 3, 0, 0, 0, kCallerFormat, 1, false, false);
    ASSERT_EQ(dc.drawn.size(), 1u);
    EXPECT_EQ(dc.drawn[0].reference, (POINT{3, 0}));
    RECT r = frame;
    EXPECT_EQ(MeasureTextInRect(&dc, &r, "abc", 3, 0, 0, 0, kCallerFormat, 1, false, false), 0);
    EXPECT_EQ(r, (RECT{3, 0, 33, 20}));
    EXPECT_EQ(dc.drawn.size(), 1u);
    r = frame;
    MeasureTextInRect(&dc, &r, "", 0, 0, 0, 0, kCallerFormat, 1, false, false);
    EXPECT_EQ(r, (RECT{3, 0, 3, 0})) << "an empty text takes no room";
    dc.SelectObject(old);
    gdi::DeleteObject(font);
}

TEST(TextInRect, ACharacterPrinterIsLeftWithTheStockFixedFont)
{
    TextCapture dc;
    const gdi::HFONT font = SyntheticFont(0);
    const gdi::HGDIOBJ old = dc.SelectObject(font);
    DrawTextInRect(&dc, RECT{0, 0, 300, 300}, "abc", 3, 0, 0, 0, kCallerFormat, 1, true, false);
    EXPECT_EQ(dc.GetCurrentObject(OBJ_FONT), gdi::GetStockObject(SYSTEM_FIXED_FONT));
    dc.SelectObject(old);
    gdi::DeleteObject(font);
}

TEST(TextInRect, StoredFontsAndFramesOfAnySizeStayWithinRange)
{
    // Every path with the widest font and frame a model file could hold.
    for (const int32_t escapement : {0, 900, 450, -900, INT32_MIN}) {
        for (const bool measure : {false, true}) {
            SCOPED_TRACE(escapement);
            TextCapture dc;
            LOGFONTA lf{};
            lf.lfHeight = INT32_MIN;
            lf.lfEscapement = escapement;
            std::snprintf(lf.lfFaceName, LF_FACESIZE, "Arial");
            const gdi::HFONT font = gdi::CreateFontIndirectA(lf);
            const gdi::HGDIOBJ old = dc.SelectObject(font);
            for (const uint16_t pitch : {uint16_t{0}, uint16_t{65535}})
                for (const uint32_t vertical : {0u, 4u, 8u}) {
                    RECT r{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
                    TextInRect(&dc, &r, "WWW WWW", -1, 1, vertical, pitch, kCallerFormat, 1, false, false, measure);
                    EXPECT_LE(r.left, r.right);
                }
            dc.SelectObject(old);
            gdi::DeleteObject(font);
        }
    }
    EXPECT_EQ(RoundHalfUp(1e300), INT_MAX);
    EXPECT_EQ(RoundHalfUp(-1e300), INT_MIN);
}

TEST(TextDrawing, RoundsHalvesUpward)
{
    EXPECT_EQ(RoundHalfUp(2.5), 3);
    EXPECT_EQ(RoundHalfUp(-2.5), -2);
    EXPECT_EQ(RoundHalfUp(2.4), 2);
    EXPECT_EQ(RoundHalfUp(-2.6), -3);
    EXPECT_EQ(RoundHalfUp(7.0), 7);
}

TEST(TextDrawing, ScalesCornerAndSizeApart)
{
    const POINT numerator{300, 300}, denominator{100, 100};
    RECT out{};
    const RECT r{10, 20, 110, 70};
    ScaleRect(out, &numerator, &denominator, &r);
    EXPECT_EQ(out, (RECT{30, 60, 330, 210}));
    // 1 × 2 ÷ 3 rounds to 1 for the corner and for the size, so the right side is 2, not
    // the 1 that scaling it directly would give.
    const POINT two{2, 2}, three{3, 3};
    const RECT small{1, 1, 2, 2};
    ScaleRect(out, &two, &three, &small);
    EXPECT_EQ(out, (RECT{1, 1, 2, 2}));
    POINT size{};
    const POINT value{-7, 5};
    ScaleSize(size, &two, &three, &value);
    EXPECT_EQ(size, (POINT{-5, 3}));
}

} // namespace
