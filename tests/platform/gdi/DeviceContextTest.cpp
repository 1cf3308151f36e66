#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/DevMode.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DisplayInfo.h"
#include "platform/gdi/MulDiv.h"

namespace {

using namespace gdi;

TEST(MulDiv, RoundsHalvesAwayFromZeroAndRefusesWhatCannotBe)
{
    struct Case {
        int32_t a, b, c, expected;
        const char* intent;
    } cases[] = {
        {5, 1, 2, 3, "2.5 rounds up"},
        {-5, 1, 2, -3, "-2.5 rounds away from zero"},
        {5, -1, 2, -3, "a negative factor"},
        {-5, -1, -2, -3, "signs cancel but the divisor keeps the result negative"},
        {7, 1, 3, 2, "2.33 rounds down"},
        {8, 1, 3, 3, "2.67 rounds up"},
        {2000000000, 3, 2, -1, "a result beyond 32 bits"},
        {2000000000, 2, 4, 1000000000, "an intermediate product beyond 32 bits"},
        {1, 1, 0, -1, "a zero divisor"},
        {INT32_MIN, 1, 1, INT32_MIN, "the lowest value fits"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.intent;
}

TEST(DeviceContext, ReportsItsDeviceCaps)
{
    const DeviceCaps caps = DeviceCaps::Printer(4800, 6800, 600, 600, {4960, 7016}, {80, 108});
    InformationContext dc(caps);
    struct Case {
        int index, expected;
    } cases[] = {
        {TECHNOLOGY, DT_RASPRINTER}, {HORZRES, 4800}, {VERTRES, 6800}, {LOGPIXELSX, 600}, {LOGPIXELSY, 600},
        {HORZSIZE, 203}, {VERTSIZE, 288}, {PHYSICALWIDTH, 4960}, {PHYSICALHEIGHT, 7016},
        {PHYSICALOFFSETX, 80}, {PHYSICALOFFSETY, 108}, {BITSPIXEL, 24}, {PLANES, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dc.GetDeviceCaps(c.index), c.expected) << "index " << c.index;
    EXPECT_FALSE(dc.LineTo(1, 1)) << "an information context draws nothing";
    EXPECT_FALSE(dc.Rectangle(0, 0, 1, 1));
}

TEST(DeviceContext, TheDisplayIs96DpiUnlessConfigured)
{
    const auto ic = CreateICA("display");
    ASSERT_NE(ic, nullptr);
    EXPECT_EQ(ic->GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(ic->GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(ic->GetDeviceCaps(HORZRES), 1920);
    EXPECT_EQ(ic->GetDeviceCaps(HORZSIZE), 508);
    EXPECT_EQ(CreateICA("PRINTER"), nullptr);
    SetDisplayResolution({120, 144});
    DisplayContext display;
    SetDisplayResolution({96, 96});
    EXPECT_EQ(display.GetDeviceCaps(LOGPIXELSX), 120);
    EXPECT_EQ(display.GetDeviceCaps(LOGPIXELSY), 144);
    EXPECT_EQ(display.GetDeviceCaps(VERTSIZE), 191) << "1080 px at 144 dpi";
    EXPECT_TRUE(display.LineTo(3, 3)) << "a display accepts drawing";
}

TEST(DeviceContext, SelectingGivesThePreviousObjectAndSaveRestoreBringsStateBack)
{
    DisplayContext dc;
    const HPEN pen = CreatePen(PS_DOT, 1, RGB(1, 2, 3));
    EXPECT_EQ(dc.SelectObject(pen), GetStockObject(BLACK_PEN)) << "a new context holds the stock black pen";
    EXPECT_EQ(dc.GetCurrentObject(OBJ_PEN), pen);
    EXPECT_EQ(dc.CurrentPen().pen.lopnColor, RGB(1, 2, 3));
    dc.SetTextAlign(TA_BOTTOM | TA_RIGHT);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(9, 9, 9));
    EXPECT_EQ(dc.SaveDC(), 1);
    const HPEN other = CreatePen(PS_SOLID, 2, 0);
    EXPECT_EQ(dc.SelectObject(other), pen);
    EXPECT_EQ(dc.SetTextAlign(0), TA_BOTTOM | TA_RIGHT);
    dc.SetBkMode(OPAQUE);
    dc.SetMapMode(MM_LOMETRIC);
    dc.MoveToEx(40, 50);
    dc.IntersectClipRect(0, 0, 10, -10);
    EXPECT_EQ(dc.SaveDC(), 2);
    EXPECT_FALSE(dc.RestoreDC(3)) << "no such depth";
    EXPECT_FALSE(dc.RestoreDC(0));
    EXPECT_TRUE(dc.RestoreDC(1)) << "back two levels at once";
    EXPECT_EQ(dc.SaveDepth(), 0);
    EXPECT_EQ(dc.GetCurrentObject(OBJ_PEN), pen);
    EXPECT_EQ(dc.GetTextAlign(), TA_BOTTOM | TA_RIGHT);
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    EXPECT_EQ(dc.GetTextColor(), RGB(9, 9, 9));
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetCurrentPosition(), (POINT{0, 0}));
    RECT clip;
    dc.GetClipBox(&clip);
    EXPECT_EQ(clip, (RECT{0, 0, 1920, 1080})) << "no clip any more";
    EXPECT_TRUE(DeleteObject(other)) << "no longer selected anywhere";
    EXPECT_FALSE(DeleteObject(pen)) << "still selected";
    dc.SelectObject(GetStockObject(NULL_PEN));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(dc.SelectObject(pen), kNullObject) << "a deleted handle is refused";
    EXPECT_EQ(GetObjectType(pen), 0u);
}

TEST(DeviceContext, MapsLogicalAndDeviceUnits)
{
    InformationContext dc(DeviceCaps::Printer(2400, 3400, 300, 300, {2480, 3508}, {40, 54}));
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExtEx(100, 100);
    dc.SetViewportExtEx(300, -300);
    dc.SetWindowOrgEx(10, 0);
    dc.SetViewportOrgEx(0, 3000);
    POINT p[2] = {{10, 0}, {20, 5}};
    ASSERT_TRUE(dc.LPtoDP(p, 2));
    EXPECT_EQ(p[0], (POINT{0, 3000}));
    EXPECT_EQ(p[1], (POINT{30, 2985}));
    ASSERT_TRUE(dc.DPtoLP(p, 2));
    EXPECT_EQ(p[1], (POINT{20, 5}));
    // Tenths of a millimetre, y upwards: 203 mm over 2400 pixels. Changing the mode keeps the
    // origins, as on Windows.
    dc.SetMapMode(MM_LOMETRIC);
    POINT kept{10, 0};
    dc.LPtoDP(&kept, 1);
    EXPECT_EQ(kept, (POINT{0, 3000}));
    dc.SetWindowOrgEx(0, 0);
    dc.SetViewportOrgEx(0, 0);
    POINT q{2030, -1000};
    dc.LPtoDP(&q, 1);
    EXPECT_EQ(q, (POINT{2400, 1181}));
    dc.SetMapMode(MM_TEXT);
    POINT r{7, 8};
    dc.DPtoLP(&r, 1);
    EXPECT_EQ(r, (POINT{7, 8}));
    // An isotropic mapping keeps units square: the larger scale is brought down.
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExtEx(100, 100);
    dc.SetViewportExtEx(400, 200);
    POINT s{100, 100};
    dc.LPtoDP(&s, 1);
    EXPECT_EQ(s, (POINT{200, 200}));
}

TEST(GdiObjects, FontsGiveTheirSixtyByteRecordBack)
{
    LOGFONTA f{};
    f.lfHeight = -13;
    f.lfItalic = 1;
    std::strcpy(f.lfFaceName, "Times New Roman");
    const HFONT font = CreateFontIndirectA(f);
    LOGFONTA back{};
    EXPECT_EQ(GetObjectA(font, sizeof back, &back), 60);
    EXPECT_EQ(std::memcmp(&back, &f, sizeof f), 0);
    EXPECT_EQ(GetObjectType(font), OBJ_FONT);
    EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_PALETTE)), OBJ_PAL);
    EXPECT_FALSE(DeleteObject(GetStockObject(WHITE_BRUSH))) << "stock objects stay";
    EXPECT_EQ(GetStockObject(9), kNullObject) << "no stock object 9";
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_FALSE(DeleteObject(font));
}

TEST(DevModeBlock, KeepsTheDriversPrivateBytesAfterThePublicPart)
{
    DevModeBlock block(8);
    DEVMODEA d = block.Get();
    EXPECT_EQ(d.dmSize, 156);
    EXPECT_EQ(d.dmDriverExtra, 8);
    d.dmOrientation = DMORIENT_LANDSCAPE;
    d.dmFields = DM_ORIENTATION;
    d.dmSize = 999; // the block's sizes win
    block.Set(d);
    EXPECT_EQ(block.Get().dmSize, 156);
    EXPECT_EQ(block.Get().dmOrientation, DMORIENT_LANDSCAPE);
    block.PrivateBytes()[7] = 0x5A;
    EXPECT_EQ(block.Bytes().size(), 164u);
    DevModeBlock copy;
    ASSERT_TRUE(copy.Assign(block.Bytes().data(), block.Bytes().size()));
    EXPECT_EQ(copy.PrivateSize(), 8u);
    EXPECT_EQ(copy.PrivateBytes()[7], 0x5A);
    EXPECT_FALSE(copy.Assign(block.Bytes().data(), 160)) << "shorter than its declared private bytes";
    EXPECT_FALSE(copy.Assign(block.Bytes().data(), 100));
}

} // namespace
