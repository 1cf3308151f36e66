// Binding a declared printer to a system printer and reading its driver settings: what the
// device contexts and the capability tests need of it.
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include "foundation/memory/EProcessSingleton.h"
#include "output/printers/EPrinter.h"
#include "platform/spool/PrintDialog.h"
#include "platform/spool/PrintSystem.h"
#include "platform/win/LastError.h"
#include "toolslib/system/EOperatingSystem.h"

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

std::mutex g_callbackLock;
EPrinter::MainPrinterChanged g_mainPrinterChanged;

// A text of a DEVNAMES block at its offset: there, and ended by a zero inside the block.
std::optional<Chaine> DevNamesText(const uint8_t* block, std::size_t size, uint16_t offset)
{
    if (offset < 8 || offset >= size)
        return std::nullopt;
    const void* end = std::memchr(block + offset, 0, size - offset);
    if (!end)
        return std::nullopt;
    return Chaine(reinterpret_cast<const char*>(block + offset));
}

} // namespace

// Counts the binding operations running on a printer; the last one to leave tells the host
// of a new main printer, once the printer's lock is no longer held.
class EPrinter::MainPrinterNotice {
public:
    explicit MainPrinterNotice(EPrinter& printer) : m_printer(printer)
    {
        ELockAccess lock(m_printer.m_lock);
        ++m_printer.m_bindDepth;
    }
    ~MainPrinterNotice()
    {
        bool owed;
        {
            ELockAccess lock(m_printer.m_lock);
            owed = --m_printer.m_bindDepth == 0 && m_printer.m_mainChanged;
            if (owed)
                m_printer.m_mainChanged = false;
        }
        if (owed)
            m_printer.GiveToMFC();
    }
    MainPrinterNotice(const MainPrinterNotice&) = delete;
    MainPrinterNotice& operator=(const MainPrinterNotice&) = delete;

private:
    EPrinter& m_printer;
};

void EPrinter::SetMainPrinterChangedCallback(MainPrinterChanged callback)
{
    std::scoped_lock lock(g_callbackLock);
    g_mainPrinterChanged = std::move(callback);
}

void EPrinter::GiveToMFC()
{
    MainPrinterChanged callback;
    {
        std::scoped_lock lock(g_callbackLock);
        callback = g_mainPrinterChanged;
    }
    if (!callback)
        return;
    std::unique_ptr<sys::GlobalBlock> names, mode;
    {
        ELockAccess lock(m_lock);
        DriverGuard guard;
        names = BuildHDevNames();
        mode = BuildHDevMode(nullptr);
    }
    // No lock is held while the host runs.
    callback(std::move(names), std::move(mode));
}

bool EPrinter::SetPrinterA(const Chaine& device, const Chaine& driver, const Chaine& port, const DEVMODEA* settings)
{
    MainPrinterNotice notice(*this);
    ELockAccess lock(m_lock);
    bool changed = false;
    bool result = true;
    const bool sameNames = device == m_deviceName && driver == m_driverName && port == m_portName;
    // The same names keep a binding only when there is one: a printer that could not be
    // opened is tried again, and a handle closed meanwhile is opened again.
    if (sameNames && (m_flags & kBound) && !device.IsEmpty() && m_handle == spool::kInvalidPrinter &&
        !iOpenPrinter()) {
        SetFlag(kBound, false);
        result = false;
        changed = true;
    }
    if (!(sameNames && (device.IsEmpty() || (m_flags & kBound) || !result))) {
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
        LoadTweaks();
    } else {
        m_faxProtocol = FaxNone;
    }
    if (m_id == 0)
        m_mainChanged = true; // GiveToMFC once the binding operation has left the lock
    SetFlag(kFollowsDefault, false);
    // The paper and form lists are rebuilt by the papers' own operations.
}

bool EPrinter::iInitFromHandles(const sys::GlobalBlock* devMode, const sys::GlobalBlock* devNames)
{
    ELockAccess lock(m_lock);
    // The blocks come from a dialog: a DEVMODE is taken only when it holds the sizes it
    // declares, DEVNAMES only when its three texts lie inside it.
    std::vector<uint8_t> mode;
    if (devMode && devMode->Size() >= sizeof(DEVMODEA)) {
        DEVMODEA header;
        std::memcpy(&header, devMode->Lock(), sizeof header);
        if (header.dmSize >= sizeof(DEVMODEA) / 2 &&
            static_cast<std::size_t>(header.dmSize) + header.dmDriverExtra <= devMode->Size()) {
            mode.assign(devMode->Lock(), devMode->Lock() + devMode->Size());
            m_copies = static_cast<uint16_t>(std::max<int16_t>(header.dmCopies, 1));
        }
    }
    const DEVMODEA* settings = mode.empty() ? nullptr : reinterpret_cast<const DEVMODEA*>(mode.data());
    std::optional<Chaine> device, driver, port;
    if (devNames && devNames->Size() >= 8) {
        const uint8_t* b = devNames->Lock();
        uint16_t offsets[3];
        std::memcpy(offsets, b, sizeof offsets);
        driver = DevNamesText(b, devNames->Size(), offsets[0]);
        device = DevNamesText(b, devNames->Size(), offsets[1]);
        port = DevNamesText(b, devNames->Size(), offsets[2]);
    }
    if (device && driver && port)
        SetPrinterA(*device, *driver, *port, settings);
    else
        SetPrinterA(Chaine(), Chaine(), Chaine(), nullptr);
    return true;
}

