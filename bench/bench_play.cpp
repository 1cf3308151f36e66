// Playing a recorded report page onto the devices the engine prints and previews on.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "platform/gdi/EmfRecorder.h"
#include "platform/gdi/play/CairoContext.h"
#include "platform/gdi/play/EmfPlayer.h"

namespace {

using namespace gdi;

// A4 at 300 dpi.
DeviceCaps Printer() { return DeviceCaps::Printer(2400, 3400, 300, 300, {2480, 3508}, {40, 54}); }

// An invoice-like page: 60 text lines, 60 rules and 4 frames.
std::unique_ptr<EnhMetaFile> InvoicePage()
{
    const DeviceCaps caps = Printer();
    const RECT frame{0, 0, caps.horzSize * 100, caps.vertSize * 100};
    EmfRecorder recorder(caps, &frame, u"invoice");
    LOGFONTA f{};
    f.lfHeight = -38;
    f.lfWeight = FW_NORMAL;
    std::strcpy(f.lfFaceName, "Arial");
    const HFONT font = CreateFontIndirectA(f);
    const HPEN rule = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    recorder.SetBkMode(TRANSPARENT);
    recorder.SelectObject(font);
    recorder.SelectObject(rule);
    recorder.SelectObject(GetStockObject(NULL_BRUSH));
    for (int i = 0; i < 60; ++i) {
        const int32_t y = 200 + i * 52;
        const std::string line = "Item " + std::to_string(1000 + i) + "  Widget, blue, boxed of twelve   " +
                                 std::to_string(12 + i) + " x 4.50 EUR";
        recorder.ExtTextOutA(120, y, 0, nullptr, line, nullptr);
        recorder.MoveToEx(100, y + 48);
        recorder.LineTo(2300, y + 48);
    }
    recorder.Rectangle(80, 80, 2320, 3300);
    recorder.Rectangle(100, 180, 1200, 3280);
    recorder.Rectangle(1200, 180, 2300, 3280);
    recorder.Rectangle(100, 100, 2300, 170);
    recorder.SelectObject(GetStockObject(SYSTEM_FONT));
    recorder.SelectObject(GetStockObject(BLACK_PEN));
    DeleteObject(font);
    DeleteObject(rule);
    return recorder.Close();
}

constexpr int kPagesPerDocument = 50;

void BM_PlayPageToPdf(benchmark::State& state)
{
    const auto page = InvoicePage();
    const DeviceCaps caps = Printer();
    for (auto _ : state) {
        // A document of many pages, closed: the fonts are embedded once per document.
        PdfContext document(caps);
        for (int i = 0; i < kPagesPerDocument; ++i) {
            document.StartPage();
            PlayEnhMetaFile(document, *page, RECT{0, 0, caps.horzRes, caps.vertRes});
            document.EndPage();
        }
        document.Close();
        benchmark::DoNotOptimize(document.Bytes().size());
    }
    state.SetItemsProcessed(state.iterations() * kPagesPerDocument);
}
BENCHMARK(BM_PlayPageToPdf)->Unit(benchmark::kMillisecond);

void BM_PlayPageToImage96(benchmark::State& state)
{
    const auto page = InvoicePage();
    ImageContext image(794, 1123, 96);
    for (auto _ : state) {
        image.Clear();
        PlayEnhMetaFile(image, *page, RECT{0, 0, image.Width(), image.Height()});
        benchmark::DoNotOptimize(image.GetPixel(100, 100));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayPageToImage96)->Unit(benchmark::kMillisecond);

void BM_PlayPageIntoRecording(benchmark::State& state)
{
    const auto page = InvoicePage();
    const DeviceCaps caps = Printer();
    for (auto _ : state) {
        EmfRecorder recorder(caps, nullptr, u"");
        PlayEnhMetaFile(recorder, *page, RECT{0, 0, caps.horzRes / 2, caps.vertRes / 2});
        benchmark::DoNotOptimize(recorder.Close());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayPageIntoRecording)->Unit(benchmark::kMillisecond);

} // namespace
