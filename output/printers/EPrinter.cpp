#include "output/printers/EPrinter.h"

#include <atomic>
#include <cfenv>
#include <clocale>
#include <cstring>
#include <mutex>

#include "platform/spool/PrintSystem.h"
#include "platform/win/Resources.h"

namespace {

struct DriverGuardState {
    std::once_flag once;
    std::fenv_t environment;
};

DriverGuardState& Guard()
{
    static DriverGuardState state;
    return state;
}

std::atomic<bool> g_guardReady{false};


} // namespace

void DevModeRelease::operator()(DEVMODEA* devmode) const { EPrinter::ReleaseDevMode(devmode); }

void EPrinter::ReleaseDevMode(DEVMODEA* devmode)
{
    std::unique_ptr<uint8_t[]> owned(reinterpret_cast<uint8_t*>(devmode));
}

// --- Driver guard ---

void EPrinter::iInitEPrinter()
{
    DriverGuardState& g = Guard();
    std::call_once(g.once, [&] {
        std::fegetenv(&g.environment);
        g_guardReady.store(true, std::memory_order_release);
    });
}

void EPrinter::iBeforeDriverLoading()
{
    if (!g_guardReady.load(std::memory_order_acquire))
        iInitEPrinter();
}

void EPrinter::iAfterDriverLoading()
{
    if (!g_guardReady.load(std::memory_order_acquire))
        return;
    // Drivers may leave their own locale and floating-point modes behind: the engine formats
    // numbers in the classic locale and computes layouts in the modes it started with.
    std::setlocale(LC_ALL, "C");
    std::fesetenv(&Guard().environment);
}

// --- Construction, copy, identity ---

namespace {

template <class A>
A OwnCopy(const A& source)
{
    A copy;
    for (unsigned i = 0; i < source.Size(); ++i)
        copy.Add(source.GetAt(i));
    return copy;
}

} // namespace

EPrinter::EPrinter()
{
    iInit();
}

EPrinter::EPrinter(const EPrinter& other)
{
    iInit();
    iCopy(other);
}

EPrinter& EPrinter::operator=(const EPrinter& other)
{
    if (this == &other)
        return *this;
    ELockAccess lock(m_lock);
    iClean();
    iCopy(other);
    return *this;
}

EPrinter::~EPrinter()
{
    iClean();
}

void EPrinter::iInit()
{
    ELockAccess lock(m_lock);
    m_handle = spool::kInvalidPrinter;
    m_extCaps.Clear();
    m_offsetX = m_offsetY = 0.0;
    m_factorX = m_factorY = 1.0;
    m_maxDriverCopies = 0;
    m_lastError = 0;
    iReleaseDevMode();
    m_copies = 1;
    m_nupColumns = m_nupRows = 1;
    m_duplex = 0;
    // Bit 0 set, bits 1, 2 and 4 clear, the adjust-size bit as it was.
    m_flags = static_cast<uint8_t>(kEncrypted | (m_flags & kAdjustSize));
    m_convProtocols.Find(ConvNone, kFindOrAdd);
}

void EPrinter::iReleaseDevMode()
{
    m_devMode.reset();
    m_devModeSize = 0;
}

void EPrinter::iAllocDevMode(uint32_t size)
{
    m_devMode = std::make_unique<uint8_t[]>(std::max(size, kMinDevModeSize));
    m_devModeSize = size;
}

void EPrinter::iClosePrinter()
{
    if (m_handle != spool::kInvalidPrinter) {
        DriverGuard guard;
        spool::GetPrintSystem().ClosePrinter(m_handle);
        m_handle = spool::kInvalidPrinter;
    }
}

bool EPrinter::iOpenPrinter()
{
    iClosePrinter();
    DriverGuard guard;
    if (!spool::GetPrintSystem().OpenPrinterA(m_deviceName, &m_handle))
        m_handle = spool::kInvalidPrinter;
    return m_handle != spool::kInvalidPrinter;
}

void EPrinter::iClean()
{
    ELockAccess lock(m_lock);
    iReleaseDevMode();
    iClosePrinter();
}

