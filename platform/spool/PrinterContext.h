#pragma once
// A printer's device context: the caps of the printer's paper, orientation and resolution,
// and the print document calls. Each page between StartPage and EndPage is recorded as an
// enhanced metafile that starts with the context's selected objects and settings; EndDoc
// hands the pages to the spooler, which writes the document out.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/EmfRecorder.h"
#include "platform/spool/Spooler.h"

namespace spool {

// What a context knows of its printer beyond its caps.
struct ContextPrinter {
    std::string name;
    int32_t charsPerInch = 10;
    int32_t linesPerInch = 6;
    bool rotatedExtents = false;
};

class PrinterContext final : public gdi::DeviceContext {
public:
    PrinterContext(const gdi::DeviceCaps& caps, ContextPrinter printer, std::shared_ptr<Spooler> spooler);
    ~PrinterContext() override;

    // Win32 results: a job id or a value above 0 when it worked, SP_ERROR (or 0) with the
    // last error set otherwise.
    int32_t StartDoc(const DOCINFOA& info);
    int32_t StartPage();
    int32_t EndPage();
    int32_t EndDoc();
    int32_t AbortDoc();

    bool InDocument() const { return m_job > 0; }
    // The text extent of the selected font as the driver measures it: a driver with rotated
    // extents swaps the two sides for a font turned by 90 or 270 degrees.
    bool GetTextExtentPoint32A(std::string_view text, SIZE* size) const;

protected:
    void OnSelect(gdi::HGDIOBJ object, const gdi::GdiObject& data) override;
    void OnSaveDC() override;
    void OnRestoreDC(int relative) override;
    void OnSetting(Setting setting, uint32_t value) override;
    void OnMapping(Mapping mapping, int32_t x, int32_t y) override;
    void OnIntersectClip(const RECT& rect) override;
    void OnMoveTo(POINT point) override;
    void OnLineTo(POINT point, const RECT& bounds) override;
    void OnShape(Shape shape, const RECT& box, SIZE corner, const RECT& bounds) override;
    void OnPoly(bool closed, const POINT* points, int count, const RECT& bounds) override;
    void OnText(const TextRun& run) override;
    void OnDib(const DibBlit& blit) override;

private:
    void SeedPage();

    ContextPrinter m_printer;
    std::shared_ptr<Spooler> m_spooler;
    int32_t m_job = 0;
    std::string m_docName;
    std::unique_ptr<gdi::EmfRecorder> m_page;
    std::vector<std::unique_ptr<gdi::EnhMetaFile>> m_pages;
};

// The print document calls on any context: a context that is not a printer's refuses them
// (SP_ERROR, ERROR_INVALID_HANDLE).
int32_t StartDocA(gdi::HDC dc, const DOCINFOA* info);
int32_t StartPage(gdi::HDC dc);
int32_t EndPage(gdi::HDC dc);
int32_t EndDoc(gdi::HDC dc);
int32_t AbortDoc(gdi::HDC dc);
// GetTextExtentPoint32A: the printer's measure on a printer context, the nominal one elsewhere.
bool GetTextExtentPoint32A(gdi::HDC dc, std::string_view text, SIZE* size);

} // namespace spool