bool EPrinter::CopyDefaultPrinter()
{
    MainPrinterNotice notice(*this);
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
    if (capability == spool::DC_NUP && !EOperatingSystem::Local().IsAtLeast(kOsWindows2000, true))
        return 0xFFFFFFFF;
    DriverGuard guard;
    return static_cast<uint32_t>(
        spool::GetPrintSystem().DeviceCapabilitiesA(m_deviceName, m_portName, capability, output, devmode));
}

bool EPrinter::Setup(HWND parent)
{
    MainPrinterNotice notice(*this);
    spool::PrintDialogRequest request;
    {
        ELockAccess lock(m_lock);
        request.owner = parent;
        request.extended = EOperatingSystem::Local().IsAtLeast(kOsWindows2000, true);
        if (request.extended) {
            request.flags = 0x0194000C;
            request.exclusionFlags = 0x8100;
        } else {
            request.flags = 0x10004C;
        }
        request.copies = m_copies;
        request.devMode = BuildHDevMode(nullptr);
        request.devNames = BuildHDevNames();
    }
    spool::PrintDialogAnswer answer;
    {
        // Modal on the calling thread: the printer stays free for those who copy it.
        DriverGuard guard;
        answer = spool::RunPrintDialog(request);
    }
    ELockAccess lock(m_lock);
    if (answer.confirmed) {
        iInitFromHandles(answer.devMode.get(), answer.devNames.get());
        return (m_flags & kBound) != 0;
    }
    if (spool::IsPrinterNotFound(answer.extendedError)) {
        iClean();
        iInit();
    }
    return false;
}

std::unique_ptr<sys::GlobalBlock> EPrinter::BuildHDevMode(const DEVMODEA* settings)
{
    ELockAccess lock(m_lock);
    if (!m_devMode)
        return nullptr;
    const DevModePtr merged = BuildDevMode(settings, false);
    if (!merged)
        return nullptr;
    auto block = std::make_unique<sys::GlobalBlock>(std::max(m_devModeSize, kMinDevModeSize));
    std::memcpy(block->Lock(), merged.get(), m_devModeSize);
    return block;
}

std::unique_ptr<sys::GlobalBlock> EPrinter::BuildHDevNames() const
{
    ELockAccess lock(m_lock);
    if (!(m_flags & kBound))
        return nullptr;
    const auto length = [](const Chaine& s) { return static_cast<std::size_t>(s.GetLength()) + 1; };
    const std::size_t total = 8 + length(m_driverName) + length(m_deviceName) + length(m_portName);
    if (total > 0xFFFF)
        return nullptr; // the offsets are 16-bit
    auto block = std::make_unique<sys::GlobalBlock>(total);
    uint8_t* b = block->Lock();
    const uint16_t offsets[4] = {8, static_cast<uint16_t>(8 + length(m_driverName)),
                                 static_cast<uint16_t>(8 + length(m_driverName) + length(m_deviceName)), 0};
    std::memcpy(b, offsets, sizeof offsets);
    std::memcpy(b + offsets[0], m_driverName.GetString(), length(m_driverName));
    std::memcpy(b + offsets[1], m_deviceName.GetString(), length(m_deviceName));
    std::memcpy(b + offsets[2], m_portName.GetString(), length(m_portName));
    return block;
}

// --- Local printers ---

LocalPrinters::LocalPrinters(std::vector<uint8_t> block, uint32_t count) : m_block(std::move(block)), m_count(count)
{
    // The records point into the block, which stays where the spooler filled it.
    if (m_block.size() < static_cast<std::size_t>(m_count) * sizeof(spool::PRINTER_INFO_2A))
        m_count = 0;
}

const spool::PRINTER_INFO_2A* LocalPrinters::Records() const
{
    return m_count ? reinterpret_cast<const spool::PRINTER_INFO_2A*>(m_block.data()) : nullptr;
}

namespace {

// The process's cache: the current snapshot, replaced whole on refresh.
struct LocalPrinterCache {
    std::mutex lock;
    std::shared_ptr<const LocalPrinters> snapshot;
};

std::shared_ptr<const LocalPrinters> EnumerateLocalPrinters()
{
    spool::PrintSystem& ps = spool::GetPrintSystem();
    constexpr uint32_t kFlags = spool::PRINTER_ENUM_LOCAL | spool::PRINTER_ENUM_CONNECTIONS;
    uint32_t needed = 0, returned = 0;
    EPrinter::DriverGuard guard;
    const bool sized = ps.EnumPrintersA(kFlags, nullptr, 2, nullptr, 0, &needed, &returned);
    if ((!sized && win::GetLastError() != spool::ERROR_INSUFFICIENT_BUFFER) || needed == 0)
        return std::make_shared<const LocalPrinters>();
    std::vector<uint8_t> block(needed);
    if (!ps.EnumPrintersA(kFlags, nullptr, 2, block.data(), needed, &needed, &returned))
        return std::make_shared<const LocalPrinters>();
    return std::make_shared<const LocalPrinters>(std::move(block), returned);
}

} // namespace

std::shared_ptr<const LocalPrinters> EPrinter::GetLocalPrinters(uint32_t& count, bool refresh)
{
    static EProcessSingleton* handle = new EProcessSingleton("EPrinter::List");
    LocalPrinterCache& cache = handle->ObjectOrCreate<LocalPrinterCache>();
    std::shared_ptr<const LocalPrinters> snapshot;
    {
        std::scoped_lock lock(cache.lock);
        snapshot = cache.snapshot;
    }
    if (refresh || !snapshot) {
        snapshot = EnumerateLocalPrinters();
        std::scoped_lock lock(cache.lock);
        cache.snapshot = snapshot;
    }
    count = snapshot->Count();
    return snapshot;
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
