#include "output/services/EOutputServices.h"

#include "output/printers/EAmyuniCDIPrinter.h"
#include "output/printers/EPrinter.h"
#include "output/settings/PrintSettings.h"

void EOutputServices::InitEPrinter() { EPrinter::iInitEPrinter(); }

bool EOutputServices::GetDefaultNoCrypt() { return NUVPrn::GetDefaultNoCrypt(); }

void EOutputServices::DetachDefaultPdfPrinter() { EAmyuniCDIPrinter::DefaultPDFPrinter()->Detach(); }
