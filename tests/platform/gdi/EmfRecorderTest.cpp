#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <thread>
#include <string>
#include <vector>

#include "platform/gdi/EmfReader.h"
#include "platform/gdi/EmfRecorder.h"
#include "platform/gdi/EmfRecords.h"
#include "tests/support/Emf2Svg.h"
#include "tests/support/ScratchFolder.h"

namespace {

using namespace gdi;

// A 300 dpi printer page of A4 printable pixels.
DeviceCaps Printer300() { return DeviceCaps::Printer(2400, 3400, 300, 300, {2480, 3508}, {40, 54}); }

// A 4 × 2 pixel 24-bit DIB, bottom-up.
std::vector<uint8_t> SmallDib()
{
    BITMAPINFOHEADER h{sizeof h, 4, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint8_t> dib(sizeof h + 2 * 12);
    std::memcpy(dib.data(), &h, sizeof h);
    for (std::size_t i = sizeof h; i < dib.size(); i += 3) {
        dib[i] = 0x20;
        dib[i + 1] = 0x80;
        dib[i + 2] = 0xF0;
    }
    return dib;
}

LOGFONTA Arial(int32_t height)
{
    LOGFONTA f{};
    f.lfHeight = height;
    f.lfWeight = FW_NORMAL;
    std::strcpy(f.lfFaceName, "Arial");
    return f;
}

// The records of a metafile, as the checked reader yields them.
std::vector<EmfRecord> Records(const EnhMetaFile& m)
{
    std::vector<EmfRecord> out;
    EmfReader reader(m.Bits().data(), m.Bits().size());
    EmfRecord r;
    while (reader.Next(r))
        out.push_back(r);
    EXPECT_FALSE(reader.Failed()) << reader.Error();
    return out;
}

// The page the conversion tests draw: a line, a frame, a round rectangle, an ellipse, a text
// and a stretched DIB.
std::unique_ptr<EnhMetaFile> SamplePage()
{
    const RECT frame{0, 0, 20320, 28787};
    EmfRecorder dc(Printer300(), &frame, u"Sample page");
    dc.SetBkMode(TRANSPARENT);
    const HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 255));
    const HGDIOBJ oldPen = dc.SelectObject(pen);
    dc.MoveToEx(100, 100);
    dc.LineTo(900, 100);
    const HBRUSH hollow = GetStockObject(HOLLOW_BRUSH);
    const HGDIOBJ oldBrush = dc.SelectObject(hollow);
    dc.Rectangle(100, 200, 600, 400);
    dc.RoundRect(700, 200, 1100, 400, 40, 40);
    dc.Ellipse(100, 500, 500, 700);
    const HFONT font = CreateFontIndirectA(Arial(-50));
    const HGDIOBJ oldFont = dc.SelectObject(font);
    dc.SetTextColor(RGB(200, 0, 0));
    const int32_t advances[5] = {30, 30, 30, 30, 30};
    dc.ExtTextOutA(200, 800, 0, nullptr, "Hello", advances);
    const std::vector<uint8_t> dib = SmallDib();
    dc.StretchDIBits(1000, 800, 400, 200, 0, 0, 4, 2, dib.data(), dib.size(), DIB_RGB_COLORS, SRCCOPY);
    dc.SelectObject(oldFont);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    DeleteObject(font);
    DeleteObject(pen);
    return dc.Close();
}

TEST(EmfRecorder, HeaderCarriesDeviceMillimetresFrameAndCounts)
{
    const auto page = SamplePage();
    ASSERT_NE(page, nullptr);
    const ENHMETAHEADER h = page->Header();
    EXPECT_EQ(h.iType, 1u);
    EXPECT_EQ(h.dSignature, ENHMETA_SIGNATURE);
    EXPECT_EQ(h.nBytes, page->Bits().size());
    EXPECT_EQ(h.szlDevice, (SIZE{2400, 3400}));
    // 2400 px at 300 dpi: 203.2 mm; 3400 px: 287.87 mm.
    EXPECT_EQ(h.szlMillimeters, (SIZE{203, 288}));
    EXPECT_EQ(h.szlMicrometers, (SIZE{203000, 288000}));
    EXPECT_EQ(h.rclFrame, (RECT{0, 0, 20320, 28787}));
    // The line (pen 3 wide: 1 either side) from x 100 to the DIB's right edge at 1399.
    EXPECT_EQ(h.rclBounds.left, 99);
    EXPECT_EQ(h.rclBounds.top, 99);
    EXPECT_EQ(h.rclBounds.right, 1399);
    EXPECT_EQ(h.rclBounds.bottom, 999) << "the DIB covers y 800 to 999";
    EXPECT_EQ(page->Description(), u"Sample page");
    EXPECT_EQ(h.nDescription, 13u) << "both terminators are counted";
    EXPECT_EQ(h.offDescription, 108u);
    const auto records = Records(*page);
    EXPECT_EQ(h.nRecords, records.size());
    EXPECT_EQ(records.back().type, emr::END_OF_FILE);
    // Pen and font were live at once: slots 1 and 2.
    EXPECT_EQ(h.nHandles, 3);
}

