#include "engine/drawing/TextDrawing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/gdi/MulDiv.h"
#include "platform/gdi/text/ContextText.h"
#include "platform/gdi/text/TextLayout.h"

namespace {

using gdi::HDC;

constexpr uint32_t kSingleLine = DT_SINGLELINE;
constexpr uint32_t kNoClip = DT_NOCLIP;
constexpr uint32_t kCalcRect = DT_CALCRECT;
constexpr uint32_t kBottom = DT_BOTTOM;
// Every text: word break, tab expansion, no prefix characters.
constexpr uint32_t kAlwaysFlags = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;
static_assert(kAlwaysFlags == 0x850);

int64_t Width(const RECT& r) { return int64_t{r.right} - r.left; }
int64_t Height(const RECT& r) { return int64_t{r.bottom} - r.top; }
// Positions are worked out in 64 bits and kept within a rectangle's 32.
int32_t Clamp(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The text on one line: carriage returns dropped, line feeds turned into spaces.
std::string OneLine(const char* text, int length)
{
    std::string line;
    line.reserve(static_cast<std::size_t>(std::max(length, 0)));
    for (int i = 0; i < length; ++i) {
        if (text[i] == '\r')
            continue;
        line += text[i] == '\n' ? ' ' : text[i];
    }
    return line;
}

int DrawTextExA(HDC dc, const char* text, int length, RECT* r, uint32_t format)
{
    return gdi::DrawTextExA(*dc, text, length, r, format);
}

void Horizontal(HDC dc, RECT* r, const char* text, int length, const std::string& line, uint16_t horizontal,
                uint32_t vertical, uint16_t pitch, uint32_t format, int noClipRight, bool characterPrinter, bool measure)
{
    const uint32_t saved = dc->SetTextAlign(0);
    if (!characterPrinter) {
        // Margins inside the frame: 3 units on the left, 4 on the right.
        if (horizontal == kTextLeft)
            r->left = Clamp(int64_t{r->left} + 3);
        else if (horizontal == kTextRight) {
            r->right = Clamp(int64_t{r->right} - 4);
            if (noClipRight)
                format |= kNoClip;
        }
    }
    if (!measure && characterPrinter) {
        vertical = kTextBottom;
        format |= kNoClip | kBottom;
    }
    if (pitch == 0) {
        const uint32_t aligned = format | horizontal;
        switch (vertical) {
        case kTextTop:
            DrawTextExA(dc, text, length, r, aligned);
            break;
        case kTextMiddle:
        case kTextBottom:
            if (measure) {
                DrawTextExA(dc, text, length, r, aligned | kCalcRect);
            } else {
                RECT copy = *r;
                const int height = DrawTextExA(dc, text, length, &copy, aligned | kCalcRect);
                if (vertical == kTextMiddle) {
                    if (height <= Height(*r))
                        r->top = Clamp(r->top + (Height(*r) - height) / 2);
                } else {
                    r->top = Clamp(int64_t{r->bottom} - height); // above the rectangle when the text is taller
                }
                DrawTextExA(dc, text, length, r, aligned);
            }
            break;
        default:
            break;
        }
        if (!measure && characterPrinter) {
            dc->SelectObject(gdi::GetStockObject(SYSTEM_FIXED_FONT));
            DrawTextExA(dc, " ", 1, r, kSingleLine);
        }
    } else {
        const uint32_t n = static_cast<uint32_t>(line.size());
        if (measure) {
            if (horizontal == kTextLeft) {
                // Unsigned, as the rectangle's whole pitches: a negative width gives p × n.
                const uint32_t whole = static_cast<uint32_t>(Width(*r) - Width(*r) % pitch);
                r->right = Clamp(r->left + int64_t{std::min(uint32_t{pitch} * n, whole)});
            }
        } else {
            const std::vector<int32_t> advances(n, pitch);
            const int64_t total = std::min<int64_t>(int64_t{pitch} * n, Width(*r));
            // In this path 0 centres and 1 aligns left.
            int64_t x;
            if (horizontal == 0)
                x = r->left + (Width(*r) - total) / 2;
            else if (horizontal == 1)
                x = r->left;
            else
                x = r->right - total;
            int32_t y;
            if (vertical == kTextTop || vertical == kTextMiddle) {
                dc->SetTextAlign(TA_TOP);
                y = r->top;
            } else {
                dc->SetTextAlign(TA_BOTTOM);
                y = r->bottom;
            }
            dc->ExtTextOutA(Clamp(x), y, ETO_CLIPPED, r, line, advances.data());
        }
    }
    dc->SetTextAlign(saved);
}

void RightAngle(HDC dc, RECT* r, const std::string& line, int32_t escapement, uint16_t horizontal, uint32_t vertical,
                bool rotatedExtents, bool measure)
{
    SIZE extent{};
    gdi::GetTextExtentPoint32A(*dc, line.data(), static_cast<int>(line.size()), &extent);
    const uint32_t saved = dc->SetTextAlign(0);
    // Quarter turns counted from 0 to 3; a negative escapement turns clockwise.
    const int32_t angle = (escapement % 3600 + 3600) % 3600;
    int64_t w = extent.cx;
    int64_t h = extent.cy;
    if (!rotatedExtents && angle % 1800 == 900)
        std::swap(w, h);
    int64_t sx = 1;
    int64_t sy = 1;
    if (angle == 900) {
        sy = -1;
    } else if (angle == 1800) {
        sx = -1;
        sy = -1;
    } else if (angle == 2700) {
        sx = -1;
    }
    int64_t x = 0;
    if (horizontal == kTextLeft)
        x = r->left + ((1 - sx) * w) / 2;
    else if (horizontal == kTextCentre)
        x = (int64_t{r->left} + r->right) / 2 - (sx * w) / 2;
    else if (horizontal == kTextRight)
        x = r->right - ((sx + 1) * w) / 2;
    int64_t y = 0;
    if (vertical == kTextTop)
        y = r->top + ((1 - sy) * h) / 2;
    else if (vertical == kTextMiddle)
        y = (int64_t{r->top} + r->bottom) / 2 - (sy * h) / 2;
    else if (vertical == kTextBottom)
        y = r->bottom - ((sy + 1) * h) / 2;
    if (measure) {
        const int64_t x2 = x + sx * w;
        const int64_t y2 = y + sy * h;
        *r = {Clamp(std::min(x, x2)), Clamp(std::min(y, y2)), Clamp(std::max(x, x2)), Clamp(std::max(y, y2))};
    } else {
        dc->ExtTextOutA(Clamp(x), Clamp(y), ETO_CLIPPED, r, line, nullptr);
    }
    dc->SetTextAlign(saved);
}

void GeneralAngle(HDC dc, RECT* r, const std::string& line, int32_t escapement, uint16_t horizontal, uint32_t vertical,
                  bool measure)
{
    const uint32_t saved = dc->SetTextAlign(0);
    RECT box{0, 0, Clamp(Width(*r)), Clamp(Height(*r))};
    DrawTextExA(dc, line.data(), static_cast<int>(line.size()), &box, kCalcRect | kNoClip);
    const double w = Width(box);
    const double h = Height(box);
    int32_t a = escapement;
    if (a < 0)
        a += 3600;
    a %= 3600;
    const double theta = a * 3.1415926535 / -1800;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    int64_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        const int64_t px = RoundHalfUp(corners[i][0] * c - corners[i][1] * s);
        const int64_t py = RoundHalfUp(corners[i][0] * s + corners[i][1] * c);
        if (i == 0 || px < minX)
            minX = px;
        if (i == 0 || px > maxX)
            maxX = px;
        if (i == 0 || py < minY)
            minY = py;
        if (i == 0 || py > maxY)
            maxY = py;
    }
    const int64_t bw = maxX - minX;
    const int64_t bh = maxY - minY;
    int64_t x = 0;
    if (horizontal == kTextLeft)
        x = r->left;
    else if (horizontal == kTextCentre)
        x = (int64_t{r->left} + r->right) / 2 - bw / 2;
    else if (horizontal == kTextRight)
        x = r->right - bw;
    int64_t y = 0;
    if (vertical == kTextTop)
        y = r->top;
    else if (vertical == kTextMiddle)
        y = (int64_t{r->top} + r->bottom) / 2 - bh / 2;
    else if (vertical == kTextBottom)
        y = r->bottom - bh;
    if (measure)
        *r = {Clamp(x), Clamp(y), Clamp(x + bw), Clamp(y + bh)};
    else
        // The turned top-left corner of the text is (0, 0) of the turned box.
        dc->ExtTextOutA(Clamp(x - minX), Clamp(y - minY), ETO_CLIPPED, r, line, nullptr);
    dc->SetTextAlign(saved);
}

} // namespace

