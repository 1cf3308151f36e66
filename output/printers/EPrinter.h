#pragma once
// A declared printer of the engine: the system printer it is bound to, that printer's driver
// settings (a DEVMODE), and the engine's own settings on top of them (copies, collation,
// duplex, pages per sheet, paper, page correction, preferred output file), with the
// driver's extended capabilities, fax protocol and conversion protocols. Every field is
// guarded by the printer's own re-entrant lock; every call into the print system runs
// inside the driver guard.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/containers/EFlag.h"
#include "foundation/containers/PTableau.h"
#include "foundation/collections/PUniqueT.h"
#include "foundation/strings/Chaine.h"
#include "output/printers/EPaperType.h"
#include "output/printers/PrinterProtocols.h"
#include "platform/gdi/DevMode.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/spool/SpoolTypes.h"
#include "platform/sys/GlobalMemory.h"
#include "platform/win/WindowHandles.h"
#include "toolslib/threads/ESimpleLock.h"

// A DEVMODE built for the caller (BuildDevMode), released with EPrinter::ReleaseDevMode.
struct DevModeRelease {
    void operator()(DEVMODEA* devmode) const;
};
using DevModePtr = std::unique_ptr<DEVMODEA, DevModeRelease>;

// The local and connected printers as the spooler listed them at one moment: a block of
// level-2 records and the texts they point into. A snapshot never changes; a refresh makes a
// new one, so a reader keeps what it holds.
class LocalPrinters {
public:
    LocalPrinters() = default;
    LocalPrinters(std::vector<uint8_t> block, uint32_t count);
    uint32_t Count() const { return m_count; }
    const spool::PRINTER_INFO_2A* Records() const;
    const spool::PRINTER_INFO_2A& At(uint32_t i) const { return Records()[i]; }

private:
    std::vector<uint8_t> m_block;
    uint32_t m_count = 0;
};

class EPrinter {
public:
    static constexpr uint32_t kNoID = 0xFFFFFFFF;
    static constexpr uint32_t kMinDevModeSize = sizeof(DEVMODEA);

    EPrinter();
    EPrinter(const EPrinter& other);
    EPrinter& operator=(const EPrinter& other);
    ~EPrinter();

    bool SetID(uint32_t id, const Chaine& name);
    static Chaine iDefaultName(uint32_t id);
    bool IsSamePrinter(const EPrinter& other, bool ignoreOutput) const;

    uint32_t GetID() const;
    const Chaine& GetDeviceName() const { return m_deviceName; }
    const Chaine& GetDriverName() const { return m_driverName; }
    const Chaine& GetPortName() const { return m_portName; }
    const Chaine& GetInternalDriverName() const { return m_internalDriverName; }
    const Chaine& GetDisplayName() const { return m_displayName; }
    const Chaine& GetErrorMsg() const { return m_errorMsg; }
    uint32_t LastError() const;
    bool HasInfos() const;
    bool IsDefaultPrinter() const;
    bool HasDevMode() const;
    DEVMODEA* GetDevMode();
    const DEVMODEA* GetDevMode() const;
    uint32_t GetDevModeSize() const;
    uint16_t GetNbCopies() const;
    void SetCopies(uint16_t copies);
    bool GetCollate() const;
    void SetCollate(bool collate);
    bool IsDuplex() const;
    void SetDuplex(bool duplex);
    uint32_t GetDuplexValue() const;
    bool SetAdjustSize(bool adjust);
    EPaperType GetPaperType() const;
    bool GetPageCorrec(double& offsetX, double& offsetY, double& factorX, double& factorY) const;
    bool SetPageCorrec(double offsetX, double offsetY, double factorX, double factorY);
    const Chaine& GetPrefOutputFileName() const { return m_prefOutputFileName; }
    bool GetPrefEncrypted() const { return (m_flags & kEncrypted) != 0; }
    void SetPrefOutputFileName(const Chaine& path, bool encrypted);
    EFlag<DriverCapsFlags, unsigned long> GetPrinterFlags() const;
    uint16_t GetMaxDriverCopies() const;
    void SetNUP(uint16_t pagesPerSheet);
    uint8_t GetNUPColumns() const;
    uint8_t GetNUPRows() const;
    static void iStopEPrinter() {}

    // Binding.
    bool SetPrinterA(const Chaine& device, const Chaine& driver, const Chaine& port, const DEVMODEA* settings);
    bool CopyDefaultPrinter();
    // The print set-up dialog (spool::RunPrintDialog): true when the user confirmed and the
    // printer is bound afterwards. The dialog runs without the printer's lock.
    bool Setup(HWND parent);
    // Hands the main printer's settings to the host (the main-printer-changed callback).
    void GiveToMFC();
    std::unique_ptr<sys::GlobalBlock> BuildHDevMode(const DEVMODEA* settings);
    std::unique_ptr<sys::GlobalBlock> BuildHDevNames() const;
    uint32_t Capabilities(uint16_t capability, char* output) const;
    static void ReleaseDevMode(DEVMODEA* devmode);
    // The host's callback for the main printer's DEVNAMES and DEVMODE blocks (either may be
    // null), called after the printer's lock is released. Empty: nobody is told.
    using MainPrinterChanged =
        std::function<void(std::unique_ptr<sys::GlobalBlock> devNames, std::unique_ptr<sys::GlobalBlock> devMode)>;
    static void SetMainPrinterChangedCallback(MainPrinterChanged callback);
    // The process's list of local printers, filled on the first call or on refresh.
    static std::shared_ptr<const LocalPrinters> GetLocalPrinters(uint32_t& count, bool refresh);

