#include "engine/pages/OverlayArt.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "platform/gdi/EmfRecorder.h"

namespace {



// The picture is drawn on a sheet of A4 proportions; playing stretches it to the page.
constexpr int32_t kWidth = 1000, kHeight = 1414;

// Letters as strokes on a grid 4 wide and 6 high (y downwards).
struct Glyph {
    char letter;
    std::vector<std::vector<POINT>> strokes;
};

const std::vector<Glyph>& Letters()
{
    static const std::vector<Glyph> letters = {
        {'A', {{{0, 6}, {2, 0}, {4, 6}}, {{1, 3}, {3, 3}}}},
        {'D', {{{0, 0}, {0, 6}, {2, 6}, {4, 4}, {4, 2}, {2, 0}, {0, 0}}}},
        {'E', {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}}},
        {'F', {{{4, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3, 3}}}},
        {'N', {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}}},
        {'O', {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}}},
        {'P', {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}}},
        {'R', {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}, {{2, 3}, {4, 6}}}},
        {'T', {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}}},
        {'V', {{{0, 0}, {2, 6}, {4, 0}}}},
    };
    return letters;
}

// Places the points of a drawing along a baseline turned by `angle` about `centre`.
struct Turn {
    double cx, cy, c, s;
    POINT operator()(double x, double y) const
    {
        return {static_cast<int32_t>(std::lround(cx + x * c + y * s)), static_cast<int32_t>(std::lround(cy - x * s + y * c))};
    }
};

// A word of stroked letters centred on the turn's centre, each letter `size` units per grid
// step.
void Word(gdi::DeviceContext& dc, const Turn& turn, const char* word, double size)
{
    const double advance = 6 * size; // 4 of letter, 2 of space
    int n = 0;
    while (word[n])
        ++n;
    const double start = -(n * advance - 2 * size) / 2;
    for (int i = 0; i < n; ++i)
        for (const Glyph& g : Letters())
            if (g.letter == word[i])
                for (const auto& stroke : g.strokes) {
                    std::vector<POINT> points;
                    for (const POINT& p : stroke)
                        points.push_back(turn(start + i * advance + p.x * size, (p.y - 3) * size));
                    dc.Polyline(points.data(), static_cast<int>(points.size()));
                }
}

// A band along the turned baseline, `half` units above and below it, drawn as its two edges.
void Band(gdi::DeviceContext& dc, const Turn& turn, double length, double half)
{
    for (const double y : {-half, half}) {
        const POINT edge[2] = {turn(-length / 2, y), turn(length / 2, y)};
        dc.Polyline(edge, 2);
    }
}

std::unique_ptr<gdi::EnhMetaFile> Record(void (*draw)(gdi::DeviceContext&))
{
    const gdi::DeviceCaps caps = gdi::DeviceCaps::Display(kWidth, kHeight, 120);
    const RECT frame{0, 0, caps.horzSize * 100, caps.vertSize * 100};
    gdi::EmfRecorder recorder(caps, &frame, u"");
    recorder.SelectObject(gdi::GetStockObject(NULL_BRUSH));
    // Nothing leaves the sheet: the bands run from edge to edge.
    recorder.IntersectClipRect(0, 0, kWidth, kHeight);
    draw(recorder);
    recorder.SelectObject(gdi::GetStockObject(BLACK_PEN));
    recorder.SelectObject(gdi::GetStockObject(WHITE_BRUSH));
    return recorder.Close();
}

// The turn of the sheet's diagonal, from bottom left to top right.
Turn Diagonal()
{
    const double angle = std::atan2(double(kHeight), double(kWidth));
    return {kWidth / 2.0, kHeight / 2.0, std::cos(angle), std::sin(angle)};
}

// Not approved: a red frame crossed corner to corner, a stamp of a barred circle, and the
// words on the diagonal.
void DrawNonAgree(gdi::DeviceContext& dc)
{
    const gdi::HPEN frame = gdi::CreatePen(PS_SOLID, 12, RGB(200, 0, 0));
    const gdi::HPEN thin = gdi::CreatePen(PS_SOLID, 4, RGB(200, 0, 0));
    const gdi::HPEN letters = gdi::CreatePen(PS_SOLID, 14, RGB(200, 0, 0));
    dc.SelectObject(frame);
    dc.Rectangle(0, 0, kWidth, kHeight);
    dc.SelectObject(thin);
    dc.MoveToEx(0, 0);
    dc.LineTo(kWidth, kHeight);
    dc.MoveToEx(kWidth, 0);
    dc.LineTo(0, kHeight);
    dc.SelectObject(frame);
    dc.Ellipse(760, 40, 960, 240);
    const POINT bar[2] = {{790, 210}, {930, 70}};
    dc.Polyline(bar, 2);
    const Turn turn = Diagonal();
    dc.SelectObject(thin);
    Band(dc, turn, 1500, 110);
    dc.SelectObject(letters);
    // Two lines along the diagonal, one above the other.
    const double down = 70;
    Word(dc, Turn{turn.cx + down * turn.s, turn.cy + down * turn.c, turn.c, turn.s}, "APPROVED", 22);
    Word(dc, Turn{turn.cx - down * turn.s, turn.cy - down * turn.c, turn.c, turn.s}, "NOT", 22);
    dc.SelectObject(gdi::GetStockObject(BLACK_PEN));
    for (gdi::HGDIOBJ o : {frame, thin, letters})
        gdi::DeleteObject(o);
}

// Draft: a grey-blue band on the diagonal with the word in large strokes, and a dashed frame.
void DrawProvisoire(gdi::DeviceContext& dc)
{
    const gdi::HPEN dashed = gdi::CreatePen(PS_DASH, 1, RGB(70, 90, 150));
    const gdi::HPEN band = gdi::CreatePen(PS_SOLID, 6, RGB(70, 90, 150));
    const gdi::HPEN letters = gdi::CreatePen(PS_SOLID, 20, RGB(70, 90, 150));
    dc.SelectObject(dashed);
    dc.Rectangle(10, 10, kWidth - 10, kHeight - 10);
    const Turn turn = Diagonal();
    dc.SelectObject(band);
    Band(dc, turn, 1500, 130);
    dc.SelectObject(letters);
    Word(dc, turn, "DRAFT", 36);
    dc.SelectObject(gdi::GetStockObject(BLACK_PEN));
    for (gdi::HGDIOBJ o : {dashed, band, letters})
        gdi::DeleteObject(o);
}

} // namespace

const gdi::EnhMetaFile* EmbeddedOverlayPicture(uint16_t resourceId)
{
    static const std::unique_ptr<gdi::EnhMetaFile> nonAgree = Record(DrawNonAgree);
    static const std::unique_ptr<gdi::EnhMetaFile> provisoire = Record(DrawProvisoire);
    switch (resourceId) {
    case kNonAgreeOverlayId: return nonAgree.get();
    case kProvisoireOverlayId: return provisoire.get();
    default: return nullptr;
    }
}
