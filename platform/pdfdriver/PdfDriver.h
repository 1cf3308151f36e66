#pragma once
// Stand-in for the PDF printer driver and its control library. Install() registers the
// control library in the in-process module table under the file names given, with the
// version it declares; the library serves one driver printer, "PDF pour <application>",
// whose declaration the print system can carry. A device context from "CDICreateDC"
// records pages; at EndDoc they are written in the conversion's format to the file named
// by "SetDefaultFileName": "<path>.cat" exists while the file is written to "<path>.part",
// which is renamed when done. Every call goes into a call log, passwords redacted.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/spool/PrinterDecl.h"

namespace pdfdriver {

struct InstallOptions {
    // The control library's file names, each registered to the same functions.
    std::vector<std::string> libraryNames{"CDIntf.dll"};
    uint16_t major = 5;
    uint16_t minor = 0;
    uint16_t release = 0;
    // Functions the library leaves out, for tests.
    std::set<std::string> missing;
    // The driver printer's name.
    std::string printerName = "PDF pour nuvprn";
};

// Output formats, by the conversion protocol numbers.
enum class Format { Pdf = 1, Html = 2, Rtf = 3, Jpeg = 4, Excel = 5, Tiff = 6 };

// Registers the library; false when one of the names is taken already. Uninstall removes
// the names and resets the driver's state (printers, locks, log).
bool Install(const InstallOptions& options);
void Uninstall();

// The driver printer as the print system declares it (its driver name is the maker's PDF
// converter, which the engine recognises).
spool::PrinterDecl PrinterDeclaration(const std::string& printerName);

// The calls made so far, one line each, oldest first.
std::vector<std::string> CallLog();
// The format the next document of that printer is written in, from its parameters.
Format FormatOf(int32_t fileNameOptions, int32_t excelSheets, int32_t tiffOptions);
// Called with the final path while a document is being written (the marker exists), for tests.
void SetWriteObserver(std::function<void(const std::string& path)> observer);
// How long "Lock" waits for a title another caller holds, in ms (default 30000).
void SetLockTimeout(uint32_t milliseconds);

} // namespace pdfdriver
