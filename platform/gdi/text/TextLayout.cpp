#include "platform/gdi/text/TextLayout.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/fonts/Font.h"

namespace gdi {

namespace {

// Character classes for line breaking.
enum : uint8_t { kOrdinary, kSpace, kTab, kReturn, kFeed };

constexpr uint32_t kNone = UINT32_MAX;
constexpr int kTabCharacters = 8;

struct Classes {
    uint8_t of[256];
};

Classes MakeClasses(uint32_t format)
{
    Classes c{};
    c.of[static_cast<unsigned char>(' ')] = kSpace;
    if (format & DT_EXPANDTABS)
        c.of[static_cast<unsigned char>('\t')] = kTab;
    if (!(format & DT_SINGLELINE)) {
        c.of[static_cast<unsigned char>('\r')] = kReturn;
        c.of[static_cast<unsigned char>('\n')] = kFeed;
    }
    return c;
}

// What DrawTextEx draws of the text: "&&" is "&" and a single "&" marks the next character
// (its underline is not drawn); on a single line every line break is drawn as a space.
bool NeedsRewrite(std::string_view text, uint32_t format)
{
    const bool prefixes = !(format & DT_NOPREFIX) && text.find('&') != std::string_view::npos;
    const bool breaks = (format & DT_SINGLELINE) && text.find_first_of("\r\n") != std::string_view::npos;
    return prefixes || breaks;
}

std::string Rewrite(std::string_view text, uint32_t format)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '&' && !(format & DT_NOPREFIX)) {
            if (i + 1 >= text.size())
                break;
            c = text[++i];
        }
        if ((format & DT_SINGLELINE) && (c == '\r' || c == '\n'))
            c = ' ';
        out += c;
    }
    return out;
}

// Breaks the text into lines and hands each to `line` (start, end, width). A line broken at
// a word ends before the spaces that separate it from the next word, which starts the next
// line; its width leaves them out.
template <class Line>
void BreakLines(const TextMeasure& m, std::string_view text, uint32_t format, int32_t maxWidth, Line&& line)
{
    const Classes classes = MakeClasses(format);
    const bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    const bool breakWords = wrap && (format & DT_EDITCONTROL);
    const int32_t average = (format & DT_EDITCONTROL) ? m.EditControlAverageWidth() : m.averageWidth;
    const int64_t tabWidth = std::max<int64_t>(1, int64_t{kTabCharacters} * average);
    const int32_t* advances = m.advances;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text.data());
    const uint32_t n = static_cast<uint32_t>(text.size());

    uint32_t lineStart = 0;
    int64_t width = 0;
    uint32_t spaceStart = kNone; // the last run of spaces after something on the line
    int64_t widthAtSpace = 0;
    uint32_t wordStart = kNone; // the word after it
    int64_t widthAtWord = 0;
    bool inSpace = false;
    uint32_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        const uint8_t kind = classes.of[c];
        if (kind == kOrdinary) {
            if (inSpace) {
                inSpace = false;
                if (spaceStart != kNone) {
                    wordStart = i;
                    widthAtWord = width;
                }
            }
            const int32_t advance = advances[c];
            if (wrap && width + advance > maxWidth) {
                if (wordStart != kNone) {
                    line(lineStart, spaceStart, widthAtSpace);
                    lineStart = wordStart;
                    width -= widthAtWord;
                    spaceStart = wordStart = kNone;
                    continue; // the same character, on the new line
                }
                if (breakWords && i > lineStart) {
                    line(lineStart, i, width);
                    lineStart = i;
                    width = 0;
                    continue;
                }
            }
            width += advance;
            ++i;
        } else if (kind == kSpace || kind == kTab) {
            if (!inSpace) {
                inSpace = true;
                if (i > lineStart) {
                    spaceStart = i;
                    widthAtSpace = width;
                }
            }
            width += kind == kTab ? tabWidth - width % tabWidth : advances[c];
            ++i;
        } else {
            line(lineStart, i, width);
            // CR LF and LF CR are one break; CR CR and LF LF are two.
            uint32_t next = i + 1;
            if (next < n && classes.of[s[next]] == (kind == kReturn ? kFeed : kReturn))
                ++next;
            i = lineStart = next;
            width = 0;
            spaceStart = wordStart = kNone;
            inSpace = false;
            if (i == n)
                return; // a final break starts no line
        }
    }
    if (lineStart < n)
        line(lineStart, n, width);
}

int32_t Clamp(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

} // namespace

