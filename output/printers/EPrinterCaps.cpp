// Extended capabilities: the stored bits, their detection from the driver's name and
// answers, and the fax and conversion protocols.
#include <climits>

#include "engine/pages/EMetaFile.h"
#include "output/printers/EPrinter.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/MulDiv.h"
#include "platform/spool/PrintSystem.h"
#include "platform/spool/PrinterContext.h"

namespace {

bool Contains(const Chaine& text, const char* part) { return text.Find(part, true) >= 0; }

} // namespace

// Detection answers the question only: the fax protocol and the protocol set that it finds
// are applied by ApplyDetectedProtocols, where the capabilities are loaded or reset, so that
// asking whether a printer is a fax does not change what it converts.
bool EPrinter::HasExtCap(DriverCapsFlags capability, bool detect)
{
    ELockAccess lock(m_lock);
    if (!detect)
        return m_extCaps.Has(capability);
    DriverGuard guard;
    switch (capability) {
    case DontUseDriverForEMF: return false; // Windows NT
    case DontPrintEMF: return false;
    case RotateExtent: return iDetectRotatedExtent();
    case NoDuplex: return Capabilities(spool::DC_DUPLEX, nullptr) != 1;
    case NoCollate: return Capabilities(spool::DC_COLLATE, nullptr) != 1;
    case NoNup: return true;
    case UseFaxProtocol: {
        FaxProtocol protocol;
        return iDetectFax(protocol);
    }
    case UseConvProtocol:
    case IsAmyuni: return iIsPdfDriver();
    case IsCharPrinter: return iDetectCharPrinter();
    case DontHandlePaper: return false;
    }
    return true;
}

bool EPrinter::SetExtCap(DriverCapsFlags capability, bool value)
{
    ELockAccess lock(m_lock);
    return m_extCaps.Set(capability, value);
}

bool EPrinter::iDetectFax(FaxProtocol& protocol) const
{
    const Chaine& driver = m_internalDriverName;
    if (Contains(driver, "DelFax") || Contains(driver, "DelrinaFax")) {
        protocol = FaxDelrina;
        return true;
    }
    if (driver.EqualsNoCase("Windows NT Fax Driver") || m_portName.EqualsNoCase("MSFAX:") ||
        driver.EqualsNoCase("Windows Shared Fax Driver") || m_portName.EqualsNoCase("SHRFAX:")) {
        protocol = FaxMS;
        return true;
    }
    if (driver.EqualsNoCase("Olitec Fax") || driver.EqualsNoCase("Oliprint")) {
        protocol = FaxOlitec;
        return false;
    }
    protocol = FaxNone;
    return false;
}

bool EPrinter::iIsPdfDriver() const
{
    const Chaine& driver = m_internalDriverName;
    return Contains(driver, "Amyuni") && (Contains(driver, "PDF") || Contains(driver, "Document"));
}

void EPrinter::ApplyDetectedProtocols()
{
    ELockAccess lock(m_lock);
    iApplyDetectedFax();
    iApplyDetectedConv();
}

void EPrinter::iApplyDetectedFax()
{
    FaxProtocol fax;
    iDetectFax(fax);
    m_faxProtocol = fax;
}

void EPrinter::iApplyDetectedConv()
{
    PUniqueT<ConvertProtocol> protocols;
    if (iIsPdfDriver()) {
        for (uint32_t p = ConvPDF; p <= ConvTIFF; ++p)
            protocols.Find(static_cast<ConvertProtocol>(p), kFindOrAdd);
    } else {
        protocols.Find(ConvNone, kFindOrAdd);
    }
    m_convProtocols = protocols;
}

bool EPrinter::iDetectCharPrinter()
{
    gdi::HDC dc = GetDC(nullptr);
    if (!dc)
        return false;
    const bool charStream = dc->GetDeviceCaps(TECHNOLOGY) == DT_CHARSTREAM;
    spool::DeleteDC(dc);
    iAfterDriverLoading();
    return charStream;
}

bool EPrinter::iDetectRotatedExtent()
{
    gdi::HDC dc = GetDC(nullptr);
    bool rotated = true; // no measure: taken for a driver that turns its extents
    EMetaFile metafile;
    gdi::HDC emf = metafile.CreateDCA(dc, nullptr, Chaine(), Chaine());
    if (emf) {
        LOGFONTA font{};
        gdi::GetObjectA(emf->GetCurrentObject(OBJ_FONT), sizeof font, &font);
        if (font.lfHeight == 0) {
            font.lfHeight = 10;
            font.lfWidth = 10;
        }
        font.lfEscapement = 900;
        font.lfOrientation = 900;
        const gdi::HFONT turned = gdi::CreateFontIndirectA(font);
        if (turned != gdi::kNullObject && dc) {
            SIZE extent{INT_MAX, INT_MAX};
            const gdi::HGDIOBJ previous = dc->SelectObject(turned);
            static constexpr char kText[] = "Test longueur de police";
            spool::GetTextExtentPoint32A(dc, std::string_view(kText, sizeof kText - 1), &extent);
            const int32_t width = gdi::MulDiv(extent.cx, 1000, dc->GetDeviceCaps(LOGPIXELSX));
            const int32_t height = gdi::MulDiv(extent.cy, 1000, dc->GetDeviceCaps(LOGPIXELSY));
            rotated = width < height;
            dc->SelectObject(previous);
        }
        if (turned != gdi::kNullObject)
            gdi::DeleteObject(turned);
        metafile.CloseDC(emf);
    }
    if (dc) {
        spool::DeleteDC(dc);
        iAfterDriverLoading();
    }
    return rotated;
}

FaxProtocol EPrinter::GetFaxProtocol() const
{
    ELockAccess lock(m_lock);
    return m_faxProtocol;
}

bool EPrinter::FaxAllowMultipleDests() const
{
    const FaxProtocol p = GetFaxProtocol();
    return p == FaxNone || p == FaxDelrina;
}

PUniqueT<ConvertProtocol> EPrinter::GetConvProtocols() const
{
    ELockAccess lock(m_lock);
    return m_convProtocols;
}

ConvertProtocol EPrinter::GetDefaultConvProtocol() const
{
    ELockAccess lock(m_lock);
    for (unsigned i = 0; i < m_convProtocols.Size(); ++i)
        if (m_convProtocols.GetAt(i) != ConvNone)
            return m_convProtocols.GetAt(i);
    return ConvNone;
}
