#include "platform/pdfdriver/PdfDriver.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "platform/pdfdriver/DriverWriter.h"
#include "platform/spool/DeclaredPrintSystem.h"
#include "platform/spool/PrinterContext.h"
#include "platform/spool/SpoolTypes.h"
#include "platform/sys/Modules.h"
#include "platform/sys/PathMapping.h"

namespace pdfdriver {

namespace {

using Handle = void*;

struct DriverPrinter {
    std::string name;
    DriverSettings settings;
};

struct Driver {
    std::mutex mutex;
    InstallOptions options;
    bool installed = false;
    std::map<Handle, std::unique_ptr<DriverPrinter>> printers;
    std::vector<std::string> log;
    std::string lastError;
    std::function<void(const std::string&)> observer;
    // Titles held by "Lock".
    std::condition_variable released;
    std::set<std::string> locks;
    uint32_t lockTimeout = 30000;
};

Driver& TheDriver()
{
    // Never destroyed: contexts may end documents from other statics at exit.
    static Driver* driver = new Driver;
    return *driver;
}

std::string Text(const char* s) { return s ? "\"" + std::string(s) + "\"" : std::string("null"); }
std::string Secret(const char* s) { return s && *s ? "\"<redacted>\"" : "\"\""; }

// Called under the driver's lock.
void Log(Driver& d, std::string line) { d.log.push_back(std::move(line)); }

DriverPrinter* Find(Driver& d, Handle h)
{
    const auto it = d.printers.find(h);
    return it == d.printers.end() ? nullptr : it->second.get();
}

// The exported functions, with the signatures the control library gives them.

Handle DriverInit(const char* name)
{
    Driver& d = TheDriver();
    std::scoped_lock lock(d.mutex);
    Log(d, "DriverInit(" + Text(name) + ")");
    if (!name || !sys::SameFileName(name, d.options.printerName)) {
        d.lastError = "Printer not found";
        return nullptr;
    }
    auto printer = std::make_unique<DriverPrinter>();
    printer->name = name;
    Handle h = printer.get();
    d.printers.emplace(h, std::move(printer));
    return h;
}

int32_t DriverEnd(Handle h)
{
    Driver& d = TheDriver();
    std::scoped_lock lock(d.mutex);
    Log(d, "DriverEnd()");
    return d.printers.erase(h) ? 1 : 0;
}

gdi::HDC CDICreateDC(Handle h)
{
    Driver& d = TheDriver();
    std::scoped_lock lock(d.mutex);
    Log(d, "CDICreateDC()");
    DriverPrinter* p = Find(d, h);
    if (!p) {
        d.lastError = "Invalid printer handle";
        return nullptr;
    }
    spool::PrinterDecl decl = PrinterDeclaration(p->name);
    DEVMODEA settings = decl.defaults;
    if (p->settings.orientation == DMORIENT_PORTRAIT || p->settings.orientation == DMORIENT_LANDSCAPE)
        settings.dmOrientation = static_cast<int16_t>(p->settings.orientation);
    const gdi::DeviceCaps caps = spool::DeclaredPrintSystem::CapsFor(decl, settings);
    auto spooler = std::make_shared<spool::Spooler>();
    auto observer = d.observer;
    spooler->SetWriter(false, std::make_shared<DriverWriter>(p->settings, std::move(observer)));
    spool::ContextPrinter printer{p->name, decl.charsPerInch, decl.linesPerInch, decl.rotatedExtents};
    return std::make_unique<spool::PrinterContext>(caps, std::move(printer), std::move(spooler)).release();
}

int32_t SetOrientation(Handle h, int32_t orientation)
{
    Driver& d = TheDriver();
    std::scoped_lock lock(d.mutex);
    Log(d, "SetOrientation(" + std::to_string(orientation) + ")");
    DriverPrinter* p = Find(d, h);
    if (!p)
        return 0;
    p->settings.orientation = orientation;
    return 1;
}

int32_t GetOrientation(Handle h)
{
    Driver& d = TheDriver();
    std::scoped_lock lock(d.mutex);
    Log(d, "GetOrientation()");
    DriverPrinter* p = Find(d, h);
    return p ? p->settings.orientation : 0;
}

int32_t Lock(Handle, const char* title)
{
    Driver& d = TheDriver();
    std::unique_lock lock(d.mutex);
    Log(d, "Lock(" + Text(title) + ")");
    const std::string key = title ? title : "";
    const bool free = d.released.wait_for(lock, std::chrono::milliseconds(d.lockTimeout),
                                          [&] { return d.locks.count(key) == 0; });
    if (!free)
        return 0;
    d.locks.insert(key);
    return 1;
}

int32_t Unlock(Handle, const char* title, int32_t milliseconds)
{
    Driver& d = TheDriver();
    std::scoped_lock lock(d.mutex);
    Log(d, "Unlock(" + Text(title) + ", " + std::to_string(milliseconds) + ")");
    // Documents are written when they end, so nothing is left to wait for.
    if (!d.locks.erase(title ? title : ""))
        return 0;
    d.released.notify_all();
    return 1;
}

int32_t SetPrinterParamInt(Handle h, const char* name, int32_t value)
{
    Driver& d = TheDriver();
    std::scoped_lock lock(d.mutex);
    Log(d, "SetPrinterParamInt(" + Text(name) + ", " + std::to_string(value) + ")");
    DriverPrinter* p = Find(d, h);
    if (!p || !name)
        return 0;
    p->settings.intParams[name] = value;
    return 1;
}

int32_t GetPrinterParamInt(Handle h, const char* name)
{
    Driver& d = TheDriver();
    std::scoped_lock lock(d.mutex);
    Log(d, "GetPrinterParamInt(" + Text(name) + ")");
    DriverPrinter* p = Find(d, h);
    if (!p || !name)
        return 0;
    const auto it = p->settings.intParams.find(name);
    return it == p->settings.intParams.end() ? 0 : it->second;
}

int32_t SetFileNameOptions(Handle h, int32_t options)
{
    Driver& d = TheDriver();
    std::scoped_lock lock(d.mutex);
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<uint32_t>(options));
    Log(d, std::string("SetFileNameOptions(") + hex + ")");
    DriverPrinter* p = Find(d, h);
    if (!p)
        return 0;
    p->settings.fileNameOptions = options;
    return 1;
}

int32_t SetDefaultFileName(Handle h, const char* path)
{
    Driver& d = TheDriver();
    std::scoped_lock lock(d.mutex);
    Log(d, "SetDefaultFileName(" + Text(path) + ")");
    DriverPrinter* p = Find(d, h);
    if (!p || !path)
        return 0;
    p->settings.outputPath = sys::ResolvePath(path);
    return 1;
}

void SetOwnerPassword(Handle, const char* password)
{
    Driver& d = TheDriver();
    std::scoped_lock lock(d.mutex);
    // Documents are protected afterwards by EncryptPDFDocument, so the password is not kept.
    Log(d, "SetOwnerPassword(" + Secret(password) + ")");
}

void SetPermissions(Handle h, int32_t permissions)
{
    Driver& d = TheDriver();
    std::scoped_lock lock(d.mutex);
    Log(d, "SetPermissions(" + std::to_string(permissions) + ")");
    if (DriverPrinter* p = Find(d, h))
        p->settings.permissions = permissions;
}

int32_t EncryptPDFDocument(const char* file, const char* owner, const char* user, uint32_t permissions)
{
    Driver& d = TheDriver();
    {
        std::scoped_lock lock(d.mutex);
        Log(d, "EncryptPDFDocument(" + Text(file) + ", " + Secret(owner) + ", " + Secret(user) + ", " +
                   std::to_string(static_cast<int32_t>(permissions)) + ")");
    }
    std::string error;
    const bool ok = file && EncryptPdf(sys::ResolvePath(file), owner ? owner : "", user ? user : "", permissions, error);
    if (!ok) {
        std::scoped_lock lock(d.mutex);
        d.lastError = file ? error : "No file";
    }
    return ok ? 1 : 0;
}

int32_t GetLastErrorMsg(char* buffer, int32_t size)
{
    Driver& d = TheDriver();
    std::scoped_lock lock(d.mutex);
    if (!buffer || size <= 0)
        return 0;
    const std::size_t n = std::min(d.lastError.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, d.lastError.data(), n);
    buffer[n] = '\0';
    return static_cast<int32_t>(n);
}

template <typename F>
sys::ModuleExport Export(const char* name, F f)
{
    return {name, reinterpret_cast<sys::FARPROC>(f)};
}

std::vector<sys::ModuleExport> Exports(const std::set<std::string>& missing)
{
    std::vector<sys::ModuleExport> all{
        Export("DriverInit", &DriverInit),
        Export("DriverEnd", &DriverEnd),
        Export("CDICreateDC", &CDICreateDC),
        Export("SetOrientation", &SetOrientation),
        Export("GetOrientation", &GetOrientation),
        Export("Lock", &Lock),
        Export("Unlock", &Unlock),
        Export("SetPrinterParamInt", &SetPrinterParamInt),
        Export("GetPrinterParamInt", &GetPrinterParamInt),
        Export("SetFileNameOptions", &SetFileNameOptions),
        Export("SetDefaultFileName", &SetDefaultFileName),
        Export("SetOwnerPassword", &SetOwnerPassword),
        Export("SetPermissions", &SetPermissions),
        Export("EncryptPDFDocument", &EncryptPDFDocument),
        Export("GetLastErrorMsg", &GetLastErrorMsg),
    };
    std::erase_if(all, [&](const sys::ModuleExport& e) { return missing.count(e.name) != 0; });
    return all;
}

} // namespace