    // Tweak files.
    bool LoadTweaks();
    bool SaveTweaks();
    bool SetExtCapsToDefault();
    Chaine iTweakFilePathDefault(bool common) const;
    // The file a load reads (forLoading) or a save writes.
    Chaine iTweakFilePathCurrent(bool forLoading) const;
    // What the last load could not take from the tweak file, a line each; empty when nothing.
    Chaine GetTweakProblems() const;

    // Copies, duplex and pages per sheet: what the engine emulates.
    uint16_t GetNbDocCopies() const;
    uint16_t GetNbPageCopies() const;
    bool EmulateDuplex() const;
    bool EmulateNUP() const;

    // Extended capabilities and conversion protocols.
    bool HasExtCap(DriverCapsFlags capability, bool detect);
    bool SetExtCap(DriverCapsFlags capability, bool value);
    FaxProtocol GetFaxProtocol() const;
    bool FaxAllowMultipleDests() const;
    PUniqueT<ConvertProtocol> GetConvProtocols() const;
    ConvertProtocol GetDefaultConvProtocol() const;
    bool ConvCanConcatenate() const { return false; }
    // Applies what detection found for the fax and conversion capabilities: the fax protocol
    // and the protocol set. Detection itself changes nothing (see HasExtCap).
    void ApplyDetectedProtocols();

    // Device contexts. The caller deletes a context with spool::DeleteDC, then calls
    // iAfterDriverLoading.
    DevModePtr BuildDevMode(const DEVMODEA* settings, bool forNUP);
    gdi::HDC GetDC(const DEVMODEA* settings);
    gdi::HDC GetNUPDC(const DEVMODEA* settings);
    gdi::HDC GetIC(const DEVMODEA* settings);

    // Driver guard.
    static void iInitEPrinter();
    // Around one call into the print system: before on construction, after on destruction.
    struct DriverGuard {
        DriverGuard() { iBeforeDriverLoading(); }
        ~DriverGuard() { iAfterDriverLoading(); }
        DriverGuard(const DriverGuard&) = delete;
        DriverGuard& operator=(const DriverGuard&) = delete;
    };
    static void iBeforeDriverLoading();
    static void iAfterDriverLoading();

private:
    enum : uint8_t {
        kEncrypted = 0x01,
        kBound = 0x02,
        kCollate = 0x04,
        kAdjustSize = 0x08,
        kFollowsDefault = 0x10,
    };

    void iInit();
    void iClean();
    void iCopy(const EPrinter& source);
    bool iOpenPrinter();
    void iClosePrinter();
    void iOnPrinterChange();
    bool iInitFromHandles(const sys::GlobalBlock* devMode, const sys::GlobalBlock* devNames);
    void iApplyDetectedFax();
    void iApplyDetectedConv();
    bool iMayAdministerCommonTweaks() const;
    // Binding operations tell the host of a new main printer once they have left the lock.
    class MainPrinterNotice;
    void iReadDevMode(const DEVMODEA* settings);
    uint32_t iCapabilities(uint16_t capability, char* output, const DEVMODEA* devmode) const;
    void iAllocDevMode(uint32_t size);
    void iReleaseDevMode();
    bool iDetectFax(FaxProtocol& protocol) const;
    bool iIsPdfDriver() const;
    bool iDetectRotatedExtent();
    bool iDetectCharPrinter();
    gdi::HDC iCreateDC(const DEVMODEA* settings, bool forNUP, bool information);
    bool iEnsureBound(bool setLastError);
    void SetFlag(uint8_t flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }

    uint32_t m_id = kNoID;
    Chaine m_deviceName;
    Chaine m_driverName;
    Chaine m_portName;
    Chaine m_internalDriverName;
    Chaine m_displayName;
    spool::PrinterHandle m_handle = spool::kInvalidPrinter;
    EFlag<DriverCapsFlags, unsigned long> m_extCaps;
    double m_offsetX = 0.0, m_offsetY = 0.0;
    double m_factorX = 1.0, m_factorY = 1.0;
    EPaperType m_paper;
    PTableau<EPaperType> m_papers;
    PTableau<EPaperType> m_forms;
    FaxProtocol m_faxProtocol = FaxNone;
    PUniqueT<ConvertProtocol> m_convProtocols;
    uint16_t m_maxDriverCopies = 0;
    uint32_t m_lastError = 0;
    Chaine m_errorMsg;
    std::unique_ptr<uint8_t[]> m_devMode;
    uint32_t m_devModeSize = 0;
    uint16_t m_copies = 1;
    uint8_t m_nupColumns = 1;
    uint8_t m_nupRows = 1;
    uint32_t m_duplex = 0;
    Chaine m_prefOutputFileName;
    uint8_t m_flags = kEncrypted;
    int m_bindDepth = 0;            // binding operations running on this printer
    bool m_mainChanged = false;     // GiveToMFC owed once they are done
    Chaine m_tweakProblems;
    mutable ESimpleLock m_lock;
};
