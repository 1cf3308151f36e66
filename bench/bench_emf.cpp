// Recording a report page as an enhanced metafile and writing it as a page file: 60 text
// lines with advance arrays, 60 lines and 4 frames.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "engine/pages/EMetaFile.h"
#include "platform/gdi/EmfRecorder.h"

namespace {

void RecordAndWritePage(benchmark::State& state)
{
    const gdi::DeviceCaps caps = gdi::DeviceCaps::Printer(4800, 6800, 600, 600, {4960, 7016}, {80, 108});
    gdi::InformationContext printer(caps);
    const RECT frame{0, 0, 20320, 28787};
    LOGFONTA lf{};
    lf.lfHeight = -83;
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "Arial");
    const std::string text = "Invoice 2026-000123  Customer name and address line  1234.56";
    std::vector<int32_t> advances(text.size(), 46);
    const std::string path = "/tmp/nuv_bench_emf_" + std::to_string(::getpid()) + ".emf";
    const Chaine file(path.c_str()), description("Moteur d'impression");
    for (auto _ : state) {
        EMetaFile page;
        gdi::HDC dc = page.CreateDCA(&printer, &frame, Chaine(), description);
        dc->SaveDC();
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextAlign(0);
        dc->SetMapperFlags(1);
        const gdi::HFONT font = gdi::CreateFontIndirectA(lf);
        const gdi::HPEN pen = gdi::CreatePen(PS_SOLID, 4, RGB(0, 0, 0));
        const gdi::HGDIOBJ oldFont = dc->SelectObject(font);
        const gdi::HGDIOBJ oldPen = dc->SelectObject(pen);
        const gdi::HGDIOBJ oldBrush = dc->SelectObject(gdi::GetStockObject(HOLLOW_BRUSH));
        dc->SetTextColor(RGB(0, 0, 0));
        for (int i = 0; i < 4; ++i)
            dc->Rectangle(100 + i * 50, 100 + i * 50, 4700 - i * 50, 6700 - i * 50);
        for (int i = 0; i < 60; ++i) {
            const int32_t y = 300 + i * 100;
            dc->MoveToEx(200, y + 90);
            dc->LineTo(4600, y + 90);
            dc->ExtTextOutA(250, y, ETO_CLIPPED, nullptr, text, advances.data());
        }
        dc->SelectObject(oldFont);
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
        gdi::DeleteObject(font);
        gdi::DeleteObject(pen);
        dc->RestoreDC(-1);
        page.CloseDC(dc);
        if (!page.ToFile(file, EMetaFile::eNone))
            state.SkipWithError("cannot write the page file");
        // Every page goes to a new file, as a run's pages do (rewriting one file in place
        // would measure the file system's flush on truncation instead).
        std::remove(path.c_str());
    }
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RecordAndWritePage);

} // namespace
