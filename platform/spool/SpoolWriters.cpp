#include "platform/spool/SpoolWriters.h"

#include <algorithm>
#include <fstream>

#include "platform/gdi/play/CharStreamContext.h"
#include "platform/gdi/play/CairoContext.h"
#include "platform/gdi/play/EmfPlayer.h"

namespace spool {

namespace {

// Pages are recorded in the printer's device units over its printable area.
RECT PrintableArea(const gdi::DeviceCaps& caps) { return {0, 0, caps.horzRes, caps.vertRes}; }

} // namespace

bool PdfDocumentWriter::Write(const SpooledDocument& document, const std::string& path, std::string& error)
{
    gdi::PdfContext pdf(document.caps, path);
    for (const std::unique_ptr<gdi::EnhMetaFile>& page : document.pages) {
        if (!pdf.StartPage()) {
            error = "the PDF page cannot be started";
            return false;
        }
        gdi::PlayEnhMetaFile(pdf, *page, PrintableArea(document.caps));
        if (!pdf.EndPage()) {
            error = "the PDF page cannot be written";
            return false;
        }
    }
    if (!pdf.Close()) {
        error = "the PDF file " + path + " cannot be written";
        return false;
    }
    return true;
}

bool TextDocumentWriter::Write(const SpooledDocument& document, const std::string& path, std::string& error)
{
    const gdi::DeviceCaps& caps = document.caps;
    const int32_t cellWidth = std::max(1, caps.logPixelsX / std::max(1, document.charsPerInch));
    const int32_t cellHeight = std::max(1, caps.logPixelsY / std::max(1, document.linesPerInch));
    const int32_t columns = std::max(1, caps.horzRes / cellWidth);
    const int32_t rows = std::max(1, caps.vertRes / cellHeight);
    gdi::CharStreamContext text(columns, rows, cellWidth, cellHeight, caps.logPixelsX);
    for (const std::unique_ptr<gdi::EnhMetaFile>& page : document.pages) {
        text.StartPage();
        gdi::PlayEnhMetaFile(text, *page, PrintableArea(caps));
        text.EndPage();
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text.Stream();
    out.close();
    if (!out) {
        error = "the text file " + path + " cannot be written";
        return false;
    }
    return true;
}

} // namespace spool