void EPrinter::iCopy(const EPrinter& source)
{
    // Both locks for the whole copy, this printer's first.
    std::scoped_lock locks(m_lock, source.m_lock);
    if (source.m_devMode) {
        const uint32_t size = std::max(source.m_devModeSize, kMinDevModeSize);
        m_devMode = std::make_unique<uint8_t[]>(size); // zero-filled past the source's bytes
        std::memcpy(m_devMode.get(), source.m_devMode.get(), source.m_devModeSize);
    } else {
        m_devMode.reset();
    }
    m_deviceName = source.m_deviceName;
    m_driverName = source.m_driverName;
    m_portName = source.m_portName;
    m_displayName = source.m_displayName;
    m_internalDriverName = source.m_internalDriverName;
    m_id = source.m_id;
    m_devModeSize = source.m_devModeSize;
    SetFlag(kBound, (source.m_flags & kBound) != 0);
    m_copies = source.m_copies;
    m_nupColumns = source.m_nupColumns;
    m_nupRows = source.m_nupRows;
    SetFlag(kCollate, (source.m_flags & kCollate) != 0);
    m_duplex = source.m_duplex;
    m_prefOutputFileName = source.m_prefOutputFileName;
    SetFlag(kEncrypted, (source.m_flags & kEncrypted) != 0);
    m_maxDriverCopies = source.m_maxDriverCopies;
    m_extCaps = source.m_extCaps;
    m_faxProtocol = source.m_faxProtocol;
    // The arrays get storage of their own: their counts are not interlocked, and a copy
    // goes to another thread (a worker's or the print worker's) while the source stays.
    m_convProtocols = OwnCopy(source.m_convProtocols);
    m_offsetX = source.m_offsetX;
    m_offsetY = source.m_offsetY;
    m_factorX = source.m_factorX;
    m_factorY = source.m_factorY;
    m_papers = OwnCopy(source.m_papers);
    m_forms = OwnCopy(source.m_forms);
    SetFlag(kAdjustSize, (source.m_flags & kAdjustSize) != 0);
    m_paper = source.m_paper;
    SetFlag(kFollowsDefault, (source.m_flags & kFollowsDefault) != 0);
    if (!m_deviceName.IsEmpty())
        iOpenPrinter();
    else
        iClosePrinter();
}

bool EPrinter::SetID(uint32_t id, const Chaine& name)
{
    ELockAccess lock(m_lock);
    m_id = id;
    m_displayName = name.IsEmpty() ? iDefaultName(id) : name;
    return true;
}

Chaine EPrinter::iDefaultName(uint32_t id)
{
    Chaine name;
    if (id <= 4)
        name = Chaine(15650 + id, win::EngineModule());
    if (name.IsEmpty())
        name.FormatResource(win::EngineModule(), 15655, static_cast<int>(id));
    return name;
}

namespace {

// A DEVMODE setting, or its default when the DEVMODE lacks the field.
int16_t Setting(const DEVMODEA* d, uint32_t field, int16_t DEVMODEA::*member, int16_t fallback)
{
    return d && (d->dmFields & field) ? d->*member : fallback;
}

} // namespace

bool EPrinter::IsSamePrinter(const EPrinter& other, bool ignoreOutput) const
{
    // Both locks at once: two threads comparing the same two printers the other way round
    // do not wait on each other.
    std::scoped_lock locks(m_lock, other.m_lock);
    const DEVMODEA* a = GetDevMode();
    const DEVMODEA* b = other.GetDevMode();
    if ((a == nullptr) != (b == nullptr))
        return false;
    if (!m_deviceName.EqualsNoCase(other.m_deviceName) || !m_driverName.EqualsNoCase(other.m_driverName) ||
        !m_portName.EqualsNoCase(other.m_portName))
        return false;
    if (m_copies != other.m_copies || GetCollate() != other.GetCollate())
        return false;
    struct Field {
        uint32_t bit;
        int16_t DEVMODEA::*member;
        int16_t fallback;
    };
    static constexpr Field kFields[] = {
        {DM_ORIENTATION, &DEVMODEA::dmOrientation, 1}, {DM_PAPERSIZE, &DEVMODEA::dmPaperSize, 9},
        {DM_PAPERLENGTH, &DEVMODEA::dmPaperLength, 0}, {DM_PAPERWIDTH, &DEVMODEA::dmPaperWidth, 0},
        {DM_SCALE, &DEVMODEA::dmScale, 100},           {DM_DEFAULTSOURCE, &DEVMODEA::dmDefaultSource, 7},
        {DM_COLOR, &DEVMODEA::dmColor, 1},
    };
    for (const Field& f : kFields)
        if (Setting(a, f.bit, f.member, f.fallback) != Setting(b, f.bit, f.member, f.fallback))
            return false;
    if (m_duplex != other.m_duplex)
        return false;
    if (ignoreOutput)
        return true;
    return m_prefOutputFileName == other.m_prefOutputFileName && GetPrefEncrypted() == other.GetPrefEncrypted();
}

