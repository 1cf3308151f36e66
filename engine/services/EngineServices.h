#pragma once
// The services the engine calls in the layers above it: declared printers, print queue,
// settings and PDF driver (output), rich-edit start-up (user interface), the stop of running
// work, and the composite documents. Each layer installs its own at start-up; until then the
// defaults do nothing (and there is no document system).
#include <cstdint>

#include "platform/win/WindowHandles.h"

class IReportDocuments;

class IOutputServices {
public:
    virtual ~IOutputServices() = default;
    // Saves the locale and floating-point state restored after each printer context.
    virtual void InitEPrinter() {}
    virtual void SetPrintInteractive(bool /*interactive*/) {}
    // Empties the declared-printer list.
    virtual void ClearPrinters() {}
    virtual void DetachDefaultPdfPrinter() {}
    // The engine's default for a request's no-encryption setting.
    virtual bool GetDefaultNoCrypt() { return false; }
    // The printer's own set-up dialog on the declared printer of that id.
    virtual bool SetupPrinter(int32_t /*printerId*/, HWND /*parent*/) { return false; }
};

class IUiServices {
public:
    virtual ~IUiServices() = default;
    virtual bool InitRichEdit() { return true; }
    virtual bool InitRichEdit2() { return true; }
};

class IRunningWork {
public:
    virtual ~IRunningWork() = default;
    // Stops the print workers, then the report workers, without a time limit.
    virtual bool StopAllThreads() { return true; }
};

struct EngineServices {
    IOutputServices* output = nullptr;
    IUiServices* ui = nullptr;
    IRunningWork* work = nullptr;
    IReportDocuments* documents = nullptr;
};

// Null members stand for the defaults. Returns what was installed before.
EngineServices InstallEngineServices(const EngineServices& services);
IOutputServices& OutputServices();
IUiServices& UiServices();
IRunningWork& RunningWork();
// Null when no document system is installed.
IReportDocuments* ReportDocuments();

// Installs services for one scope (tests).
class ScopedEngineServices {
public:
    explicit ScopedEngineServices(const EngineServices& services) : m_previous(InstallEngineServices(services)) {}
    ~ScopedEngineServices() { InstallEngineServices(m_previous); }
    ScopedEngineServices(const ScopedEngineServices&) = delete;
    ScopedEngineServices& operator=(const ScopedEngineServices&) = delete;

private:
    EngineServices m_previous;
};