int TextInRect(gdi::HDC dc, RECT* r, const char* text, int length, uint16_t horizontal, uint32_t vertical,
               uint16_t pitch, int format, int noClipRight, bool characterPrinter, bool rotatedExtents, bool measure)
{
    if (!dc || !r)
        return 0;
    if (!text)
        length = 0;
    else if (length < 0)
        length = static_cast<int>(std::strlen(text)); // as DrawTextEx takes -1
    uint32_t flags = static_cast<uint32_t>(format) | kAlwaysFlags;
    if (measure)
        flags = (flags & ~kSingleLine) | kCalcRect;
    vertical &= 0xFFFF;
    LOGFONTA font{};
    gdi::GetObjectA(dc->GetCurrentObject(OBJ_FONT), sizeof(font), &font);
    const int32_t escapement = font.lfEscapement;
    const std::string line = OneLine(text ? text : "", length);

    if (escapement == 0)
        Horizontal(dc, r, text ? text : "", length, line, horizontal, vertical, pitch, flags, noClipRight,
                   characterPrinter, measure);
    else if (escapement % 900 == 0)
        RightAngle(dc, r, line, escapement, horizontal, vertical, rotatedExtents, measure);
    else
        GeneralAngle(dc, r, line, escapement, horizontal, vertical, measure);
    return 1;
}

