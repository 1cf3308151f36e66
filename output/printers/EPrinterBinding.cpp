// Binding a declared printer to a system printer and reading its driver settings: what the
// device contexts and the capability tests need of it.
#include <cstring>
#include <vector>

#include "output/printers/EPrinter.h"
#include "platform/spool/PrintSystem.h"
#include "platform/win/LastError.h"

namespace {

// The level-2 information of an open printer; empty when the spooler gives none.
std::vector<uint8_t> PrinterInfo2(spool::PrinterHandle handle)
{
    spool::PrintSystem& ps = spool::GetPrintSystem();
    uint32_t needed = 0;
    if (!ps.GetPrinterA(handle, 2, nullptr, 0, &needed) && win::GetLastError() != spool::ERROR_INSUFFICIENT_BUFFER)
        return {};
    std::vector<uint8_t> buffer(std::max<std::size_t>(needed, 84));
    if (!ps.GetPrinterA(handle, 2, buffer.data(), static_cast<uint32_t>(buffer.size()), &needed))
        return {};
    return buffer;
}

} // namespace

bool EPrinter::SetPrinterA(const Chaine& device, const Chaine& driver, const Chaine& port, const DEVMODEA* settings)
{
    ELockAccess lock(m_lock);
    bool changed = false;
    bool result = true;
    if (!(device == m_deviceName && driver == m_driverName && port == m_portName)) {
        iClean();
        iInit();
        m_deviceName = device;
        changed = true;
        if (!device.IsEmpty()) {
            if (!iOpenPrinter()) {
                result = false;
            } else {
                Chaine driverName = driver, portName = port;
                if (driverName.IsEmpty() || portName.IsEmpty()) {
                    DriverGuard guard;
                    const std::vector<uint8_t> info = PrinterInfo2(m_handle);
                    if (!info.empty()) {
                        spool::PRINTER_INFO_2A i2;
                        std::memcpy(&i2, info.data(), sizeof i2);
                        if (driverName.IsEmpty() && i2.pDriverName)
                            driverName = i2.pDriverName;
                        if (portName.IsEmpty() && i2.pPortName)
                            portName = i2.pPortName;
                    }
                }
                m_driverName = driverName;
                m_portName = portName;
                SetFlag(kBound, true);
            }
        }
    }
    if (!(m_flags & kBound)) {
        iReleaseDevMode();
    } else {
        DriverGuard guard;
        spool::PrintSystem& ps = spool::GetPrintSystem();
        iReadDevMode(settings);
        const int32_t size = ps.DocumentPropertiesA(m_handle, m_deviceName, nullptr, nullptr, 0);
        if (size < 0) {
            iReleaseDevMode();
        } else {
            if (static_cast<uint32_t>(size) != m_devModeSize || !m_devMode) {
                iReleaseDevMode();
                if (size >= 1)
                    iAllocDevMode(static_cast<uint32_t>(size));
                changed = true;
            }
            if (m_devMode) {
                const uint32_t mode = settings ? (spool::DM_IN_BUFFER | spool::DM_OUT_BUFFER) : spool::DM_OUT_BUFFER;
                const uint32_t length = std::max(m_devModeSize, kMinDevModeSize);
                std::unique_ptr<uint8_t[]> temporary;
                uint8_t* out = m_devMode.get();
                if (!changed) {
                    temporary = std::make_unique<uint8_t[]>(length);
                    out = temporary.get();
                }
                if (ps.DocumentPropertiesA(m_handle, m_deviceName, reinterpret_cast<DEVMODEA*>(out), settings, mode) < 0) {
                    iReleaseDevMode();
                    result = false;
                } else if (temporary) {
                    if (std::memcmp(temporary.get(), m_devMode.get(), length) != 0)
                        changed = true;
                    std::memcpy(m_devMode.get(), temporary.get(), length);
                }
            }
        }
    }
    if (changed)
        iOnPrinterChange();
    return result;
}

void EPrinter::iReadDevMode(const DEVMODEA* settings)
{
    if (!settings) {
        m_duplex = 0;
        return;
    }
    if (settings->dmFields & DM_DUPLEX)
        m_duplex = settings->dmDuplex == DMDUP_VERTICAL ? 1 : (settings->dmDuplex == DMDUP_HORIZONTAL ? 2 : 0);
    const Chaine name(settings->dmFormName, CCHFORMNAME, true);
    m_paper.Set(static_cast<uint16_t>(settings->dmPaperSize), name, SIZE{settings->dmPaperWidth, settings->dmPaperLength}, 0);
}

