// The device contexts of a declared printer and the DEVMODE they are made with.
#include <cstring>

#include "output/printers/EPrinter.h"
#include "platform/spool/PrintSystem.h"
#include "platform/win/LastError.h"
#include "platform/win/Resources.h"
#include "platform/win/SystemErrors.h"

namespace {

constexpr uint32_t kStrNoPrinter = 15656;
constexpr uint32_t kStrOpenFailed = 15657;
constexpr uint32_t kStrConfigFailed = 15658;

Chaine SystemText(uint32_t code)
{
    const std::optional<std::string> text = win::FormatSystemMessage(code, 0, nullptr);
    return text ? Chaine(text->c_str()) : Chaine();
}

} // namespace

DevModePtr EPrinter::BuildDevMode(const DEVMODEA* settings, bool forNUP)
{
    ELockAccess lock(m_lock);
    if (!m_devMode)
        return nullptr;
    uint16_t copies = m_copies;
    uint32_t duplex = m_duplex;
    bool collate = (m_flags & kCollate) != 0;
    const uint32_t size = std::max(m_devModeSize, kMinDevModeSize);
    DevModePtr built(reinterpret_cast<DEVMODEA*>(std::make_unique<uint8_t[]>(size).release()));
    DriverGuard guard;
    spool::PrintSystem& ps = spool::GetPrintSystem();
    if (ps.DocumentPropertiesA(m_handle, m_deviceName, built.get(), GetDevMode(),
                               spool::DM_IN_BUFFER | spool::DM_OUT_BUFFER) < 0) {
        // Kept for the caller: the context is then made with the driver's defaults.
        m_lastError = win::GetLastError();
        return nullptr;
    }
    DEVMODEA& d = *built;
    if (settings) {
        if ((settings->dmFields & DM_COPIES) && settings->dmCopies > 1)
            copies = static_cast<uint16_t>(settings->dmCopies);
        if (settings->dmFields & DM_COLLATE)
            collate = settings->dmCollate == 1;
        if (settings->dmFields & DM_DUPLEX) {
            d.dmFields |= DM_DUPLEX;
            duplex = settings->dmDuplex == DMDUP_VERTICAL ? 1 : (settings->dmDuplex == DMDUP_HORIZONTAL ? 2 : 0);
        }
        if (settings->dmFields & DM_ORIENTATION) {
            d.dmFields |= DM_ORIENTATION;
            d.dmOrientation = settings->dmOrientation;
        }
    }
    d.dmFields |= DM_COPIES | DM_COLLATE;
    d.dmCollate = collate ? 1 : 0;
    d.dmCopies = (GetNbDocCopies() > 1 || GetNbPageCopies() > 1) ? 1 : static_cast<int16_t>(copies);
    if (!m_extCaps.Has(NoDuplex)) {
        d.dmFields |= DM_DUPLEX;
        d.dmDuplex = duplex == 0 ? DMDUP_SIMPLEX : (duplex == 1 ? DMDUP_VERTICAL : DMDUP_HORIZONTAL);
    }
    if (forNUP && !EmulateNUP() && m_nupColumns != m_nupRows) {
        int16_t orientation = DMORIENT_PORTRAIT;
        if (d.dmFields & DM_ORIENTATION)
            orientation = d.dmOrientation;
        else
            d.dmFields |= DM_ORIENTATION;
        d.dmOrientation = orientation == DMORIENT_PORTRAIT ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    }
    ps.DocumentPropertiesA(m_handle, m_deviceName, built.get(), built.get(), spool::DM_IN_BUFFER | spool::DM_OUT_BUFFER);
    return built;
}

bool EPrinter::iEnsureBound(bool setLastError)
{
    if ((m_flags & kBound) || CopyDefaultPrinter())
        return true;
    m_errorMsg = Chaine(kStrNoPrinter, win::EngineModule());
    if (setLastError)
        m_lastError = 1;
    return false;
}

gdi::HDC EPrinter::iCreateDC(const DEVMODEA* settings, bool forNUP, bool information)
{
    ELockAccess lock(m_lock);
    if (!iEnsureBound(!forNUP && !information))
        return nullptr;
    m_lastError = 0;
    const DevModePtr devmode = BuildDevMode(settings, forNUP);
    const uint32_t mergeError = m_lastError;
    std::unique_ptr<gdi::DeviceContext> dc;
    {
        // The PDF printer driver's own contexts are made by its wrapper, which is not part
        // of this print system: a converting printer is served by the spooler as any other.
        DriverGuard guard;
        spool::PrintSystem& ps = spool::GetPrintSystem();
        dc = information ? ps.CreateICA(m_driverName, m_deviceName, nullptr, devmode.get())
                         : ps.CreateDCA(m_driverName, m_deviceName, nullptr, devmode.get());
    }
    if (!dc) {
        m_lastError = win::GetLastError();
        m_errorMsg.FormatResource(win::EngineModule(), information ? kStrConfigFailed : kStrOpenFailed,
                                  m_deviceName.GetString(), SystemText(m_lastError).GetString());
        return nullptr;
    }
    // A merge the driver refused is not lost: its error stays the printer's last error.
    m_lastError = mergeError;
    m_errorMsg.Empty();
    return dc.release();
}

gdi::HDC EPrinter::GetDC(const DEVMODEA* settings) { return iCreateDC(settings, false, false); }
gdi::HDC EPrinter::GetNUPDC(const DEVMODEA* settings) { return iCreateDC(settings, true, false); }
gdi::HDC EPrinter::GetIC(const DEVMODEA* settings) { return iCreateDC(settings, false, true); }
