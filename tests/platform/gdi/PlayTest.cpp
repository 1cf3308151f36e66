#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/EmfReader.h"
#include "platform/gdi/EmfRecorder.h"
#include "platform/gdi/EmfRecords.h"
#include "platform/gdi/play/CairoContext.h"
#include "platform/gdi/play/EmfPlayer.h"
#include "tests/support/Emf2Svg.h"
#include "tests/support/LookAt.h"
#include "tests/support/ScratchFolder.h"

namespace {

using namespace gdi;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

bool Dark(COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; }

LOGFONTA Arial(int32_t height)
{
    LOGFONTA f{};
    f.lfHeight = height;
    f.lfWeight = FW_NORMAL;
    std::strcpy(f.lfFaceName, "Arial");
    return f;
}

// A 2 × 2 DIB, bottom-up, 24 bits: red and green on top, blue and black below.
std::vector<uint8_t> QuadDib()
{
    BITMAPINFOHEADER h{sizeof h, 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint8_t> dib(sizeof h + 2 * 8, 0);
    std::memcpy(dib.data(), &h, sizeof h);
    uint8_t* bottom = dib.data() + sizeof h;
    uint8_t* top = bottom + 8;
    bottom[0] = 0xFF;                                  // blue (B, G, R)
    top[2] = 0xFF;                                     // red
    top[4] = 0xFF;                                     // green
    return dib;
}

// A recording with the caps of `image`, its frame the whole image in the caps' millimetres.
std::unique_ptr<EmfRecorder> RecorderFor(const DeviceContext& image)
{
    const RECT frame{0, 0, image.Caps().horzSize * 100, image.Caps().vertSize * 100};
    return std::make_unique<EmfRecorder>(image.Caps(), &frame, u"page");
}

RECT Whole(const ImageContext& image) { return {0, 0, image.Width(), image.Height()}; }

// The page of the first check: a line, a frame, a round rectangle, an ellipse, a text and a
// stretched DIB, each at a place the test knows.
void DrawKnownPage(DeviceContext& dc)
{
    dc.MoveToEx(10, 10);
    dc.LineTo(190, 10);
    dc.SelectObject(GetStockObject(NULL_BRUSH));
    dc.Rectangle(20, 30, 180, 80);
    dc.SelectObject(GetStockObject(BLACK_BRUSH));
    dc.RoundRect(20, 100, 100, 150, 20, 20);
    dc.Ellipse(120, 100, 180, 150);
    const HFONT font = CreateFontIndirectA(Arial(-24));
    const HGDIOBJ old = dc.SelectObject(font);
    dc.SetBkMode(TRANSPARENT);
    dc.ExtTextOutA(20, 170, 0, nullptr, "IIII", nullptr);
    dc.SelectObject(old);
    DeleteObject(font);
    const auto dib = QuadDib();
    dc.SetStretchBltMode(COLORONCOLOR);
    dc.StretchDIBits(120, 200, 60, 60, 0, 0, 2, 2, dib.data(), dib.size(), DIB_RGB_COLORS, SRCCOPY);
}

TEST(PlayTest, RecordedPageLandsAtThePredictedPixels)
{
    ImageContext reference(200, 300, 96);
    auto recorder = RecorderFor(reference);
    DrawKnownPage(*recorder);
    const auto page = recorder->Close();
    ASSERT_TRUE(page);

    ImageContext image(200, 300, 96);
    ASSERT_TRUE(PlayEnhMetaFile(image, *page, Whole(image)));
    LookAt(image, "known-page");
    struct Probe {
        int x, y;
        COLORREF colour; // CLR_INVALID: any dark colour
        const char* what;
    };
    const Probe probes[] = {
        {100, 10, kBlack, "the line"},
        {189, 10, kBlack, "the line's last pixel"},
        {190, 10, kWhite, "the line stops before its end point"},
        {100, 11, kWhite, "a one-pixel line is one pixel high"},
        {20, 50, kBlack, "the frame's left side"},
        {179, 50, kBlack, "the frame's right side, inside the box"},
        {100, 30, kBlack, "the frame's top"},
        {100, 79, kBlack, "the frame's bottom"},
        {100, 55, kWhite, "a hollow brush leaves the frame empty"},
        {60, 125, kBlack, "the round rectangle's inside"},
        {21, 101, kWhite, "the round rectangle's corner is cut"},
        {150, 125, kBlack, "the ellipse's centre"},
        {122, 102, kWhite, "the ellipse's bounding corner"},
        {135, 215, RGB(255, 0, 0), "the DIB's top left pixel"},
        {165, 215, RGB(0, 255, 0), "the DIB's top right pixel"},
        {135, 245, RGB(0, 0, 255), "the DIB's bottom left pixel"},
        {165, 245, kBlack, "the DIB's bottom right pixel"},
        {5, 5, kWhite, "a margin"},
        {195, 295, kWhite, "the far corner"},
        {110, 125, kWhite, "between the shapes"},
        {100, 180, kWhite, "after the text"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(image.GetPixel(p.x, p.y), p.colour) << p.what << " at " << p.x << "," << p.y;

    // The text: dark pixels within its cell and none right of its four strokes.
    int dark = 0;
    for (int y = 170; y < 195; ++y)
        for (int x = 20; x < 60; ++x)
            dark += Dark(image.GetPixel(x, y));
    EXPECT_GT(dark, 40);
    for (int y = 165; y < 200; ++y)
        for (int x = 60; x < 120; ++x)
            ASSERT_EQ(image.GetPixel(x, y), kWhite) << x << "," << y;
}

// Records with their fields, assembled into a metafile by hand.
class HandMade {
public:
    void Add(uint32_t type, std::vector<uint32_t> fields)
    {
        m_records.push_back(type);
        m_records.push_back(static_cast<uint32_t>(8 + fields.size() * 4));
        m_records.insert(m_records.end(), fields.begin(), fields.end());
        ++m_count;
    }
    static uint32_t F(float f)
    {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        return u;
    }
    // A header for a 1000 × 1000 pixel reference of 100 × 100 mm, frame the whole of it.
    std::unique_ptr<EnhMetaFile> Finish()
    {
        Add(emr::END_OF_FILE, {0, 16, 20});
        ENHMETAHEADER h{};
        h.iType = emr::HEADER;
        h.nSize = sizeof h;
        h.rclBounds = {0, 0, 999, 999};
        h.rclFrame = {0, 0, 10000, 10000};
        h.dSignature = ENHMETA_SIGNATURE;
        h.nVersion = emr::kVersion;
        h.nRecords = m_count + 1;
        h.nHandles = 4;
        h.szlDevice = {1000, 1000};
        h.szlMillimeters = {100, 100};
        h.szlMicrometers = {100000, 100000};
        h.nBytes = static_cast<uint32_t>(sizeof h + m_records.size() * 4);
        std::vector<uint8_t> bytes(h.nBytes);
        std::memcpy(bytes.data(), &h, sizeof h);
        std::memcpy(bytes.data() + sizeof h, m_records.data(), m_records.size() * 4);
        return EnhMetaFile::FromBits(std::move(bytes));
    }

private:
    std::vector<uint32_t> m_records;
    uint32_t m_count = 0;
};

// The bounding box of the dark pixels.
RECT DarkBox(const ImageContext& image)
{
    RECT box{image.Width(), image.Height(), -1, -1};
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (Dark(image.GetPixel(x, y))) {
                box.left = std::min<int32_t>(box.left, x);
                box.top = std::min<int32_t>(box.top, y);
                box.right = std::max<int32_t>(box.right, x + 1);
                box.bottom = std::max<int32_t>(box.bottom, y + 1);
            }
    return box;
}

void BlackBox(HandMade& m, int32_t l, int32_t t, int32_t r, int32_t b)
{
    m.Add(emr::SELECTOBJECT, {ENHMETA_STOCK_OBJECT | BLACK_BRUSH});
    m.Add(emr::SELECTOBJECT, {ENHMETA_STOCK_OBJECT | NULL_PEN});
    m.Add(emr::RECTANGLE, {uint32_t(l), uint32_t(t), uint32_t(r), uint32_t(b)});
}

TEST(PlayTest, MappingRecordsPlaceTheDrawing)
{
    struct Case {
        const char* what;
        void (*build)(HandMade&);
        RECT expected; // on a 100 × 100 image the 1000-pixel reference maps onto
    };
    const Case cases[] = {
        {"anisotropic extents: logical 0..10 spans the reference", [](HandMade& m) {
             m.Add(emr::SETMAPMODE, {MM_ANISOTROPIC});
             m.Add(emr::SETWINDOWEXTEX, {10, 20});
             m.Add(emr::SETVIEWPORTEXTEX, {1000, 1000});
             BlackBox(m, 5, 10, 10, 20); // the right half, the lower half
         }, {50, 50, 100, 100}},
        {"anisotropic origins shift the window", [](HandMade& m) {
             m.Add(emr::SETMAPMODE, {MM_ANISOTROPIC});
             m.Add(emr::SETWINDOWEXTEX, {100, 100});
             m.Add(emr::SETVIEWPORTEXTEX, {1000, 1000});
             m.Add(emr::SETWINDOWORGEX, {uint32_t(-50), uint32_t(-50)});
             BlackBox(m, -50, -50, -40, -30);
         }, {0, 0, 10, 20}},
        {"isotropic keeps units square: the smaller scale wins", [](HandMade& m) {
             m.Add(emr::SETMAPMODE, {MM_ISOTROPIC});
             m.Add(emr::SETWINDOWEXTEX, {10, 10});
             m.Add(emr::SETVIEWPORTEXTEX, {1000, 500});
             BlackBox(m, 0, 0, 10, 10);
         }, {0, 0, 50, 50}},
        {"a world transform scales and moves", [](HandMade& m) {
             m.Add(emr::SETWORLDTRANSFORM, {HandMade::F(2), 0, 0, HandMade::F(2), HandMade::F(100), HandMade::F(200)});
             BlackBox(m, 0, 0, 100, 100);
         }, {10, 20, 30, 40}},
        {"a modified world transform composes", [](HandMade& m) {
             m.Add(emr::SETWORLDTRANSFORM, {HandMade::F(1), 0, 0, HandMade::F(1), HandMade::F(500), HandMade::F(0)});
             m.Add(emr::MODIFYWORLDTRANSFORM, {HandMade::F(3), 0, 0, HandMade::F(3), 0, 0, 2}); // left multiply
             BlackBox(m, 0, 0, 100, 100);
         }, {50, 0, 80, 30}},
        {"the state saved in the picture is restored by it", [](HandMade& m) {
             m.Add(emr::SAVEDC, {});
             m.Add(emr::SETWORLDTRANSFORM, {HandMade::F(5), 0, 0, HandMade::F(5), 0, 0});
             m.Add(emr::RESTOREDC, {uint32_t(-1)});
             BlackBox(m, 900, 900, 1000, 1000);
         }, {90, 90, 100, 100}},
    };
    for (const Case& c : cases) {
        HandMade m;
        c.build(m);
        const auto picture = m.Finish();
        ASSERT_TRUE(picture) << c.what;
        ImageContext image(100, 100, 96);
        EXPECT_TRUE(PlayEnhMetaFile(image, *picture, Whole(image))) << c.what;
        EXPECT_EQ(DarkBox(image), c.expected) << c.what;
    }
}

TEST(PlayTest, TheFrameIsMappedOntoTheTargetRectangle)
{
    HandMade m;
    BlackBox(m, 0, 0, 1000, 1000);
    const auto picture = m.Finish();
    ImageContext image(100, 100, 96);
    // In the target's own mapping: logical units of a tenth of a pixel.
    image.SetMapMode(MM_ANISOTROPIC);
    image.SetWindowExtEx(10, 10);
    image.SetViewportExtEx(1, 1);
    ASSERT_TRUE(PlayEnhMetaFile(image, *picture, RECT{200, 300, 600, 500}));
    EXPECT_EQ(DarkBox(image), (RECT{20, 30, 60, 50}));
    SIZE extent;
    image.GetWindowExtEx(&extent);
    EXPECT_EQ(extent, (SIZE{10, 10})) << "the target's mapping is restored";
    EXPECT_EQ(image.SaveDepth(), 0);
}

TEST(PlayTest, DualPicturePlaysItsEmfRecordsAndSkipsTheRest)
{
    HandMade m;
    // An EMF+ header and a fill of the whole picture in EMF+ records, which are not played.
    m.Add(emr::GDICOMMENT, {28, emr::kEmfPlusComment, 0x00014001, 28, 28, 0xDBC01002, 1, 96, 96});
    m.Add(emr::GDICOMMENT, {12, emr::kEmfPlusComment, 0x0000400A, 12, 0});
    m.Add(250, {1, 2, 3}); // a record type of no known kind
    BlackBox(m, 100, 100, 300, 300);
    const auto picture = m.Finish();
    ASSERT_TRUE(picture);
    ImageContext image(100, 100, 96);
    ASSERT_TRUE(PlayEnhMetaFile(image, *picture, Whole(image)));
    EXPECT_EQ(DarkBox(image), (RECT{10, 10, 30, 30}));
}

TEST(PlayTest, DamagedPictureFailsAfterDrawingWhatCameBefore)
{
    HandMade m;
    BlackBox(m, 100, 100, 300, 300);
    auto picture = m.Finish();
    std::vector<uint8_t> bytes = picture->Bits();
    // The end-of-file record claims more bytes than there are.
    bytes[bytes.size() - 16] = 0xF0;
    ImageContext image(100, 100, 96);
    EXPECT_FALSE(PlayEnhMetaFile(image, bytes.data(), bytes.size(), Whole(image)));
    EXPECT_EQ(DarkBox(image), (RECT{10, 10, 30, 30}));
    EXPECT_FALSE(PlayEnhMetaFile(image, bytes.data(), 40, Whole(image)));
}

// Every primitive the devices draw, with settings that change how they look.
void DrawEveryPrimitive(DeviceContext& dc)
{
    const HPEN thick = CreatePen(PS_SOLID, 5, RGB(200, 0, 0));
    const HPEN dashed = CreatePen(PS_DASH, 1, RGB(0, 0, 160));
    const HBRUSH hatched = CreateBrushIndirect({BS_HATCHED, RGB(0, 120, 0), HS_DIAGCROSS});
    const HBRUSH solid = CreateSolidBrush(RGB(250, 200, 0));
    const HFONT font = CreateFontIndirectA(Arial(-18));
    LOGFONTA boldFont = Arial(-14);
    boldFont.lfWeight = FW_BOLD;
    boldFont.lfUnderline = 1;
    const HFONT bold = CreateFontIndirectA(boldFont);

    dc.SelectObject(thick);
    dc.MoveToEx(10, 10);
    dc.LineTo(190, 40);
    dc.LineTo(190, 90);
    dc.SelectObject(dashed);
    dc.MoveToEx(10, 50);
    dc.LineTo(180, 50);
    dc.SelectObject(hatched);
    dc.Rectangle(10, 60, 90, 110);
    dc.SelectObject(solid);
    dc.SelectObject(GetStockObject(BLACK_PEN));
    dc.RoundRect(100, 60, 190, 110, 30, 20);
    dc.Ellipse(10, 120, 90, 170);
    const POINT star[] = {{140, 120}, {160, 170}, {110, 140}, {170, 140}, {120, 170}};
    dc.Polygon(star, 5);
    const POINT zigzag[] = {{10, 180}, {30, 200}, {50, 180}, {70, 200}};
    dc.Polyline(zigzag, 4);
    dc.SelectObject(font);
    dc.SetTextColor(RGB(0, 0, 120));
    dc.SetBkMode(TRANSPARENT);
    dc.ExtTextOutA(80, 180, 0, nullptr, "Via metafile", nullptr);
    dc.SelectObject(bold);
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(220, 220, 255));
    dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
    const int32_t advances[] = {12, 12, 12, 12, 12};
    dc.ExtTextOutA(190, 230, 0, nullptr, "Total", advances);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    const RECT clip{10, 240, 60, 250};
    dc.ExtTextOutA(10, 238, ETO_CLIPPED | ETO_OPAQUE, &clip, "Clipped text", nullptr);
    const auto dib = QuadDib();
    dc.SetStretchBltMode(HALFTONE);
    dc.StretchDIBits(100, 240, 80, 40, 0, 0, 2, 2, dib.data(), dib.size(), DIB_RGB_COLORS, SRCCOPY);
    dc.SaveDC();
    dc.IntersectClipRect(10, 260, 50, 290);
    dc.SelectObject(GetStockObject(GRAY_BRUSH));
    dc.Ellipse(0, 250, 80, 300);
    dc.RestoreDC(-1);
    dc.SelectObject(GetStockObject(BLACK_PEN));
    dc.SelectObject(GetStockObject(WHITE_BRUSH));
    dc.SelectObject(GetStockObject(SYSTEM_FONT));
    for (HGDIOBJ o : {thick, dashed, hatched, solid, font, bold})
        DeleteObject(o);
}

// Pixels that differ by more than one level in any channel.
int Differing(const ImageContext& a, const ImageContext& b)
{
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const COLORREF p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            if (std::abs(GetRValue(p) - GetRValue(q)) > 1 || std::abs(GetGValue(p) - GetGValue(q)) > 1 ||
                std::abs(GetBValue(p) - GetBValue(q)) > 1)
                ++n;
        }
    return n;
}

TEST(PlayTest, DrawingViaAMetafileGivesTheSamePixels)
{
    for (const auto depth : {ImageContext::Depth::Colour32, ImageContext::Depth::Mono1}) {
        ImageContext direct(200, 300, 96, depth);
        DrawEveryPrimitive(direct);
        auto recorder = RecorderFor(direct);
        DrawEveryPrimitive(*recorder);
        const auto page = recorder->Close();
        ASSERT_TRUE(page);
        ImageContext played(200, 300, 96, depth);
        ASSERT_TRUE(PlayEnhMetaFile(played, *page, Whole(played)));
        EXPECT_LE(Differing(direct, played), 200 * 300 / 1000);
        LookAt(played, depth == ImageContext::Depth::Mono1 ? "every-primitive-mono" : "every-primitive");
        // Something was drawn at all.
        EXPECT_GT(DarkBox(played).right, 150);
    }
}

TEST(PlayTest, PictureNestedInARecordingIsFlattened)
{
    HandMade m;
    m.Add(emr::SETMAPMODE, {MM_ANISOTROPIC});
    m.Add(emr::SETWINDOWEXTEX, {10, 10});
    m.Add(emr::SETVIEWPORTEXTEX, {1000, 1000});
    m.Add(emr::SETWORLDTRANSFORM, {HandMade::F(0.5f), 0, 0, HandMade::F(0.5f), 0, 0});
    BlackBox(m, 0, 0, 10, 10);
    const auto inner = m.Finish();

    ImageContext reference(100, 100, 96);
    auto recorder = RecorderFor(reference);
    ASSERT_TRUE(PlayEnhMetaFile(*recorder, *inner, RECT{20, 20, 80, 80}));
    const auto outer = recorder->Close();
    ASSERT_TRUE(outer);
    // Only device-space drawing was written: no world transform, no extents.
    EmfReader reader(outer->Bits().data(), outer->Bits().size());
    EmfRecord r;
    while (reader.Next(r)) {
        EXPECT_NE(r.type, emr::SETWORLDTRANSFORM);
        EXPECT_NE(r.type, emr::SETWINDOWEXTEX);
        if (r.type == emr::SETMAPMODE) {
            EXPECT_EQ(r.At<uint32_t>(8), uint32_t(MM_TEXT));
        }
    }
    EXPECT_FALSE(reader.Failed());
    ImageContext image(100, 100, 96);
    ASSERT_TRUE(PlayEnhMetaFile(image, *outer, Whole(image)));
    EXPECT_EQ(DarkBox(image), (RECT{20, 20, 50, 50}));
    // An independent reader finds the rectangle where the flattening put it.
    if (emf2svg::Installed()) {
        ScratchFolder folder;
        ASSERT_TRUE(outer->Save(folder.Native("flat.emf")));
        const emf2svg::Result result = emf2svg::Convert(folder.Native("flat.emf"), folder.Native("flat.svg"));
        ASSERT_EQ(result.exitCode, 0);
        EXPECT_TRUE(std::regex_search(result.svg, std::regex("<rect[^>]* x=\"20[.0-9]*\"[^>]* width=\"30[.0-9]*\"")))
            << result.svg;
    }
}

std::string RunAndRead(const std::string& command, const std::string& output)
{
    if (std::system((command + " > '" + output + "' 2>&1").c_str()) != 0)
        return {};
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PlayTest, PagePlayedToPdfIsOnePageOfItsSizeWithItsText)
{
    ScratchFolder folder;
    // A4 at 300 dpi: 2480 × 3508 pixels are 595 × 842 points.
    const DeviceCaps caps = DeviceCaps::Printer(2400, 3400, 300, 300, {2480, 3508}, {40, 54});
    auto recorder = std::make_unique<EmfRecorder>(caps, nullptr, u"");
    const RECT frame{0, 0, caps.horzSize * 100, caps.vertSize * 100};
    recorder = std::make_unique<EmfRecorder>(caps, &frame, u"");
    const HFONT font = CreateFontIndirectA(Arial(-50));
    recorder->SelectObject(font);
    recorder->ExtTextOutA(100, 100, 0, nullptr, "Invoice 2026-0042", nullptr);
    recorder->MoveToEx(100, 200);
    recorder->LineTo(2000, 200);
    recorder->SelectObject(GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    const auto page = recorder->Close();
    ASSERT_TRUE(page);

    const std::string pdf = folder.Native("page.pdf");
    {
        PdfContext document(caps, pdf);
        ASSERT_TRUE(document.StartPage());
        ASSERT_TRUE(PlayEnhMetaFile(document, *page, RECT{0, 0, caps.horzRes, caps.vertRes}));
        ASSERT_TRUE(document.EndPage());
        ASSERT_TRUE(document.Close());
    }
    LookAtFile(pdf, "page.pdf");
    const std::string info = RunAndRead("pdfinfo '" + pdf + "'", folder.Native("info.txt"));
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +1\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +595.2 x 841.92 pts"))) << info;
    const std::string text = RunAndRead("pdftotext '" + pdf + "' -", folder.Native("text.txt"));
    EXPECT_NE(text.find("Invoice 2026-0042"), std::string::npos) << text;
    const std::string fonts = RunAndRead("pdffonts '" + pdf + "'", folder.Native("fonts.txt"));
    EXPECT_NE(fonts.find("Liberation"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find(" yes "), std::string::npos) << "the font is embedded: " << fonts;
}

TEST(PlayTest, PdfDocumentInMemoryHoldsOnePagePerStartPage)
{
    const DeviceCaps caps = DeviceCaps::Printer(1000, 1000, 100, 100, {1000, 1000}, {0, 0});
    PdfContext document(caps);
    EXPECT_FALSE(document.EndPage());
    EXPECT_FALSE(document.LineTo(10, 10)) << "nothing is drawn outside a page";
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(document.StartPage());
        EXPECT_FALSE(document.StartPage());
        document.Rectangle(10, 10, 500, 500);
        ASSERT_TRUE(document.EndPage());
    }
    ASSERT_TRUE(document.Close());
    EXPECT_EQ(document.PageCount(), 3);
    const std::string bytes(document.Bytes().begin(), document.Bytes().end());
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
    EXPECT_NE(bytes.find("/Count 3"), std::string::npos);
}

TEST(PlayTest, MonoImageIsWrittenAsOneBitPng)
{
    ScratchFolder folder;
    ImageContext image(64, 32, 96, ImageContext::Depth::Mono1);
    image.SelectObject(GetStockObject(BLACK_BRUSH));
    image.Rectangle(0, 0, 16, 32);
    EXPECT_EQ(image.GetPixel(8, 8), kBlack);
    EXPECT_EQ(image.GetPixel(40, 8), kWhite);
    const std::string png = folder.Native("mono.png");
    ASSERT_TRUE(image.WritePng(png));
    std::ifstream in(png, std::ios::binary);
    std::vector<uint8_t> head(26);
    in.read(reinterpret_cast<char*>(head.data()), 26);
    EXPECT_EQ(head[24], 1) << "bit depth";
    EXPECT_EQ(head[25], 0) << "greyscale";
}

} // namespace

namespace {

// How pens, brushes and stretch modes look on the image.
TEST(CairoDrawingTest, PensBrushesAndStretchModes)
{
    ImageContext image(120, 120, 96);
    const HPEN wide = CreatePen(PS_SOLID, 5, kBlack);
    const HPEN dashed = CreatePen(PS_DASH, 1, kBlack);
    const HBRUSH hatched = CreateBrushIndirect({BS_HATCHED, kBlack, HS_HORIZONTAL});
    image.SelectObject(wide);
    image.MoveToEx(10, 10);
    image.LineTo(110, 10);
    int rows = 0;
    for (int y = 0; y < 20; ++y)
        rows += image.GetPixel(50, y) == kBlack;
    EXPECT_EQ(rows, 5) << "a pen 5 wide covers 5 rows";
    EXPECT_EQ(image.GetPixel(50, 8), kBlack) << "centred on the line";
    EXPECT_EQ(image.GetPixel(50, 12), kBlack);

    image.SelectObject(dashed);
    image.MoveToEx(0, 30);
    image.LineTo(120, 30);
    int ink = 0, gaps = 0;
    for (int x = 0; x < 100; ++x)
        ++(Dark(image.GetPixel(x, 30)) ? ink : gaps);
    EXPECT_GT(ink, 50) << "dashes of 18 and gaps of 6";
    EXPECT_GT(gaps, 15);

    image.SelectObject(GetStockObject(NULL_PEN));
    image.SelectObject(hatched);
    image.SetBkMode(TRANSPARENT);
    image.Rectangle(0, 40, 40, 60);
    int hatchRows = 0;
    for (int y = 40; y < 60; ++y)
        hatchRows += image.GetPixel(20, y) == kBlack;
    EXPECT_GE(hatchRows, 2) << "a line every 8 rows";
    EXPECT_LE(hatchRows, 3);
    EXPECT_EQ(image.GetPixel(20, 44), kWhite) << "transparent between the lines";

    // A 2 × 2 DIB stretched: nearest pixels, or blended by the halftone mode.
    const auto dib = QuadDib();
    image.SetStretchBltMode(COLORONCOLOR);
    image.StretchDIBits(0, 70, 40, 40, 0, 0, 2, 2, dib.data(), dib.size(), DIB_RGB_COLORS, SRCCOPY);
    image.SetStretchBltMode(HALFTONE);
    image.StretchDIBits(60, 70, 40, 40, 0, 0, 2, 2, dib.data(), dib.size(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(image.GetPixel(19, 80), RGB(255, 0, 0));
    EXPECT_EQ(image.GetPixel(20, 80), RGB(0, 255, 0));
    const COLORREF blend = image.GetPixel(80, 80);
    EXPECT_GT(GetRValue(blend), 40);
    EXPECT_GT(GetGValue(blend), 40);

    image.SelectObject(GetStockObject(BLACK_PEN));
    image.SelectObject(GetStockObject(WHITE_BRUSH));
    for (HGDIOBJ o : {wide, dashed, hatched})
        DeleteObject(o);
}

// Pages played on several threads at once, each onto its own image, come out the same.
TEST(PlayThreads, PagesPlayedTogetherMatch)
{
    ImageContext reference(200, 300, 96);
    auto recorder = RecorderFor(reference);
    DrawEveryPrimitive(*recorder);
    const auto page = recorder->Close();
    ASSERT_TRUE(page);
    PlayEnhMetaFile(reference, *page, Whole(reference));
    std::vector<std::unique_ptr<ImageContext>> images;
    for (int i = 0; i < 4; ++i)
        images.push_back(std::make_unique<ImageContext>(200, 300, 96));
    std::vector<std::thread> threads;
    for (auto& image : images)
        threads.emplace_back([&page, &image] {
            for (int n = 0; n < 3; ++n) {
                image->Clear();
                PlayEnhMetaFile(*image, *page, Whole(*image));
            }
        });
    for (auto& t : threads)
        t.join();
    for (const auto& image : images)
        EXPECT_EQ(Differing(reference, *image), 0);
}

} // namespace