TEST(EmfRecorder, HandleTableReusesTheSlotsOfDeletedObjects)
{
    EmfRecorder dc(Printer300(), nullptr, u"");
    const HPEN a = CreatePen(PS_SOLID, 1, 0);
    const HGDIOBJ stock = dc.SelectObject(a);
    dc.SelectObject(stock);
    EXPECT_TRUE(DeleteObject(a));
    const HPEN b = CreatePen(PS_DASH, 1, 0);
    const HBRUSH c = CreateSolidBrush(RGB(1, 2, 3));
    dc.SelectObject(b);
    dc.SelectObject(c);
    EXPECT_FALSE(DeleteObject(b)) << "a selected object cannot be deleted";
    dc.SelectObject(GetStockObject(BLACK_PEN));
    dc.SelectObject(GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteObject(b));
    EXPECT_TRUE(DeleteObject(c));
    dc.Rectangle(0, 0, 10, 10);
    const auto page = dc.Close();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Header().nHandles, 3) << "b reused a's slot 1, c took 2";
    std::vector<uint32_t> deleted, selected;
    for (const EmfRecord& r : Records(*page)) {
        if (r.type == emr::DELETEOBJECT)
            deleted.push_back(r.At<uint32_t>(8));
        if (r.type == emr::SELECTOBJECT)
            selected.push_back(r.At<uint32_t>(8));
    }
    EXPECT_EQ(deleted, (std::vector<uint32_t>{1, 1, 2}));
    EXPECT_EQ(selected, (std::vector<uint32_t>{1, ENHMETA_STOCK_OBJECT | BLACK_PEN, 1, 2,
                                                ENHMETA_STOCK_OBJECT | BLACK_PEN, ENHMETA_STOCK_OBJECT | WHITE_BRUSH}));
}

TEST(EmfRecorder, TextRecordHoldsUtf16AndTheAdvancesGiven)
{
    EmfRecorder dc(Printer300(), nullptr, u"");
    const int32_t advances[3] = {11, 12, 13};
    dc.ExtTextOutA(5, 6, ETO_CLIPPED, nullptr, "d\xE9\x80", advances);
    const auto page = dc.Close();
    ASSERT_NE(page, nullptr);
    const auto records = Records(*page);
    const EmfRecord* text = nullptr;
    for (const EmfRecord& r : records)
        if (r.type == emr::EXTTEXTOUTW)
            text = &r;
    ASSERT_NE(text, nullptr);
    const auto t = text->At<emr::ExtTextOut>(0).text;
    EXPECT_EQ(t.reference, (POINT{5, 6}));
    EXPECT_EQ(t.chars, 3u);
    EXPECT_EQ(t.options, ETO_CLIPPED);
    EXPECT_EQ(text->At<char16_t>(t.offString), u'd');
    EXPECT_EQ(text->At<char16_t>(t.offString + 2), u'\u00E9');
    EXPECT_EQ(text->At<char16_t>(t.offString + 4), u'\u20AC') << "code page 1252's euro sign";
    EXPECT_EQ(text->At<int32_t>(t.offDx), 11);
    EXPECT_EQ(text->At<int32_t>(t.offDx + 8), 13);
    EXPECT_EQ(t.offDx % 4, 0u);
}

TEST(EmfRecorder, NothingIsRecordedAfterClose)
{
    EmfRecorder dc(Printer300(), nullptr, u"x");
    ASSERT_NE(dc.Close(), nullptr);
    EXPECT_FALSE(dc.LineTo(1, 1));
    EXPECT_EQ(dc.Close(), nullptr);
}

// Attribute values of the first SVG element named `tag` whose text contains `needle`.
std::string Element(const std::string& svg, const std::string& tag, const std::string& needle = "")
{
    std::size_t at = 0;
    while ((at = svg.find("<" + tag, at)) != std::string::npos) {
        const std::size_t end = svg.find('>', at);
        const std::string element = svg.substr(at, end - at);
        if (needle.empty() || element.find(needle) != std::string::npos)
            return element;
        at = end;
    }
    return {};
}