// --- Accessors ---

uint32_t EPrinter::GetID() const
{
    ELockAccess lock(m_lock);
    return m_id;
}

uint32_t EPrinter::LastError() const
{
    ELockAccess lock(m_lock);
    return m_lastError;
}

bool EPrinter::HasInfos() const
{
    ELockAccess lock(m_lock);
    return (m_flags & kBound) != 0;
}

bool EPrinter::IsDefaultPrinter() const
{
    ELockAccess lock(m_lock);
    return (m_flags & kFollowsDefault) != 0;
}

bool EPrinter::HasDevMode() const
{
    ELockAccess lock(m_lock);
    return m_devMode != nullptr;
}

DEVMODEA* EPrinter::GetDevMode()
{
    ELockAccess lock(m_lock);
    return reinterpret_cast<DEVMODEA*>(m_devMode.get());
}

const DEVMODEA* EPrinter::GetDevMode() const
{
    ELockAccess lock(m_lock);
    return reinterpret_cast<const DEVMODEA*>(m_devMode.get());
}

uint32_t EPrinter::GetDevModeSize() const
{
    ELockAccess lock(m_lock);
    return m_devModeSize;
}

uint16_t EPrinter::GetNbCopies() const
{
    ELockAccess lock(m_lock);
    return m_copies;
}

void EPrinter::SetCopies(uint16_t copies)
{
    ELockAccess lock(m_lock);
    m_copies = copies;
}

bool EPrinter::GetCollate() const
{
    ELockAccess lock(m_lock);
    return (m_flags & kCollate) != 0;
}

void EPrinter::SetCollate(bool collate)
{
    ELockAccess lock(m_lock);
    SetFlag(kCollate, collate);
}

bool EPrinter::IsDuplex() const
{
    ELockAccess lock(m_lock);
    return m_duplex != 0;
}

void EPrinter::SetDuplex(bool duplex)
{
    ELockAccess lock(m_lock);
    m_duplex = duplex ? 1 : 0;
}

uint32_t EPrinter::GetDuplexValue() const
{
    ELockAccess lock(m_lock);
    return m_duplex;
}

bool EPrinter::SetAdjustSize(bool adjust)
{
    ELockAccess lock(m_lock);
    SetFlag(kAdjustSize, adjust);
    return true;
}

EPaperType EPrinter::GetPaperType() const
{
    ELockAccess lock(m_lock);
    return m_paper;
}

bool EPrinter::GetPageCorrec(double& offsetX, double& offsetY, double& factorX, double& factorY) const
{
    ELockAccess lock(m_lock);
    offsetX = m_offsetX;
    offsetY = m_offsetY;
    factorX = m_factorX;
    factorY = m_factorY;
    return true;
}

bool EPrinter::SetPageCorrec(double offsetX, double offsetY, double factorX, double factorY)
{
    const auto clamp = [](double f) { return f <= 0.5 ? 0.5 : (f >= 1.5 ? 1.5 : f); };
    ELockAccess lock(m_lock);
    m_offsetX = offsetX;
    m_offsetY = offsetY;
    m_factorX = clamp(factorX);
    m_factorY = clamp(factorY);
    return true;
}

void EPrinter::SetPrefOutputFileName(const Chaine& path, bool encrypted)
{
    Chaine file = path.GetFileName();
    file.MakeValidFileName(true);
    Chaine name = path.GetDirectoryPrefix() + file;
    name.ReplaceChar('\'', '_');
    name.Remove('\xB0'); // the degree sign
    ELockAccess lock(m_lock);
    m_prefOutputFileName = name;
    SetFlag(kEncrypted, encrypted);
}

EFlag<DriverCapsFlags, unsigned long> EPrinter::GetPrinterFlags() const
{
    ELockAccess lock(m_lock);
    return m_extCaps;
}

uint16_t EPrinter::GetMaxDriverCopies() const
{
    ELockAccess lock(m_lock);
    return m_maxDriverCopies;
}
