#include "platform/spool/FakePrintSystem.h"

#include <algorithm>
#include <cctype>

#include "platform/win/LastError.h"

namespace spool {

PrinterDecl FakePrintSystem::Laser(const std::string& name, const std::string& driver)
{
    PrinterDecl p;
    p.name = name;
    p.port = "LPT1:";
    p.driver = driver;
    p.dpiX = p.dpiY = 300;
    p.papers.push_back({DMPAPER_A4, "A4", {2100, 2970}, {50, 50, 50, 50}});
    p.forms.push_back({"A4", {2100, 2970}, true});
    p.maxCopies = 99;
    p.duplex = true;
    p.collate = true;
    return p;
}

PrinterDecl FakePrintSystem::CharPrinter(const std::string& name, const std::string& driver)
{
    PrinterDecl p = Laser(name, driver);
    p.technology = DT_CHARSTREAM;
    p.dpiX = 120;
    p.dpiY = 72;
    p.duplex = false;
    p.collate = false;
    p.maxCopies = 1;
    return p;
}

void FakePrintSystem::AddPrinter(PrinterDecl printer)
{
    PrinterSet set = Printers();
    set.printers.push_back(std::move(printer));
    SetPrinters(std::move(set));
}

void FakePrintSystem::SetDefaultPrinter(const std::string& name)
{
    PrinterSet set = Printers();
    set.defaultPrinter = name;
    SetPrinters(std::move(set));
}

std::string FakePrintSystem::Key(const char* name) const
{
    std::string k = name ? name : "";
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return k;
}

namespace {
template <class C>
void Toggle(C& set, const std::string& key, bool on)
{
    if (on)
        set.insert(key);
    else
        set.erase(key);
}
} // namespace

void FakePrintSystem::FailOpen(const std::string& printer, bool fail)
{
    std::scoped_lock lock(m_fakeMutex);
    Toggle(m_failOpen, Key(printer.c_str()), fail);
}

void FakePrintSystem::FailDocumentProperties(const std::string& printer, bool sizeQuery, bool fail)
{
    std::scoped_lock lock(m_fakeMutex);
    Toggle(sizeQuery ? m_failSize : m_failMerge, Key(printer.c_str()), fail);
}

void FakePrintSystem::FailGetPrinter(const std::string& printer, uint32_t error)
{
    std::scoped_lock lock(m_fakeMutex);
    m_failGetPrinter[Key(printer.c_str())] = error;
}

void FakePrintSystem::FailCreateDC(const std::string& printer, uint32_t error)
{
    std::scoped_lock lock(m_fakeMutex);
    m_failDC[Key(printer.c_str())] = error;
}

void FakePrintSystem::FailCreateIC(const std::string& printer, uint32_t error)
{
    std::scoped_lock lock(m_fakeMutex);
    m_failIC[Key(printer.c_str())] = error;
}

void FakePrintSystem::SetCapability(const std::string& printer, uint16_t capability, int32_t answer)
{
    std::scoped_lock lock(m_fakeMutex);
    m_answers[{Key(printer.c_str()), capability}] = answer;
}

int FakePrintSystem::Calls(const std::string& function) const
{
    std::scoped_lock lock(m_fakeMutex);
    const auto it = m_calls.find(function);
    return it == m_calls.end() ? 0 : it->second;
}

void FakePrintSystem::Count(const std::string& function)
{
    std::scoped_lock lock(m_fakeMutex);
    ++m_calls[function];
}

bool FakePrintSystem::OpenPrinterA(const char* name, PrinterHandle* handle)
{
    Count("OpenPrinter");
    {
        std::scoped_lock lock(m_fakeMutex);
        if (m_failOpen.count(Key(name))) {
            if (handle)
                *handle = kInvalidPrinter;
            win::SetLastError(ERROR_INVALID_PRINTER_NAME);
            return false;
        }
    }
    return DeclaredPrintSystem::OpenPrinterA(name, handle);
}

bool FakePrintSystem::GetPrinterA(PrinterHandle handle, uint32_t level, uint8_t* buffer, uint32_t size,
                                  uint32_t* needed)
{
    Count("GetPrinter");
    if (const std::optional<PrinterDecl> p = PrinterOf(handle)) {
        std::scoped_lock lock(m_fakeMutex);
        const auto it = m_failGetPrinter.find(Key(p->name.c_str()));
        if (it != m_failGetPrinter.end() && it->second != 0) {
            if (needed)
                *needed = 0;
            win::SetLastError(it->second);
            return false;
        }
    }
    return DeclaredPrintSystem::GetPrinterA(handle, level, buffer, size, needed);
}

int32_t FakePrintSystem::DocumentPropertiesA(PrinterHandle handle, const char* device, DEVMODEA* out,
                                             const DEVMODEA* in, uint32_t mode)
{
    Count("DocumentProperties");
    if (const std::optional<PrinterDecl> p = PrinterOf(handle)) {
        std::scoped_lock lock(m_fakeMutex);
        const std::string key = Key(p->name.c_str());
        if ((mode == 0 ? m_failSize : m_failMerge).count(key)) {
            win::SetLastError(ERROR_INVALID_PARAMETER);
            return -1;
        }
    }
    return DeclaredPrintSystem::DocumentPropertiesA(handle, device, out, in, mode);
}

int32_t FakePrintSystem::DeviceCapabilitiesA(const char* device, const char* port, uint16_t capability,
                                             char* output, const DEVMODEA* devmode)
{
    Count("DeviceCapabilities");
    {
        std::scoped_lock lock(m_fakeMutex);
        const auto it = m_answers.find({Key(device), capability});
        if (it != m_answers.end())
            return it->second;
    }
    return DeclaredPrintSystem::DeviceCapabilitiesA(device, port, capability, output, devmode);
}

std::unique_ptr<gdi::DeviceContext> FakePrintSystem::CreateDCA(const char* driver, const char* device,
                                                               const char* output, const DEVMODEA* devmode)
{
    Count("CreateDC");
    {
        std::scoped_lock lock(m_fakeMutex);
        const auto it = m_failDC.find(Key(device));
        if (it != m_failDC.end() && it->second != 0) {
            win::SetLastError(it->second);
            return nullptr;
        }
    }
    return DeclaredPrintSystem::CreateDCA(driver, device, output, devmode);
}

std::unique_ptr<gdi::DeviceContext> FakePrintSystem::CreateICA(const char* driver, const char* device,
                                                               const char* output, const DEVMODEA* devmode)
{
    Count("CreateIC");
    {
        std::scoped_lock lock(m_fakeMutex);
        const auto it = m_failIC.find(Key(device));
        if (it != m_failIC.end() && it->second != 0) {
            win::SetLastError(it->second);
            return nullptr;
        }
    }
    return DeclaredPrintSystem::CreateICA(driver, device, output, devmode);
}

} // namespace spool
