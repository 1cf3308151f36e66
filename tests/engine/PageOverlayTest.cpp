#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/document/CompositeDoc.h"
#include "engine/pages/OverlayArt.h"
#include "engine/pages/PageOverlay.h"
#include "platform/gdi/EmfReader.h"
#include "platform/gdi/EmfRecorder.h"
#include "platform/gdi/EmfRecords.h"
#include "platform/gdi/play/CairoContext.h"
#include "platform/gdi/play/EmfPlayer.h"
#include "tests/support/LookAt.h"

namespace {

using namespace gdi;

TEST(PageOverlayTest, RectangleLosesATwentiethOnEachSide)
{
    struct Case {
        RECT in, out;
        const char* what;
    };
    const Case cases[] = {
        {{0, 0, 2000, 3000}, {100, 150, 1900, 2850}, "the page of the examples"},
        {{50, 70, 2050, 3070}, {150, 220, 1950, 2920}, "relative to the rectangle's origin"},
        {{0, 0, 19, 400}, {0, 20, 19, 380}, "19 wide is not shrunk across"},
        {{0, 0, 59, 39}, {2, 1, 57, 38}, "the steps are truncated"},
        {{100, 100, 60, 60}, {98, 98, 62, 62}, "an inverted rectangle steps by negative amounts"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OverlayRect(c.in), c.out) << c.what;
}

// The bounding box of the pixels that are not white.
RECT InkBox(const ImageContext& image)
{
    RECT box{image.Width(), image.Height(), -1, -1};
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.GetPixel(x, y) != RGB(255, 255, 255)) {
                box.left = std::min<int32_t>(box.left, x);
                box.top = std::min<int32_t>(box.top, y);
                box.right = std::max<int32_t>(box.right, x + 1);
                box.bottom = std::max<int32_t>(box.bottom, y + 1);
            }
    return box;
}

TEST(PageOverlayTest, OverStatesDrawTheirPictureInsideTheMargins)
{
    const RECT page{0, 0, 400, 560};
    for (const int state : {kPageStateNonAgree, kPageStateProvisoire}) {
        ImageContext image(400, 560, 48);
        ASSERT_TRUE(PlayPageOverlay(&image, page, state, false)) << state;
        const RECT ink = InkBox(image);
        // Inside (20, 28)–(380, 532), and reaching near its edges.
        EXPECT_GE(ink.left, 20 - 4) << state;
        EXPECT_GE(ink.top, 28 - 4) << state;
        EXPECT_LE(ink.right, 380 + 4) << state;
        EXPECT_LE(ink.bottom, 532 + 4) << state;
        EXPECT_LE(ink.left, 30) << state;
        EXPECT_GE(ink.right, 370) << state;
        LookAt(image, "overlay-" + std::to_string(state));
    }
}

TEST(PageOverlayTest, OtherStatesAndTheUnderLayerDrawNothing)
{
    struct Case {
        int state;
        bool under;
    };
    const Case cases[] = {{0, false}, {1, false}, {4, false}, {6, false}, {5, true}, {9, true}, {0, true}};
    for (const Case& c : cases) {
        const RECT frame{0, 0, 5000, 5000};
        EmfRecorder recorder(DeviceCaps::Display(200, 200, 96), &frame, u"");
        const uint32_t before = recorder.RecordCount();
        EXPECT_TRUE(PlayPageOverlay(&recorder, RECT{0, 0, 200, 200}, c.state, c.under));
        EXPECT_EQ(recorder.RecordCount(), before) << c.state << " " << c.under;
    }
}

TEST(PageOverlayTest, TargetStateIsAsBefore)
{
    ImageContext image(300, 300, 96);
    const HPEN pen = CreatePen(PS_DOT, 1, RGB(1, 2, 3));
    const HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    LOGFONTA f{};
    f.lfHeight = -13;
    std::strcpy(f.lfFaceName, "Arial");
    const HFONT font = CreateFontIndirectA(f);
    image.SelectObject(pen);
    image.SelectObject(brush);
    image.SelectObject(font);
    image.SetTextColor(RGB(7, 8, 9));
    image.SetMapMode(MM_ANISOTROPIC);
    image.SetWindowExtEx(3, 3);
    image.SetViewportExtEx(2, 2);
    image.SetViewportOrgEx(5, 6);
    ASSERT_TRUE(PlayPageOverlay(&image, RECT{0, 0, 400, 400}, kPageStateNonAgree, false));
    EXPECT_EQ(image.GetCurrentObject(OBJ_PEN), pen);
    EXPECT_EQ(image.GetCurrentObject(OBJ_BRUSH), brush);
    EXPECT_EQ(image.GetCurrentObject(OBJ_FONT), font);
    EXPECT_EQ(image.GetTextColor(), RGB(7, 8, 9));
    EXPECT_EQ(image.GetMapMode(), MM_ANISOTROPIC);
    SIZE we, ve;
    POINT vo;
    image.GetWindowExtEx(&we);
    image.GetViewportExtEx(&ve);
    image.GetViewportOrgEx(&vo);
    EXPECT_EQ(we, (SIZE{3, 3}));
    EXPECT_EQ(ve, (SIZE{2, 2}));
    EXPECT_EQ(vo, (POINT{5, 6}));
    EXPECT_EQ(image.SaveDepth(), 0);
    // The overlay went where the target's own mapping puts the rectangle.
    const RECT ink = InkBox(image);
    EXPECT_GE(ink.left, 5 + 13 - 4);
    EXPECT_LE(ink.right, 5 + 253 + 4);
    image.SelectObject(GetStockObject(BLACK_PEN));
    image.SelectObject(GetStockObject(WHITE_BRUSH));
    image.SelectObject(GetStockObject(SYSTEM_FONT));
    for (HGDIOBJ o : {pen, brush, font})
        DeleteObject(o);
}

TEST(PageOverlayTest, MissingPictureFailsRatherThanPassingForAFinalPage)
{
    const PageOverlaySource none = [](int) -> const EnhMetaFile* { return nullptr; };
    ImageContext image(100, 100, 96);
    EXPECT_FALSE(PlayPageOverlay(&image, RECT{0, 0, 100, 100}, kPageStateNonAgree, false, none));
    EXPECT_FALSE(PlayPageOverlay(&image, RECT{0, 0, 100, 100}, kPageStateProvisoire, false, none));
    EXPECT_FALSE(PlayPageOverlay(&image, RECT{0, 0, 100, 100}, kPageStateProvisoire, false, nullptr));
    EXPECT_TRUE(PlayPageOverlay(&image, RECT{0, 0, 100, 100}, 0, false, none)) << "no picture is needed";
    EXPECT_TRUE(PlayPageOverlay(&image, RECT{0, 0, 100, 100}, kPageStateNonAgree, true, none));
    EXPECT_FALSE(PlayPageOverlay(nullptr, RECT{0, 0, 100, 100}, kPageStateNonAgree, false));
}

TEST(PageOverlayTest, EmbeddedPicturesLoadAndHoldNoText)
{
    const EnhMetaFile* nonAgree = EmbeddedOverlayPicture(kNonAgreeOverlayId);
    const EnhMetaFile* provisoire = EmbeddedOverlayPicture(kProvisoireOverlayId);
    ASSERT_TRUE(nonAgree);
    ASSERT_TRUE(provisoire);
    EXPECT_EQ(EmbeddedOverlayPicture(kNonAgreeOverlayId), nonAgree) << "made once";
    EXPECT_EQ(EmbeddedOverlayPicture(15025), nullptr);
    EXPECT_NE(nonAgree->Bits(), provisoire->Bits());
    for (const EnhMetaFile* picture : {nonAgree, provisoire}) {
        EXPECT_EQ(CheckEnhMetaFile(picture->Bits().data(), picture->Bits().size()), "");
        EmfReader reader(picture->Bits().data(), picture->Bits().size());
        EmfRecord r;
        int drawings = 0;
        while (reader.Next(r)) {
            EXPECT_NE(r.type, emr::EXTTEXTOUTW);
            EXPECT_NE(r.type, emr::EXTTEXTOUTA);
            drawings += r.type == emr::POLYLINE16 || r.type == emr::RECTANGLE || r.type == emr::LINETO;
        }
        EXPECT_GT(drawings, 10);
    }
}

// A page of a few text lines and rules, as a report would record it, at 150 dpi.
std::unique_ptr<EnhMetaFile> SamplePage(const DeviceCaps& caps)
{
    const RECT frame{0, 0, caps.horzSize * 100, caps.vertSize * 100};
    EmfRecorder recorder(caps, &frame, u"sample");
    LOGFONTA f{};
    f.lfHeight = -36;
    f.lfWeight = FW_BOLD;
    std::strcpy(f.lfFaceName, "Arial");
    const HFONT title = CreateFontIndirectA(f);
    f.lfHeight = -25;
    f.lfWeight = FW_NORMAL;
    std::strcpy(f.lfFaceName, "Times New Roman");
    const HFONT body = CreateFontIndirectA(f);
    recorder.SetBkMode(TRANSPARENT);
    recorder.SelectObject(title);
    recorder.ExtTextOutA(100, 100, 0, nullptr, "Invoice 2026-0042", nullptr);
    recorder.SelectObject(body);
    for (int i = 0; i < 20; ++i) {
        const std::string line = "Line " + std::to_string(i + 1) + "  Widget model " + std::to_string(100 + i * 7);
        recorder.ExtTextOutA(100, 220 + i * 60, 0, nullptr, line, nullptr);
        recorder.MoveToEx(100, 270 + i * 60);
        recorder.LineTo(1100, 270 + i * 60);
    }
    recorder.SelectObject(GetStockObject(NULL_BRUSH));
    recorder.Rectangle(80, 200, 1120, 1440);
    recorder.SelectObject(GetStockObject(SYSTEM_FONT));
    DeleteObject(title);
    DeleteObject(body);
    return recorder.Close();
}

TEST(PageOverlayTest, ProvisionalPageRendersWithItsOverlayOverThePage)
{
    ImageContext image(1240, 1754, 150);
    const auto page = SamplePage(image.Caps());
    ASSERT_TRUE(page);
    const RECT rect{0, 0, image.Width(), image.Height()};
    ASSERT_TRUE(PlayPageOverlay(&image, rect, kPageStateProvisoire, true));
    EXPECT_EQ(InkBox(image).right, -1) << "nothing under the page";
    ASSERT_TRUE(PlayEnhMetaFile(image, *page, rect));
    ASSERT_TRUE(PlayPageOverlay(&image, rect, kPageStateProvisoire, false));
    // The overlay's colour is found inside the margins of a twentieth and not outside them.
    auto overlayInk = [](COLORREF c) { return GetBValue(c) > GetRValue(c) + 40; };
    int inside = 0, outside = 0;
    const RECT shrunk = OverlayRect(rect);
    for (int y = 0; y < image.Height(); y += 2)
        for (int x = 0; x < image.Width(); x += 2) {
            if (!overlayInk(image.GetPixel(x, y)))
                continue;
            const bool in = x >= shrunk.left - 3 && x < shrunk.right + 3 && y >= shrunk.top - 3 && y < shrunk.bottom + 3;
            ++(in ? inside : outside);
        }
    EXPECT_GT(inside, 1000);
    EXPECT_EQ(outside, 0);
    LookAt(image, "provisional-page");
}

} // namespace

// The document's own overlay call draws the same pictures: over a draft page, not under it.
TEST(PageOverlayTest, CompositeDocumentPlaysTheStatusOverlay)
{
    struct Case {
        NUVPrn::BridleMode status;
        bool under;
        bool draws;
    };
    const Case cases[] = {{NUVPrn::kProvisional, false, true}, {NUVPrn::kNonApproved, false, true},
                          {NUVPrn::kProvisional, true, false}, {0, false, false}};
    for (const Case& c : cases) {
        const RECT frame{0, 0, 5000, 5000};
        EmfRecorder recorder(DeviceCaps::Display(200, 200, 96), &frame, u"");
        const uint32_t before = recorder.RecordCount();
        EXPECT_TRUE(CompositeDoc::PlayPageOverlay(&recorder, RECT{0, 0, 200, 200}, c.status, c.under));
        EXPECT_EQ(recorder.RecordCount() > before, c.draws) << c.status << " " << c.under;
    }
}
