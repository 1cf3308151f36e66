#include "platform/spool/PrinterContext.h"

#include <cstring>

#include "platform/gdi/text/ContextText.h"
#include "platform/spool/SpoolTypes.h"
#include "platform/win/LastError.h"

namespace spool {

PrinterContext::PrinterContext(const gdi::DeviceCaps& caps, ContextPrinter printer, std::shared_ptr<Spooler> spooler)
    : DeviceContext(caps), m_printer(std::move(printer)), m_spooler(std::move(spooler))
{
}

PrinterContext::~PrinterContext()
{
    // A context deleted with its document open loses the document, as the spooler does.
    if (m_job > 0)
        AbortDoc();
}

int32_t PrinterContext::StartDoc(const DOCINFOA& info)
{
    if (m_job > 0) {
        win::SetLastError(ERROR_INVALID_PRINTER_STATE);
        return SP_ERROR;
    }
    m_docName = info.lpszDocName ? info.lpszDocName : "";
    m_pages.clear();
    m_job = m_spooler->Begin(m_printer.name, m_docName, info.lpszOutput ? info.lpszOutput : "");
    win::SetLastError(ERROR_SUCCESS);
    return m_job;
}

int32_t PrinterContext::StartPage()
{
    if (m_job <= 0 || m_page) {
        win::SetLastError(ERROR_INVALID_PRINTER_STATE);
        return SP_ERROR;
    }
    const gdi::DeviceCaps& c = Caps();
    // The frame is the printable area as the header measures it (its millimetre size), so
    // that a page played back onto the printer's size lands on the same device units.
    const RECT frame{0, 0, c.horzSize * 100, c.vertSize * 100};
    m_page = std::make_unique<gdi::EmfRecorder>(c, &frame, std::u16string_view{});
    SeedPage();
    return 1;
}

void PrinterContext::SeedPage()
{
    // The page starts with what the context has selected and set, as drawing on it goes on
    // from there; the mapping, the clip and the save stack start afresh.
    m_page->SelectObject(GetCurrentObject(OBJ_PEN));
    m_page->SelectObject(GetCurrentObject(OBJ_BRUSH));
    m_page->SelectObject(GetCurrentObject(OBJ_FONT));
    m_page->SetTextAlign(GetTextAlign());
    m_page->SetBkMode(GetBkMode());
    m_page->SetBkColor(GetBkColor());
    m_page->SetTextColor(GetTextColor());
    m_page->SetMapperFlags(GetMapperFlags());
    m_page->SetStretchBltMode(GetStretchBltMode());
    m_page->SetMapMode(GetMapMode());
    m_page->MoveToEx(GetCurrentPosition().x, GetCurrentPosition().y);
}

int32_t PrinterContext::EndPage()
{
    if (!m_page) {
        win::SetLastError(ERROR_INVALID_PRINTER_STATE);
        return SP_ERROR;
    }
    std::unique_ptr<gdi::EnhMetaFile> page = m_page->Close();
    m_page.reset();
    if (!page) {
        win::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return SP_ERROR;
    }
    m_pages.push_back(std::move(page));
    return 1;
}

int32_t PrinterContext::EndDoc()
{
    if (m_job <= 0) {
        win::SetLastError(ERROR_INVALID_PRINTER_STATE);
        return SP_ERROR;
    }
    if (m_page)
        EndPage();
    SpooledDocument doc;
    doc.printer = m_printer.name;
    doc.name = m_docName;
    doc.caps = Caps();
    doc.charsPerInch = m_printer.charsPerInch;
    doc.linesPerInch = m_printer.linesPerInch;
    doc.pages = std::move(m_pages);
    m_pages.clear();
    const int32_t job = m_job;
    m_job = 0;
    std::string error;
    if (!m_spooler->End(job, doc, Caps().technology == DT_CHARSTREAM, error)) {
        win::SetLastError(ERROR_WRITE_FAULT);
        return SP_ERROR;
    }
    return 1;
}

int32_t PrinterContext::AbortDoc()
{
    if (m_job <= 0) {
        win::SetLastError(ERROR_INVALID_PRINTER_STATE);
        return SP_ERROR;
    }
    m_page.reset();
    m_pages.clear();
    m_spooler->Abort(m_job);
    m_job = 0;
    return 1;
}

bool PrinterContext::GetTextExtentPoint32A(std::string_view text, SIZE* size) const
{
    if (!size || !gdi::GetTextExtentPoint32A(*this, text.data(), static_cast<int>(text.size()), size))
        return false;
    const LOGFONTA& f = CurrentFont().font;
    const int32_t turn = ((f.lfEscapement % 3600) + 3600) % 3600;
    if (m_printer.rotatedExtents && (turn == 900 || turn == 2700))
        *size = {size->cy, size->cx};
    return true;
}

// Drawing goes on into the open page; between pages it only changes the context's state.
void PrinterContext::OnSelect(gdi::HGDIOBJ object, const gdi::GdiObject&)
{
    if (m_page)
        m_page->SelectObject(object);
}

void PrinterContext::OnSaveDC()
{
    if (m_page)
        m_page->SaveDC();
}

void PrinterContext::OnRestoreDC(int relative)
{
    if (m_page)
        m_page->RestoreDC(relative);
}

void PrinterContext::OnSetting(Setting setting, uint32_t value)
{
    if (!m_page)
        return;
    switch (setting) {
    case Setting::TextAlign: m_page->SetTextAlign(value); break;
    case Setting::BkMode: m_page->SetBkMode(static_cast<int>(value)); break;
    case Setting::BkColor: m_page->SetBkColor(value); break;
    case Setting::TextColor: m_page->SetTextColor(value); break;
    case Setting::MapperFlags: m_page->SetMapperFlags(value); break;
    case Setting::StretchMode: m_page->SetStretchBltMode(static_cast<int>(value)); break;
    case Setting::MapMode: m_page->SetMapMode(static_cast<int>(value)); break;
    }
}

void PrinterContext::OnMapping(Mapping mapping, int32_t x, int32_t y)
{
    if (!m_page)
        return;
    switch (mapping) {
    case Mapping::WindowOrg: m_page->SetWindowOrgEx(x, y); break;
    case Mapping::WindowExt: m_page->SetWindowExtEx(x, y); break;
    case Mapping::ViewportOrg: m_page->SetViewportOrgEx(x, y); break;
    case Mapping::ViewportExt: m_page->SetViewportExtEx(x, y); break;
    }
}

void PrinterContext::OnIntersectClip(const RECT& r)
{
    if (m_page)
        m_page->IntersectClipRect(r.left, r.top, r.right, r.bottom);
}

void PrinterContext::OnMoveTo(POINT p)
{
    if (m_page)
        m_page->MoveToEx(p.x, p.y);
}

void PrinterContext::OnLineTo(POINT p, const RECT&)
{
    if (m_page)
        m_page->LineTo(p.x, p.y);
}

void PrinterContext::OnShape(Shape shape, const RECT& b, SIZE corner, const RECT&)
{
    if (!m_page)
        return;
    switch (shape) {
    case Shape::Rectangle: m_page->Rectangle(b.left, b.top, b.right, b.bottom); break;
    case Shape::RoundRect: m_page->RoundRect(b.left, b.top, b.right, b.bottom, corner.cx, corner.cy); break;
    case Shape::Ellipse: m_page->Ellipse(b.left, b.top, b.right, b.bottom); break;
    }
}

void PrinterContext::OnPoly(bool closed, const POINT* points, int count, const RECT&)
{
    if (!m_page)
        return;
    if (closed)
        m_page->Polygon(points, count);
    else
        m_page->Polyline(points, count);
}

void PrinterContext::OnText(const TextRun& run)
{
    if (!m_page)
        return;
    if (!run.wide.empty())
        m_page->ExtTextOutW(run.reference.x, run.reference.y, run.options, run.rect, run.wide, run.advances);
    else
        m_page->ExtTextOutA(run.reference.x, run.reference.y, run.options, run.rect, run.ansi, run.advances);
}

void PrinterContext::OnDib(const DibBlit& b)
{
    if (!m_page)
        return;
    std::vector<uint8_t> dib(b.header, b.header + b.headerSize);
    dib.insert(dib.end(), b.bits, b.bits + b.bitsSize);
    if (b.stretch)
        m_page->StretchDIBits(b.xDest, b.yDest, b.wDest, b.hDest, b.xSrc, b.ySrc, b.wSrc, b.hSrc, dib.data(),
                              dib.size(), b.usage, b.rop);
    else
        m_page->SetDIBitsToDevice(b.xDest, b.yDest, b.wDest, b.hDest, b.xSrc, b.ySrc, b.startScan, b.lines,
                                  dib.data(), dib.size(), b.usage);
}

namespace {

PrinterContext* AsPrinter(gdi::HDC dc)
{
    auto* p = dynamic_cast<PrinterContext*>(dc);
    if (!p)
        win::SetLastError(ERROR_INVALID_HANDLE);
    return p;
}

} // namespace

int32_t StartDocA(gdi::HDC dc, const DOCINFOA* info)
{
    PrinterContext* p = AsPrinter(dc);
    if (p && !info) {
        win::SetLastError(ERROR_INVALID_PARAMETER);
        return SP_ERROR;
    }
    return p ? p->StartDoc(*info) : SP_ERROR;
}

int32_t StartPage(gdi::HDC dc)
{
    PrinterContext* p = AsPrinter(dc);
    return p ? p->StartPage() : SP_ERROR;
}

int32_t EndPage(gdi::HDC dc)
{
    PrinterContext* p = AsPrinter(dc);
    return p ? p->EndPage() : SP_ERROR;
}

int32_t EndDoc(gdi::HDC dc)
{
    PrinterContext* p = AsPrinter(dc);
    return p ? p->EndDoc() : SP_ERROR;
}

int32_t AbortDoc(gdi::HDC dc)
{
    PrinterContext* p = AsPrinter(dc);
    return p ? p->AbortDoc() : SP_ERROR;
}

bool GetTextExtentPoint32A(gdi::HDC dc, std::string_view text, SIZE* size)
{
    if (!dc || !size)
        return false;
    if (auto* p = dynamic_cast<const PrinterContext*>(dc))
        return p->GetTextExtentPoint32A(text, size);
    return gdi::GetTextExtentPoint32A(*dc, text.data(), static_cast<int>(text.size()), size);
}

} // namespace spool
