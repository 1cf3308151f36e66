#pragma once
// The print system of declared printers: the printers of a printers file (or given in code),
// served as the spooler and their drivers would serve them, with printer contexts that spool
// each document to a file.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/spool/PrintSystem.h"
#include "platform/spool/PrinterDecl.h"
#include "platform/spool/PrinterFile.h"
#include "platform/spool/Spooler.h"

namespace spool {

class DeclaredPrintSystem : public PrintSystem {
public:
    explicit DeclaredPrintSystem(std::shared_ptr<Spooler> spooler = std::make_shared<Spooler>());

    // Replaces the printers by those of the file; false with the reason, and the printers
    // as they were, when the file is damaged.
    bool Load(const std::string& path, std::string& error);
    bool LoadText(std::string_view text, std::string& error);
    void SetPrinters(PrinterSet printers);
    PrinterSet Printers() const;
    Spooler& GetSpooler() { return *m_spooler; }

    bool EnumPrintersA(uint32_t flags, const char* name, uint32_t level, uint8_t* buffer, uint32_t size,
                       uint32_t* needed, uint32_t* returned) override;
    bool OpenPrinterA(const char* name, PrinterHandle* handle) override;
    bool ClosePrinter(PrinterHandle handle) override;
    bool GetPrinterA(PrinterHandle handle, uint32_t level, uint8_t* buffer, uint32_t size,
                     uint32_t* needed) override;
    int32_t DocumentPropertiesA(PrinterHandle handle, const char* device, DEVMODEA* out, const DEVMODEA* in,
                                uint32_t mode) override;
    int32_t DeviceCapabilitiesA(const char* device, const char* port, uint16_t capability, char* output,
                                const DEVMODEA* devmode) override;
    bool EnumFormsA(PrinterHandle handle, uint32_t level, uint8_t* buffer, uint32_t size, uint32_t* needed,
                    uint32_t* returned) override;
    bool GetDefaultPrinter(DefaultPrinter& printer, uint32_t& dialogError) override;
    std::unique_ptr<gdi::DeviceContext> CreateDCA(const char* driver, const char* device, const char* output,
                                                  const DEVMODEA* devmode) override;
    std::unique_ptr<gdi::DeviceContext> CreateICA(const char* driver, const char* device, const char* output,
                                                  const DEVMODEA* devmode) override;

    // The driver's settings merged with `in` (null: the defaults), public and private part:
    // fields the driver knows are taken when they are valid for it; the private bytes only
    // when their size, version and checksum are the driver's.
    static std::vector<uint8_t> MergeDevMode(const PrinterDecl& printer, const DEVMODEA* in);
    // The caps of a context on the printer with those settings.
    static gdi::DeviceCaps CapsFor(const PrinterDecl& printer, const DEVMODEA& settings);

protected:
    // The printer of that name (ignoring case), copied under the lock; none when unknown.
    std::optional<PrinterDecl> FindPrinter(const char* name) const;
    std::optional<PrinterDecl> PrinterOf(PrinterHandle handle) const;

private:
    std::unique_ptr<gdi::DeviceContext> MakeContext(const char* device, const DEVMODEA* devmode, bool information);

    mutable std::mutex m_mutex;
    PrinterSet m_set;
    std::shared_ptr<Spooler> m_spooler;
    std::map<PrinterHandle, std::string> m_open;
    PrinterHandle m_nextHandle = 0x100;
};

} // namespace spool
