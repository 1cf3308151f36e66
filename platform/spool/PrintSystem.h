#pragma once
// The print system as the engine calls it: the spooler (printers, their level-2 information
// and forms), the drivers (DocumentProperties, DeviceCapabilities), the default printer of
// the print dialog and the printer and information contexts. Results follow the Win32
// conventions: false or a negative value on failure with the reason in the thread's last
// error (win::GetLastError), sizes asked for with a first call and ERROR_INSUFFICIENT_BUFFER.
// One print system serves the whole process; it is shared by every thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/spool/SpoolTypes.h"

namespace spool {

// What PrintDlg with PD_RETURNDEFAULT hands back: the DEVNAMES names and the DEVMODE.
struct DefaultPrinter {
    std::string device;
    std::string driver;
    std::string port;
    std::vector<uint8_t> devmode; // public and private part
};

class PrintSystem {
public:
    virtual ~PrintSystem() = default;

    // Level 2 only. `name` must be null (this machine).
    virtual bool EnumPrintersA(uint32_t flags, const char* name, uint32_t level, uint8_t* buffer, uint32_t size,
                               uint32_t* needed, uint32_t* returned) = 0;
    virtual bool OpenPrinterA(const char* name, PrinterHandle* handle) = 0;
    virtual bool ClosePrinter(PrinterHandle handle) = 0;
    // Level 2 only; the DEVMODE the record points to is the driver's current default.
    virtual bool GetPrinterA(PrinterHandle handle, uint32_t level, uint8_t* buffer, uint32_t size,
                             uint32_t* needed) = 0;
    // Mode 0: the size of the driver's DEVMODE (public and private part). DM_OUT_BUFFER: the
    // driver's settings written to `out`, merged with `in` under DM_IN_BUFFER. IDOK, or a
    // negative value on failure. `in` and `out` may be the same block.
    virtual int32_t DocumentPropertiesA(PrinterHandle handle, const char* device, DEVMODEA* out,
                                        const DEVMODEA* in, uint32_t mode) = 0;
    // The DC_ answer for the printer (the DEVMODE may be null: the driver's defaults); -1 on
    // failure.
    virtual int32_t DeviceCapabilitiesA(const char* device, const char* port, uint16_t capability, char* output,
                                        const DEVMODEA* devmode) = 0;
    // Level 1 only.
    virtual bool EnumFormsA(PrinterHandle handle, uint32_t level, uint8_t* buffer, uint32_t size, uint32_t* needed,
                            uint32_t* returned) = 0;
    // False when there is none, `dialogError` then PDERR_NODEFAULTPRN.
    virtual bool GetDefaultPrinter(DefaultPrinter& printer, uint32_t& dialogError) = 0;
    // A context on the printer with the settings given (null: the driver's defaults); null on
    // failure. The driver name is not looked at, as on Windows NT.
    virtual std::unique_ptr<gdi::DeviceContext> CreateDCA(const char* driver, const char* device,
                                                          const char* output, const DEVMODEA* devmode) = 0;
    virtual std::unique_ptr<gdi::DeviceContext> CreateICA(const char* driver, const char* device,
                                                          const char* output, const DEVMODEA* devmode) = 0;
};

// The process's print system: a declared one without printers until one is installed.
PrintSystem& GetPrintSystem();
// Installs a print system (null restores the empty one). Install before the threads that
// print start, or while none prints.
void SetPrintSystem(std::shared_ptr<PrintSystem> system);
std::shared_ptr<PrintSystem> SharedPrintSystem();

// DeleteDC: a context made by CreateDCA or CreateICA, handed out as an HDC.
bool DeleteDC(gdi::HDC dc);

} // namespace spool