void EPrinter::iOnPrinterChange()
{
    m_extCaps.Clear();
    if (m_flags & kBound) {
        DriverGuard guard;
        const std::vector<uint8_t> info = PrinterInfo2(m_handle);
        m_internalDriverName.Empty();
        if (!info.empty()) {
            spool::PRINTER_INFO_2A i2;
            std::memcpy(&i2, info.data(), sizeof i2);
            if (i2.pDriverName)
                m_internalDriverName = i2.pDriverName;
        }
        const uint32_t copies = Capabilities(spool::DC_COPIES, nullptr);
        m_maxDriverCopies = (copies == 0 || copies == 0xFFFFFFFF) ? 1 : static_cast<uint16_t>(std::min<uint32_t>(copies, 65535));
        // The tweak file and the paper lists are loaded by their own operations.
    } else {
        m_faxProtocol = FaxNone;
    }
    SetFlag(kFollowsDefault, false);
}

bool EPrinter::CopyDefaultPrinter()
{
    ELockAccess lock(m_lock);
    iClean();
    spool::DefaultPrinter def;
    uint32_t dialogError = 0;
    bool found;
    {
        DriverGuard guard;
        found = spool::GetPrintSystem().GetDefaultPrinter(def, dialogError);
    }
    if (found) {
        if (def.devmode.size() >= sizeof(DEVMODEA)) {
            std::vector<uint8_t> settings = def.devmode;
            const auto* d = reinterpret_cast<const DEVMODEA*>(settings.data());
            m_copies = static_cast<uint16_t>(d->dmCopies);
            SetPrinterA(Chaine(def.device.c_str()), Chaine(def.driver.c_str()), Chaine(def.port.c_str()), d);
        } else {
            SetPrinterA(Chaine(def.device.c_str()), Chaine(def.driver.c_str()), Chaine(def.port.c_str()), nullptr);
        }
    } else if (dialogError == spool::PDERR_NODEFAULTPRN) {
        SetPrinterA(Chaine(), Chaine(), Chaine(), nullptr);
        SetFlag(kBound, false);
    }
    SetFlag(kFollowsDefault, true);
    return (m_flags & kBound) != 0;
}

uint32_t EPrinter::Capabilities(uint16_t capability, char* output) const
{
    ELockAccess lock(m_lock);
    if (!(m_flags & kBound))
        return 0xFFFFFFFF;
    return iCapabilities(capability, output, GetDevMode());
}

uint32_t EPrinter::iCapabilities(uint16_t capability, char* output, const DEVMODEA* devmode) const
{
    DriverGuard guard;
    return static_cast<uint32_t>(
        spool::GetPrintSystem().DeviceCapabilitiesA(m_deviceName, m_portName, capability, output, devmode));
}

// --- Copies, duplex and pages per sheet ---

namespace {
struct NupLayout {
    uint16_t pages;
    uint8_t columns, rows;
};
constexpr NupLayout kNupLayouts[] = {{1, 1, 1},   {2, 2, 1},   {4, 2, 2},   {8, 4, 2},    {9, 3, 3},  {16, 4, 4},
                                     {18, 6, 3},  {25, 5, 5},  {32, 8, 4},  {36, 6, 6},   {49, 7, 7}, {50, 10, 5},
                                     {64, 8, 8},  {72, 12, 6}, {81, 9, 9},  {98, 14, 7},  {100, 10, 10}};
} // namespace

void EPrinter::SetNUP(uint16_t pagesPerSheet)
{
    ELockAccess lock(m_lock);
    if (pagesPerSheet < 2) {
        m_nupColumns = m_nupRows = 1;
        return;
    }
    const NupLayout* chosen = &kNupLayouts[std::size(kNupLayouts) - 1];
    for (const NupLayout& l : kNupLayouts)
        if (l.pages >= pagesPerSheet) {
            chosen = &l;
            break;
        }
    m_nupColumns = chosen->columns;
    m_nupRows = chosen->rows;
}

uint8_t EPrinter::GetNUPColumns() const
{
    ELockAccess lock(m_lock);
    return m_nupColumns;
}

uint8_t EPrinter::GetNUPRows() const
{
    ELockAccess lock(m_lock);
    return m_nupRows;
}

bool EPrinter::EmulateDuplex() const
{
    ELockAccess lock(m_lock);
    return m_duplex != 0 && m_extCaps.Has(NoDuplex);
}

bool EPrinter::EmulateNUP() const
{
    ELockAccess lock(m_lock);
    return (m_nupColumns > 1 || m_nupRows > 1) && m_extCaps.Has(NoNup);
}

uint16_t EPrinter::GetNbDocCopies() const
{
    ELockAccess lock(m_lock);
    if ((m_flags & kCollate) && (m_extCaps.Has(NoCollate) || EmulateDuplex() || m_copies > m_maxDriverCopies))
        return m_copies;
    return 1;
}

uint16_t EPrinter::GetNbPageCopies() const
{
    ELockAccess lock(m_lock);
    if (!(m_flags & kCollate) && (m_copies > m_maxDriverCopies || EmulateDuplex()))
        return m_copies;
    return 1;
}
