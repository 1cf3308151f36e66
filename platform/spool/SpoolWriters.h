#pragma once
// The writers of spooled documents: raster printers give a PDF of their paper's size, each
// page played onto it; character printers a text file of their character grid, one form
// feed per page.
#include "platform/spool/Spooler.h"

namespace spool {

class PdfDocumentWriter final : public DocumentWriter {
public:
    std::string Extension() const override { return "pdf"; }
    bool Write(const SpooledDocument& document, const std::string& path, std::string& error) override;
};

class TextDocumentWriter final : public DocumentWriter {
public:
    std::string Extension() const override { return "txt"; }
    bool Write(const SpooledDocument& document, const std::string& path, std::string& error) override;
};

} // namespace spool
