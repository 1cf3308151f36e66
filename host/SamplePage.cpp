#include "host/SamplePage.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/pages/EMetaFile.h"
#include "engine/pages/PageOverlay.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/play/CairoContext.h"
#include "platform/gdi/play/EmfPlayer.h"
#include "platform/gdi/text/ContextText.h"
#include "platform/gdi/text/TextLayout.h"
#include "platform/spool/DeclaredPrintSystem.h"
#include "platform/spool/PrinterContext.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrinter = "Laser 4200";
constexpr int kDraftState = 9;

bool Fail(const char* what, const std::string& detail = {})
{
    std::fprintf(stderr, "nuvprn-host: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
    return false;
}

gdi::HFONT Face(const char* name, int32_t height, int32_t weight)
{
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    std::strncpy(font.lfFaceName, name, sizeof font.lfFaceName - 1);
    return gdi::CreateFontIndirectA(font);
}

// Draws the invoice in device units of a printer page `width` × `height` at `dpi`.
void DrawInvoice(gdi::DeviceContext& dc, int32_t width, int32_t height, int32_t dpi, const Chaine& text)
{
    const int32_t margin = dpi / 2;
    const gdi::HGDIOBJ oldBrush = dc.SelectObject(gdi::GetStockObject(NULL_BRUSH));
    const gdi::HPEN frame = gdi::CreatePen(PS_SOLID, dpi / 100, RGB(0, 0, 0));
    const gdi::HGDIOBJ oldPen = dc.SelectObject(frame);
    dc.Rectangle(margin, margin, width - margin, height - margin);
    dc.MoveToEx(margin, margin + dpi, nullptr);
    dc.LineTo(width - margin, margin + dpi);

    const gdi::HFONT title = Face("Arial", -dpi / 3, 700);
    const gdi::HGDIOBJ oldFont = dc.SelectObject(title);
    RECT head{margin + dpi / 4, margin + dpi / 4, width - margin - dpi / 4, margin + dpi};
    gdi::DrawTextExA(dc, "Facture", -1, &head, DT_LEFT | DT_SINGLELINE);

    const gdi::HFONT body = Face("Times New Roman", -dpi / 6, 400);
    dc.SelectObject(body);
    RECT lines{margin + dpi / 4, margin + dpi + dpi / 4, width - margin - dpi / 4, height - margin - dpi / 4};
    gdi::DrawTextExA(dc, text.GetString(), text.GetLength(), &lines, DT_LEFT | DT_WORDBREAK);

    dc.SelectObject(oldFont);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    gdi::DeleteObject(body);
    gdi::DeleteObject(title);
    gdi::DeleteObject(frame);
}

} // namespace

bool PrintSamplePage(const fs::path& samples, const fs::path& out, const Chaine& text)
{
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec)
        return Fail("output folder not made", out.string());

    spool::DeclaredPrintSystem printers(std::make_shared<spool::Spooler>(out.string()));
    std::string error;
    if (!printers.Load((samples / "printers.xml").string(), error))
        return Fail("sample printers not read", error);
    std::unique_ptr<gdi::DeviceContext> printer = printers.CreateDCA("", kPrinter, nullptr, nullptr);
    if (!printer)
        return Fail("no context for the sample printer", kPrinter);
    const int32_t width = printer->GetDeviceCaps(HORZRES);
    const int32_t height = printer->GetDeviceCaps(VERTRES);
    const int32_t dpi = printer->GetDeviceCaps(LOGPIXELSX);

    // The page is recorded against the printer, as a report run records its pages.
    const std::string pageFile = (out / "page0001.emf").string();
    EMetaFile page;
    gdi::HDC recording = page.CreateDCA(printer.get(), nullptr, Chaine(), Chaine("Facture"));
    if (!recording)
        return Fail("page not recorded");
    DrawInvoice(*recording, width, height, dpi, text);
    if (!PlayPageOverlay(recording, RECT{0, 0, width, height}, kDraftState, false))
        return Fail("draft overlay not drawn");
    if (!page.CloseDC(recording) || !page.ToFile(Chaine(pageFile.c_str()), EMetaFile::eNone))
        return Fail("page file not written", pageFile);

    EMetaFile saved;
    if (!saved.FromFile(Chaine(pageFile.c_str())) || !saved.Handle())
        return Fail("page file not read back", pageFile);
    const RECT sheet{0, 0, width, height};

    DOCINFOA info{sizeof(DOCINFOA), "Facture", nullptr, nullptr, 0};
    if (spool::StartDocA(printer.get(), &info) <= 0 || spool::StartPage(printer.get()) <= 0 ||
        !gdi::PlayEnhMetaFile(*printer, *saved.Handle(), sheet) || spool::EndPage(printer.get()) <= 0 ||
        spool::EndDoc(printer.get()) <= 0)
        return Fail("page not printed", kPrinter);
    const spool::JobRecord job = printers.GetSpooler().Jobs().back();
    if (job.state != spool::JobState::Printed)
        return Fail("print job failed", job.error);

    // A preview image at 60 dpi of the printable area.
    const int32_t previewDpi = 60;
    gdi::ImageContext preview(width * previewDpi / dpi, height * previewDpi / dpi, previewDpi);
    const std::string png = (out / "page0001.png").string();
    if (!gdi::PlayEnhMetaFile(preview, *saved.Handle(), RECT{0, 0, preview.Width(), preview.Height()}) ||
        !preview.WritePng(png))
        return Fail("preview not rendered", png);

    std::printf("sample page: %s\n  printed on %s: %s\n  preview: %s\n", pageFile.c_str(), kPrinter,
                job.output.c_str(), png.c_str());
    return true;
}