bool Install(const InstallOptions& options)
{
    Uninstall();
    Driver& d = TheDriver();
    {
        std::scoped_lock lock(d.mutex);
        d.options = options;
        d.installed = true;
    }
    const uint32_t ms = uint32_t{options.major} << 16 | options.minor;
    const uint32_t ls = uint32_t{options.release} << 16;
    bool ok = true;
    for (const std::string& name : options.libraryNames)
        ok = sys::RegisterModule(name, Exports(options.missing)) && sys::SetModuleVersion(name, ms, ls) && ok;
    return ok;
}

void Uninstall()
{
    Driver& d = TheDriver();
    std::scoped_lock lock(d.mutex);
    if (d.installed)
        for (const std::string& name : d.options.libraryNames)
            sys::UnregisterModule(name);
    d.installed = false;
    d.printers.clear();
    d.log.clear();
    d.locks.clear();
    d.lastError.clear();
    d.observer = nullptr;
    d.lockTimeout = 30000;
}

spool::PrinterDecl PrinterDeclaration(const std::string& printerName)
{
    spool::PrinterDecl p;
    p.name = printerName;
    p.port = "nul:";
    p.driver = "Amyuni Document Converter";
    p.dpiX = p.dpiY = 300;
    p.color = true;
    p.papers = {{DMPAPER_A4, "A4", {2100, 2970}, {0, 0, 0, 0}},
                {DMPAPER_LETTER, "Letter", {2159, 2794}, {0, 0, 0, 0}}};
    spool::CompleteDefaults(p);
    return p;
}

std::vector<std::string> CallLog()
{
    Driver& d = TheDriver();
    std::scoped_lock lock(d.mutex);
    return d.log;
}

void SetWriteObserver(std::function<void(const std::string& path)> observer)
{
    Driver& d = TheDriver();
    std::scoped_lock lock(d.mutex);
    d.observer = std::move(observer);
}

void SetLockTimeout(uint32_t milliseconds)
{
    Driver& d = TheDriver();
    std::scoped_lock lock(d.mutex);
    d.lockTimeout = milliseconds;
}

} // namespace pdfdriver