int DrawTextInRect(gdi::HDC dc, RECT r, const char* text, int length, uint16_t horizontal, uint32_t vertical,
                   uint16_t pitch, int format, int noClipRight, bool characterPrinter, bool rotatedExtents)
{
    return TextInRect(dc, &r, text, length, horizontal, vertical, pitch, format, noClipRight, characterPrinter,
                      rotatedExtents, false);
}

int MeasureTextInRect(gdi::HDC dc, RECT* r, const char* text, int length, uint16_t horizontal, uint32_t vertical,
                      uint16_t pitch, int format, int noClipRight, bool characterPrinter, bool rotatedExtents)
{
    TextInRect(dc, r, text, length, horizontal, vertical, pitch, format, noClipRight, characterPrinter, rotatedExtents,
               true);
    return 0;
}

void ScaleSize(POINT& out, const POINT* numerator, const POINT* denominator, const POINT* value)
{
    out.x = gdi::MulDiv(value->x, numerator->x, denominator->x);
    out.y = gdi::MulDiv(value->y, numerator->y, denominator->y);
}

void ScaleRect(RECT& out, const POINT* numerator, const POINT* denominator, const RECT* r)
{
    const POINT corner{r->left, r->top};
    const POINT size{r->right - r->left, r->bottom - r->top};
    POINT c{}, s{};
    ScaleSize(c, numerator, denominator, &corner);
    ScaleSize(s, numerator, denominator, &size);
    out = {c.x, c.y, c.x + s.x, c.y + s.y};
}

int RoundHalfUp(double x)
{
    const double down = std::floor(x);
    const double up = std::ceil(x);
    const double rounded = x - down >= up - x ? up : down;
    // Values beyond an int (and not-a-number) are held at its ends rather than left undefined.
    if (!(rounded >= INT_MIN))
        return INT_MIN;
    return rounded > INT_MAX ? INT_MAX : static_cast<int>(rounded);
}