TextMeasure TextMeasure::Of(const Font& font)
{
    const TEXTMETRICA& tm = font.Metrics();
    return {font.Advances(), tm.tmHeight, tm.tmExternalLeading, tm.tmAveCharWidth};
}

int32_t TextMeasure::Extent(std::string_view text) const
{
    int64_t width = 0;
    for (const char c : text)
        width += advances[static_cast<unsigned char>(c)];
    return Clamp(width);
}

int32_t TextMeasure::EditControlAverageWidth() const
{
    const int32_t letters = Extent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return (letters / 26 + 1) / 2;
}

int LayOutText(const TextMeasure& measure, const char* text, int length, RECT& rect, uint32_t format,
               TextLayout* layout)
{
    if (!text)
        return 0;
    std::string_view source(text, length < 0 ? std::strlen(text) : static_cast<std::size_t>(length));
    std::string rewritten;
    if (NeedsRewrite(source, format)) {
        rewritten = Rewrite(source, format);
        source = rewritten;
    }
    const int32_t lineHeight = measure.height + ((format & DT_EXTERNALLEADING) ? measure.externalLeading : 0);
    const int32_t boxWidth = Clamp(int64_t{rect.right} - rect.left);
    const bool single = (format & DT_SINGLELINE) != 0;

    if (format & DT_CALCRECT) {
        int64_t lines = 0;
        int64_t widest = 0;
        BreakLines(measure, source, format, boxWidth, [&](uint32_t, uint32_t, int64_t width) {
            ++lines;
            widest = std::max(widest, width);
        });
        const int64_t height = lines * lineHeight;
        rect.right = Clamp(rect.left + widest);
        rect.bottom = Clamp(rect.top + height);
        return Clamp(height);
    }

    std::vector<TextLine> lines;
    std::vector<TextRun> runs;
    const bool drawing = layout != nullptr;
    const int32_t average = (format & DT_EDITCONTROL) ? measure.EditControlAverageWidth() : measure.averageWidth;
    const int64_t tabWidth = std::max<int64_t>(1, int64_t{kTabCharacters} * average);
    int64_t count = 0;
    BreakLines(measure, source, format, boxWidth, [&](uint32_t start, uint32_t end, int64_t width) {
        ++count;
        if (!drawing)
            return;
        TextLine line;
        line.width = Clamp(width);
        line.firstRun = static_cast<uint32_t>(runs.size());
        // Runs between expanded tabs, placed from the line's start.
        int64_t x = 0;
        uint32_t runStart = start;
        int64_t runX = 0;
        for (uint32_t i = start; i < end; ++i) {
            const unsigned char c = static_cast<unsigned char>(source[i]);
            if (c == '\t' && (format & DT_EXPANDTABS)) {
                if (i > runStart)
                    runs.push_back({runStart, i - runStart, Clamp(runX)});
                x += tabWidth - x % tabWidth;
                runStart = i + 1;
                runX = x;
            } else {
                x += measure.advances[c];
            }
        }
        if (end > runStart)
            runs.push_back({runStart, end - runStart, Clamp(runX)});
        line.runCount = static_cast<uint32_t>(runs.size()) - line.firstRun;
        lines.push_back(line);
    });

    const int64_t height = count * lineHeight;
    int64_t top = rect.top;
    if (single && (format & DT_VCENTER))
        top = rect.top + (int64_t{rect.bottom} - rect.top - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM))
        top = int64_t{rect.bottom} - lineHeight;
    const int result = Clamp(single && (format & (DT_VCENTER | DT_BOTTOM)) ? top + height - rect.top : height);
    if (!drawing)
        return result;

    layout->text.assign(source);
    layout->lineHeight = lineHeight;
    layout->clip = !(format & DT_NOCLIP);
    layout->clipRect = rect;
    layout->lines.clear();
    layout->runs = std::move(runs);
    int64_t y = top;
    for (TextLine& line : lines) {
        // Like an edit control, a clipped text shows no partly visible line after its first.
        if ((format & DT_EDITCONTROL) && layout->clip && !layout->lines.empty() && y + lineHeight > rect.bottom)
            break;
        int64_t x = rect.left;
        if (format & DT_CENTER)
            x = rect.left + (boxWidth - int64_t{line.width}) / 2;
        else if (format & DT_RIGHT)
            x = int64_t{rect.right} - line.width;
        line.x = Clamp(x);
        line.y = Clamp(y);
        for (uint32_t r = 0; r < line.runCount; ++r)
            layout->runs[line.firstRun + r].x = Clamp(x + layout->runs[line.firstRun + r].x);
        layout->lines.push_back(line);
        y += lineHeight;
    }
    return result;
}

} // namespace gdi
