#pragma once
// The printers file: the printers a machine declares, read with the XML library. Every value
// is checked before anything is used, so a damaged file gives an error and no printers.
//
//   <printers default="name">
//     <printer name="" port="" driver="" driverVersion="0x0100" technology="raster|charstream"
//              dpi="600" dpiY="600" cpi="10" lpi="6" maxCopies="99" duplex="true"
//              collate="true" emf="true" color="false" nup="1 2 4" rotatedExtents="false">
//       <paper id="9" name="A4" width="2100" height="2970" margins="50 50 50 50"/>
//       <form name="A4" width="2100" height="2970" builtin="true"/>
//       <devmode orientation="1" paper="9" copies="1" duplex="1" collate="0" color="1"
//                source="7" scale="100"><private bytes="hex"/></devmode>
//     </printer>
//   </printers>
//
// Sizes and margins are in tenths of a millimetre.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spool/PrinterDecl.h"

namespace spool {

struct PrinterSet {
    std::vector<PrinterDecl> printers;
    std::string defaultPrinter; // empty: no default printer
};

// The printers of a file's text; none, with `error` saying what is wrong and where, when the
// text is not a sound printers file.
std::optional<PrinterSet> ParsePrinterFile(std::string_view text, std::string& error);
// The same for a file (a native path).
std::optional<PrinterSet> ReadPrinterFile(const std::string& path, std::string& error);

} // namespace spool
