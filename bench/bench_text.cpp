// Measuring and wrapping report texts: DrawTextEx with DT_CALCRECT | DT_WORDBREAK into a
// 600-unit box with a Liberation face.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/fonts/FontService.h"
#include "platform/gdi/text/ContextText.h"
#include "platform/gdi/text/TextLayout.h"

namespace {

// Paragraphs of words of varied length with the odd line break, the size of a long field.
std::string Paragraphs(std::size_t size)
{
    static const char* const words[] = {"le",      "rapport", "mensuel", "des",     "ventes",  "par",
                                        "r\xE9gion", "et",     "produit", "montant", "total",   "factur\xE9",
                                        "au",      "client",  "d\xE9partement", "exercice", "cl\xF4tur\xE9", "n\xB0"};
    std::string text;
    unsigned seed = 12345;
    while (text.size() < size) {
        seed = seed * 1103515245 + 12345;
        text += words[(seed >> 16) % (sizeof(words) / sizeof(words[0]))];
        text += ((seed >> 8) % 41 == 0) ? "\r\n" : " ";
    }
    return text;
}

LOGFONTA Arial16()
{
    LOGFONTA lf{};
    lf.lfHeight = -16;
    lf.lfWeight = 400;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "Arial");
    return lf;
}

// Through DrawTextEx on a context, the font looked up for each call as a page does.
void BM_DrawTextExCalcRect(benchmark::State& state)
{
    gdi::InformationContext dc(gdi::DisplayCaps());
    const gdi::HFONT font = gdi::CreateFontIndirectA(Arial16());
    const gdi::HGDIOBJ old = dc.SelectObject(font);
    const std::string text = Paragraphs(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        RECT r{0, 0, 600, 0};
        benchmark::DoNotOptimize(
            gdi::DrawTextExA(dc, text.data(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_WORDBREAK));
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    dc.SelectObject(old);
    gdi::DeleteObject(font);
}
BENCHMARK(BM_DrawTextExCalcRect)->Arg(200)->Arg(4000)->Arg(64000);

// The layout alone, over a font's advances.
void BM_WrapText(benchmark::State& state)
{
    const auto font = gdi::FontService::Instance().Realize(Arial16());
    const gdi::TextMeasure measure = gdi::TextMeasure::Of(*font);
    const std::string text = Paragraphs(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        RECT r{0, 0, 600, 0};
        benchmark::DoNotOptimize(gdi::LayOutText(measure, text.data(), static_cast<int>(text.size()), r,
                                                 DT_CALCRECT | DT_WORDBREAK, nullptr));
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_WrapText)->Arg(200)->Arg(4000)->Arg(64000);

} // namespace
