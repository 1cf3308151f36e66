#include "output/printers/PrinterProtocols.h"

Chaine DefaultExtension(ConvertProtocol protocol)
{
    switch (protocol) {
    case ConvPDF: return "pdf";
    case ConvHTML: return "htm";
    case ConvRTF: return "rtf";
    case ConvJPEG: return "jpg";
    case ConvExcel: return "xls";
    case ConvTIFF: return "tif";
    case ConvNone: break;
    }
    return Chaine();
}

ConvertProtocol ConvertProtocolFromExtension(const Chaine& extension)
{
    for (uint32_t p = ConvPDF; p <= ConvTIFF; ++p)
        if (extension.EqualsNoCase(DefaultExtension(static_cast<ConvertProtocol>(p))))
            return static_cast<ConvertProtocol>(p);
    if (extension.EqualsNoCase("html"))
        return ConvHTML;
    if (extension.EqualsNoCase("tiff"))
        return ConvTIFF;
    if (extension.EqualsNoCase("jpeg"))
        return ConvJPEG;
    return ConvNone;
}

bool NeedAmyuniDriver(ConvertProtocol protocol) { return protocol != ConvNone; }