double Attribute(const std::string& element, const std::string& name)
{
    std::smatch m;
    const std::regex re("\\s" + name + "=\"(-?[0-9.]+)\"");
    return std::regex_search(element, m, re) ? std::stod(m[1]) : -1e9;
}

TEST(EmfRecorder, IndependentReaderDrawsTheShapesAndTheTextWhereTheyWereRecorded)
{
    if (!emf2svg::Installed())
        GTEST_SKIP() << "emf2svg-conv is not installed";
    ScratchFolder folder;
    const auto page = SamplePage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->Save(folder.Native("page.emf")));
    const emf2svg::Result result = emf2svg::Convert(folder.Native("page.emf"), folder.Native("page.svg"));
    ASSERT_EQ(result.exitCode, 0);
    const std::string& svg = result.svg;
    EXPECT_NE(svg.find("M 100.0000,100.0000 L 900.0000,100.0000"), std::string::npos) << "the line";
    const std::string frame = Element(svg, "rect", "x=\"100");
    EXPECT_EQ(Attribute(frame, "y"), 200);
    EXPECT_EQ(Attribute(frame, "width"), 500);
    EXPECT_EQ(Attribute(frame, "height"), 200);
    EXPECT_NE(frame.find("stroke=\"#0000FF\""), std::string::npos) << "drawn with the selected pen";
    const std::string round = Element(svg, "rect", "rx=");
    EXPECT_EQ(Attribute(round, "x"), 700);
    EXPECT_EQ(Attribute(round, "width"), 400);
    EXPECT_EQ(Attribute(round, "rx"), 40);
    const std::string ellipse = Element(svg, "ellipse");
    EXPECT_EQ(Attribute(ellipse, "cx"), 300);
    EXPECT_EQ(Attribute(ellipse, "cy"), 600);
    EXPECT_EQ(Attribute(ellipse, "rx"), 200);
    EXPECT_EQ(Attribute(ellipse, "ry"), 100);
    const std::string text = Element(svg, "text");
    EXPECT_EQ(Attribute(text, "x"), 200);
    EXPECT_GT(Attribute(text, "y"), 800) << "a top-aligned text lies below its reference point";
    EXPECT_LT(Attribute(text, "y"), 860);
    EXPECT_NE(text.find("font-family=\"Arial\""), std::string::npos);
    EXPECT_NE(text.find("fill=\"#C80000\""), std::string::npos);
    EXPECT_NE(svg.find("<![CDATA[Hello]]>"), std::string::npos);
    const std::string image = Element(svg, "image");
    EXPECT_EQ(Attribute(image, "x"), 1000);
    EXPECT_EQ(Attribute(image, "y"), 800);
    EXPECT_EQ(Attribute(image, "width"), 400);
    EXPECT_EQ(Attribute(image, "height"), 200);
}

} // namespace

namespace {

// Report workers record their pages at the same time, each with objects of its own, while
// the object table is shared.
TEST(EmfRecorderThreads, PagesRecordOnSeveralThreadsAtOnce)
{
    constexpr int kThreads = 4, kPages = 50;
    std::vector<std::vector<uint16_t>> handles(kThreads);
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([t, &handles] {
            for (int p = 0; p < kPages; ++p) {
                gdi::EmfRecorder dc(gdi::DeviceCaps::Printer(2400, 3400, 300, 300, {2480, 3508}, {40, 54}), nullptr, u"");
                const gdi::HPEN pen = gdi::CreatePen(PS_SOLID, t + 1, 0);
                const gdi::HBRUSH brush = gdi::CreateSolidBrush(RGB(t, p, 0));
                dc.SelectObject(pen);
                dc.SelectObject(brush);
                dc.Rectangle(t, p, t + 10, p + 10);
                dc.SelectObject(gdi::GetStockObject(BLACK_PEN));
                dc.SelectObject(gdi::GetStockObject(WHITE_BRUSH));
                gdi::DeleteObject(pen);
                gdi::DeleteObject(brush);
                const auto page = dc.Close();
                handles[static_cast<std::size_t>(t)].push_back(page ? page->Header().nHandles : 0);
            }
        });
    }
    for (std::thread& w : workers)
        w.join();
    for (const auto& h : handles)
        EXPECT_EQ(h, std::vector<uint16_t>(kPages, 3));
}

} // namespace
