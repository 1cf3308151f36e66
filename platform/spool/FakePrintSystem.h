#pragma once
// The print system for tests: declared printers given in code, with answers and failures
// programmed per printer (a refused open, a driver that fails DocumentProperties, a
// DeviceCapabilities answer of the test's choosing, a context that cannot be made) and a
// count of the calls made.
#include <map>
#include <set>
#include <string>

#include "platform/spool/DeclaredPrintSystem.h"

namespace spool {

class FakePrintSystem : public DeclaredPrintSystem {
public:
    using DeclaredPrintSystem::DeclaredPrintSystem;

    // A raster printer with one A4 paper (5 mm margins), or a character printer.
    static PrinterDecl Laser(const std::string& name, const std::string& driver = "Fake Laser");
    static PrinterDecl CharPrinter(const std::string& name, const std::string& driver = "Fake Text");

    void AddPrinter(PrinterDecl printer);
    // Empty: no default printer.
    void SetDefaultPrinter(const std::string& name);

    // Failures: each stays until cleared with the same call and `fail` false.
    void FailOpen(const std::string& printer, bool fail = true);
    // The size query (mode 0) or the call that writes settings (DM_OUT_BUFFER).
    void FailDocumentProperties(const std::string& printer, bool sizeQuery, bool fail = true);
    void FailGetPrinter(const std::string& printer, uint32_t error);
    void FailCreateDC(const std::string& printer, uint32_t error);
    void FailCreateIC(const std::string& printer, uint32_t error);
    // The DeviceCapabilities answer for one index, whatever the declaration says.
    void SetCapability(const std::string& printer, uint16_t capability, int32_t answer);

    int Calls(const std::string& function) const;

    bool OpenPrinterA(const char* name, PrinterHandle* handle) override;
    bool GetPrinterA(PrinterHandle handle, uint32_t level, uint8_t* buffer, uint32_t size,
                     uint32_t* needed) override;
    int32_t DocumentPropertiesA(PrinterHandle handle, const char* device, DEVMODEA* out, const DEVMODEA* in,
                                uint32_t mode) override;
    int32_t DeviceCapabilitiesA(const char* device, const char* port, uint16_t capability, char* output,
                                const DEVMODEA* devmode) override;
    std::unique_ptr<gdi::DeviceContext> CreateDCA(const char* driver, const char* device, const char* output,
                                                  const DEVMODEA* devmode) override;
    std::unique_ptr<gdi::DeviceContext> CreateICA(const char* driver, const char* device, const char* output,
                                                  const DEVMODEA* devmode) override;

private:
    std::string Key(const char* name) const;
    void Count(const std::string& function);

    mutable std::mutex m_fakeMutex;
    std::set<std::string> m_failOpen, m_failSize, m_failMerge;
    std::map<std::string, uint32_t> m_failGetPrinter, m_failDC, m_failIC;
    std::map<std::pair<std::string, uint16_t>, int32_t> m_answers;
    std::map<std::string, int> m_calls;
};

} // namespace spool
