#pragma once
// Multi-line text layout with the behaviour DrawTextEx documents, over a font's advances
// alone, so that measuring and drawing share one routine and layout tests need no context.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/GdiTypes.h"

// DrawTextEx format flags.
constexpr uint32_t DT_TOP = 0x0;
constexpr uint32_t DT_LEFT = 0x0;
constexpr uint32_t DT_CENTER = 0x1;
constexpr uint32_t DT_RIGHT = 0x2;
constexpr uint32_t DT_VCENTER = 0x4;
constexpr uint32_t DT_BOTTOM = 0x8;
constexpr uint32_t DT_WORDBREAK = 0x10;
constexpr uint32_t DT_SINGLELINE = 0x20;
constexpr uint32_t DT_EXPANDTABS = 0x40;
constexpr uint32_t DT_NOCLIP = 0x100;
constexpr uint32_t DT_EXTERNALLEADING = 0x200;
constexpr uint32_t DT_CALCRECT = 0x400;
constexpr uint32_t DT_NOPREFIX = 0x800;
constexpr uint32_t DT_EDITCONTROL = 0x2000;
constexpr uint32_t DT_HIDEPREFIX = 0x100000;

namespace gdi {

class Font;

// What layout needs of a font.
struct TextMeasure {
    const int32_t* advances = nullptr; // 256, by byte of code page 1252
    int32_t height = 0;                // the cell: ascent and descent
    int32_t externalLeading = 0;
    int32_t averageWidth = 0;

    static TextMeasure Of(const Font& font);
    int32_t Extent(std::string_view text) const;
    // The average width as an edit control computes it, from the extent of the 52 letters.
    int32_t EditControlAverageWidth() const;
};

// A piece of one line drawn at one place: lines are cut at expanded tabs.
struct TextRun {
    uint32_t start = 0; // in TextLayout::text
    uint32_t length = 0;
    int32_t x = 0;
};

struct TextLine {
    int32_t x = 0; // where the line starts after alignment
    int32_t y = 0; // its cell's top
    int32_t width = 0;
    uint32_t firstRun = 0;
    uint32_t runCount = 0;
};

// What a context draws: each run at (x, line y), its characters advancing by the font's
// advances, clipped to clipRect unless clip is false.
struct TextLayout {
    std::string text; // as drawn: prefixes taken out, single-line breaks made spaces
    std::vector<TextLine> lines;
    std::vector<TextRun> runs;
    int32_t lineHeight = 0;
    bool clip = true;
    RECT clipRect{};
};

// DrawTextEx without a context: lays out `length` bytes of `text` (-1: up to its zero) in
// `rect` by `format` and returns what DrawTextEx returns (the text's height, or with
// DT_SINGLELINE and DT_VCENTER or DT_BOTTOM the distance from rect's top to the bottom of
// the text). With DT_CALCRECT rect receives the text's bounds and nothing is laid out;
// otherwise the lines to draw go into `layout` when it is not null.
int LayOutText(const TextMeasure& measure, const char* text, int length, RECT& rect, uint32_t format,
               TextLayout* layout);

} // namespace gdi
