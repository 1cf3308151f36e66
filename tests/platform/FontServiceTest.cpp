#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/fonts/FontService.h"
#include "platform/gdi/fonts/TextExtent.h"

namespace {

using namespace gdi;

LOGFONTA Logical(const char* face, int32_t height, int32_t weight = FW_NORMAL, bool italic = false, int32_t width = 0)
{
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", face);
    return lf;
}

std::shared_ptr<const Font> Realize(const LOGFONTA& lf) { return FontService::Instance().Realize(lf); }

TEST(FontService, MapsTheFacesModelsNameToMetricCompatibleFaces)
{
    struct Case {
        const char* face;
        bool bold;
        bool italic;
        const char* family;
        const char* file; // part of the face file's name
    };
    const Case cases[] = {
        {"Arial", false, false, "Liberation Sans", "LiberationSans-Regular"},
        {"arial", true, false, "Liberation Sans", "LiberationSans-Bold"},
        {"Arial", false, true, "Liberation Sans", "LiberationSans-Italic"},
        {"Times New Roman", false, false, "Liberation Serif", "LiberationSerif-Regular"},
        {"Courier New", true, true, "Liberation Mono", "LiberationMono-BoldItalic"},
        {"MS Sans Serif", false, false, "Liberation Sans", "LiberationSans-Regular"},
        {"System", false, false, "Liberation Mono", "LiberationMono-Regular"},
        {"Fixedsys", false, false, "Liberation Mono", "LiberationMono-Regular"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        const auto match = FontService::Instance().Resolve(c.face, c.bold, c.italic);
        ASSERT_TRUE(match.has_value());
        EXPECT_EQ(match->family, c.family);
        EXPECT_NE(match->file.find(c.file), std::string::npos) << match->file;
        EXPECT_EQ(match->bold, c.bold);
        EXPECT_EQ(match->italic, c.italic);
        const auto font = Realize(Logical(c.face, -20, c.bold ? FW_BOLD : FW_NORMAL, c.italic));
        EXPECT_EQ(font->File(), match->file);
        EXPECT_FALSE(font->SyntheticBold());
        EXPECT_FALSE(font->SyntheticItalic());
    }
}

TEST(FontService, AFaceNotInstalledIsReplacedByItsKind)
{
    struct Case {
        uint8_t pitchAndFamily;
        const char* family;
    };
    const Case cases[] = {
        {0x00, "Liberation Sans"},
        {0x22, "Liberation Sans"},  // variable pitch, swiss
        {0x12, "Liberation Serif"}, // variable pitch, roman
        {0x31, "Liberation Mono"},  // fixed pitch, modern
        {0x01, "Liberation Mono"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        const auto match = FontService::Instance().Resolve("Nuv No Such Face", false, false, c.pitchAndFamily);
        ASSERT_TRUE(match.has_value());
        EXPECT_EQ(match->family, c.family);
    }
    // An installed face is taken whatever the pitch asked.
    EXPECT_EQ(FontService::Instance().Resolve("Liberation Sans", false, false, 0x31)->family, "Liberation Sans");
}

TEST(FontService, SizesFromTheLogicalHeight)
{
    // Negative: the em; positive: the cell, ascent and descent together.
    const auto em = Realize(Logical("Arial", -20));
    EXPECT_DOUBLE_EQ(em->EmSize(), 20);
    const TEXTMETRICA& m = em->Metrics();
    EXPECT_EQ(m.tmHeight, m.tmAscent + m.tmDescent);
    EXPECT_EQ(m.tmHeight - m.tmInternalLeading, 20);
    EXPECT_GT(m.tmInternalLeading, 0);

    const auto cell = Realize(Logical("Arial", 20));
    EXPECT_EQ(cell->Metrics().tmHeight, 20);
    EXPECT_EQ(cell->Metrics().tmAscent + cell->Metrics().tmDescent, 20);
    EXPECT_LT(cell->EmSize(), 20);
}

TEST(FontService, AdvancesAreWholeUnitsOfTheFaceWidthsWithoutKerning)
{
    // Liberation Sans has the design widths of the face models name: A 1366, V 1366, i 455,
    // W 1933 and the space 569 of 2048 units; at a 20-unit em they round to whole units.
    const auto font = Realize(Logical("Arial", -20));
    EXPECT_EQ(font->Advance('A'), 13);
    EXPECT_EQ(font->Advance('V'), 13);
    EXPECT_EQ(font->Advance('i'), 4);
    EXPECT_EQ(font->Advance('W'), 19);
    EXPECT_EQ(font->Advance(' '), 6);
    EXPECT_EQ(TextExtent(*font, "AVAV", 4).cx, 52) << "no pair is kerned";
    EXPECT_EQ(TextExtent(*font, "AVAV", 4).cy, font->Metrics().tmHeight);
}

TEST(FontService, LooksGlyphsUpThroughTheAnsiCodePage)
{
    const auto font = Realize(Logical("Arial", -20));
    // 0x80 is the euro sign and 0xE9 e acute in code page 1252.
    EXPECT_NE(font->Glyph(0x80), 0u);
    EXPECT_NE(font->Glyph(0x80), font->Glyph('E'));
    EXPECT_NE(font->Glyph(0xE9), 0u);
    EXPECT_EQ(font->Advance(0xE9), font->Advance('e'));
}

TEST(FontService, WidthStretchesTheAverageWidth)
{
    const auto natural = Realize(Logical("Arial", -20));
    const auto wide = Realize(Logical("Arial", -20, FW_NORMAL, false, 2 * natural->Metrics().tmAveCharWidth));
    EXPECT_EQ(wide->Metrics().tmAveCharWidth, 2 * natural->Metrics().tmAveCharWidth);
    EXPECT_EQ(wide->Metrics().tmHeight, natural->Metrics().tmHeight);
    // Every advance is stretched by the same factor: here about two.
    EXPECT_NEAR(wide->XScale(), 2.0, 0.1);
    EXPECT_NEAR(wide->Advance('W'), 1933 * 20.0 / 2048 * wide->XScale(), 0.5);
    EXPECT_NEAR(wide->Advance('i'), 455 * 20.0 / 2048 * wide->XScale(), 0.5);
}

TEST(FontService, ReportsStyleAndPitchInTheMetrics)
{
    struct Case {
        const char* face;
        int32_t weight;
        uint8_t pitchAndFamily;
    };
    const Case cases[] = {
        {"Arial", FW_NORMAL, FF_SWISS | TMPF_TRUETYPE | TMPF_VECTOR | TMPF_FIXED_PITCH},
        {"Arial", FW_BOLD, FF_SWISS | TMPF_TRUETYPE | TMPF_VECTOR | TMPF_FIXED_PITCH},
        {"Times New Roman", FW_NORMAL, FF_ROMAN | TMPF_TRUETYPE | TMPF_VECTOR | TMPF_FIXED_PITCH},
        // The pitch bit is clear for a fixed pitch.
        {"Courier New", FW_NORMAL, FF_MODERN | TMPF_TRUETYPE | TMPF_VECTOR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        const TEXTMETRICA& m = Realize(Logical(c.face, -16, c.weight))->Metrics();
        EXPECT_EQ(m.tmWeight, c.weight);
        EXPECT_EQ(m.tmPitchAndFamily, c.pitchAndFamily);
        EXPECT_EQ(m.tmCharSet, ANSI_CHARSET);
    }
    LOGFONTA lf = Logical("Arial", -16);
    lf.lfUnderline = 1;
    lf.lfStrikeOut = 1;
    lf.lfItalic = 1;
    lf.lfEscapement = 900;
    const auto styled = Realize(lf);
    EXPECT_EQ(styled->Metrics().tmUnderlined, 1);
    EXPECT_EQ(styled->Metrics().tmStruckOut, 1);
    EXPECT_NE(styled->Metrics().tmItalic, 0);
    EXPECT_EQ(styled->Escapement(), 900);
    EXPECT_GT(styled->StrikeoutOffset(), 0);
}

TEST(FontService, TheSyntheticFaceHasFixedMetrics)
{
    for (const int32_t height : {-20, 20}) {
        SCOPED_TRACE(height);
        const auto font = Realize(Logical(kSyntheticFace, height));
        EXPECT_TRUE(font->IsSynthetic());
        const TEXTMETRICA& m = font->Metrics();
        EXPECT_EQ(m.tmHeight, 20);
        EXPECT_EQ(m.tmAscent, 16);
        EXPECT_EQ(m.tmDescent, 4);
        EXPECT_EQ(m.tmAveCharWidth, 10);
        for (int c = 0; c < 256; ++c)
            ASSERT_EQ(font->Advance(static_cast<unsigned char>(c)), 10) << c;
    }
    EXPECT_EQ(Realize(Logical("nuvfixed", -20, FW_NORMAL, false, 7))->Advance('x'), 7);
}

TEST(FontService, StoredFontsOfAnySizeGiveUsableMetrics)
{
    // Logical fonts come from model files; none may overflow the metrics.
    for (const int32_t value : {INT32_MIN, INT32_MIN + 1, -1, 1, INT32_MAX}) {
        SCOPED_TRACE(value);
        LOGFONTA lf = Logical("Arial", value, FW_BOLD, true, value);
        lf.lfEscapement = value;
        const auto font = Realize(lf);
        EXPECT_GE(font->Metrics().tmHeight, 0);
        EXPECT_GE(font->Advance('W'), 0);
        EXPECT_GE(TextExtent(*font, "WWWW", 4).cx, 0);
    }
}

TEST(FontService, KeepsOneRealisedFontPerLogicalFont)
{
    const auto a = Realize(Logical("Arial", -31));
    EXPECT_EQ(Realize(Logical("ARIAL", -31)), a) << "face names compare without case";
    EXPECT_NE(Realize(Logical("Arial", -32)), a);
}

TEST(TextExtent, FitsAndPartialExtentsAsGetTextExtentExPoint)
{
    const auto font = Realize(Logical(kSyntheticFace, -20));
    int fit = -1;
    int32_t partial[5] = {};
    const SIZE size = TextExtentEx(*font, "abcde", 5, 25, &fit, partial);
    EXPECT_EQ(fit, 2);
    EXPECT_EQ(size, (SIZE{50, 20}));
    EXPECT_EQ(std::vector<int32_t>(partial, partial + 5), (std::vector<int32_t>{10, 20, 30, 40, 50}));
    TextExtentEx(*font, "abcde", 5, 30, &fit, nullptr);
    EXPECT_EQ(fit, 3) << "a character ending on the limit fits";
    TextExtentEx(*font, "abcde", 5, 5, &fit, nullptr);
    EXPECT_EQ(fit, 0);
    EXPECT_EQ(TextExtent(*font, "", 0), (SIZE{0, 20}));
}

} // namespace

namespace {

TEST(FontServiceThreads, RealisesAndMeasuresFromManyThreadsAtOnce)
{
    // Report workers realise fonts at once: each gets the same font for the same logical
    // font, fully made, whoever made it first.
    constexpr int kThreads = 4;
    constexpr int kSizes = 24;
    std::vector<std::vector<std::shared_ptr<const gdi::Font>>> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &got] {
            for (int i = 0; i < kSizes; ++i) {
                const int size = -(200 + (i + t) % kSizes);
                const auto font = Realize(Logical(i % 2 ? "Times New Roman" : "Arial", size));
                got[t].push_back(font);
                EXPECT_GT(gdi::TextExtent(*font, "Total", 5).cx, 0);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 1; t < kThreads; ++t)
        for (int i = 0; i < kSizes; ++i) {
            const int other = (i + t) % kSizes; // the same size in thread 0
            if (other % 2 == i % 2) {
                EXPECT_EQ(got[t][i], got[0][other]);
            }
        }
}

} // namespace
