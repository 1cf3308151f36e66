#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/EmfRecorder.h"
#include "platform/gdi/play/CharStreamContext.h"
#include "platform/gdi/play/EmfPlayer.h"

namespace {

using namespace gdi;

// 10 characters an inch and 6 lines an inch at 120 dpi: cells of 12 × 20.
CharStreamContext Printer() { return CharStreamContext(40, 10, 12, 20, 120); }

HFONT Courier()
{
    LOGFONTA f{};
    f.lfHeight = -20;
    std::strcpy(f.lfFaceName, "Courier New");
    return CreateFontIndirectA(f);
}

TEST(CharStreamContextTest, TextsLandInTheirCells)
{
    CharStreamContext dc = Printer();
    ASSERT_TRUE(dc.StartPage());
    const HFONT font = Courier();
    dc.SelectObject(font);
    const int32_t cells[] = {12, 12, 12, 12, 12};
    dc.ExtTextOutA(24, 0, 0, nullptr, "Total", cells);
    dc.ExtTextOutA(0, 40, 0, nullptr, "Line three", nullptr);
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    dc.ExtTextOutA(480, 40, 0, nullptr, "42.00", cells);
    dc.MoveToEx(0, 100);
    dc.LineTo(400, 100); // dropped
    ASSERT_TRUE(dc.EndPage());
    ASSERT_TRUE(dc.StartPage());
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.ExtTextOutA(0, 0, 0, nullptr, "P2", cells);
    ASSERT_TRUE(dc.EndPage());
    EXPECT_EQ(dc.Stream(), "  Total\r\n\r\nLine three                         42.00\r\n\fP2\r\n\f");
    EXPECT_FALSE(dc.EndPage());
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_CHARSTREAM);
    dc.SelectObject(GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST(CharStreamContextTest, RecordedPagePlaysOntoTheGrid)
{
    CharStreamContext dc = Printer();
    const RECT frame{0, 0, dc.Caps().horzSize * 100, dc.Caps().vertSize * 100};
    EmfRecorder recorder(dc.Caps(), &frame, u"");
    const HFONT font = Courier();
    recorder.SelectObject(font);
    const int32_t cells[] = {12, 12, 12};
    recorder.ExtTextOutA(36, 60, 0, nullptr, "abc", cells);
    recorder.SelectObject(GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    const auto page = recorder.Close();
    ASSERT_TRUE(page);
    EXPECT_FALSE(PlayEnhMetaFile(dc, *page, RECT{0, 0, 480, 200})) << "no page started";
    ASSERT_TRUE(dc.StartPage());
    ASSERT_TRUE(PlayEnhMetaFile(dc, *page, RECT{0, 0, 480, 200}));
    ASSERT_TRUE(dc.EndPage());
    EXPECT_EQ(dc.Stream(), "\r\n\r\n\r\n   abc\r\n\f");
}

} // namespace
