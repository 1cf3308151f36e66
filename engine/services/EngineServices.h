#pragma once
// The services the engine calls in the layers above it: declared printers, print queue,
// settings and PDF driver (output), rich-edit start-up and previews (user interface), the
// stop of running work, the report job queue and the composite documents. Each layer installs
// its own at start-up; until then the defaults do nothing (and there is no document system).
#include <cstdint>
#include <memory>

#include "engine/services/DocPrinter.h"
#include "engine/services/ReportDocuments.h"
#include "platform/win/WindowHandles.h"

class CDocument;
class CompositeDoc;
class IReportDocuments;
class IReportJobs;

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
    // A copy of the declared printer of that id; the default is a plain one-copy printer
    // that neither converts nor faxes.
    virtual std::unique_ptr<IDocPrinter> CopyDeclaredPrinter(int32_t printerId)
    {
        return std::make_unique<DocPrinterValue>(printerId);
    }
};

// The print queue and the print job as the documents call them.
class IPrintQueue {
public:
    virtual ~IPrintQueue() = default;
    // Queues a job of pages [first, last] (-1: to the end) that takes a client of the
    // document. Called under the document's lock. The default queues nothing.
    virtual bool QueuePrint(CompositeDoc* /*document*/, int32_t /*first*/, int32_t /*last*/,
                            PrintPostAction /*postAction*/)
    {
        return false;
    }
    // Runs a job at once on the caller's thread, no document lock held.
    virtual bool PrintDirect(CompositeDoc* /*document*/, int32_t /*first*/, int32_t /*last*/,
                             IDocPrinter* /*printer*/, ConvProtocolId /*protocol*/, bool /*interactive*/)
    {
        return false;
    }
    // Empties the document's queued jobs. Called under the document's lock; the records'
    // clients are released after the queue's lock is left (their release may abort the
    // document, which calls back here).
    virtual bool RemoveDocJobs(CompositeDoc* /*document*/) { return true; }
};

class IUiServices {
public:
    virtual ~IUiServices() = default;
    virtual bool InitRichEdit() { return true; }
    virtual bool InitRichEdit2() { return true; }
    // A new preview window for the host's document; null when none can be shown.
    virtual IApView* CreatePreview(CDocument* /*hostDocument*/) { return nullptr; }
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
    IPrintQueue* print = nullptr;
    IReportJobs* jobs = nullptr;
};

// Null members stand for the defaults. Returns what was installed before.
EngineServices InstallEngineServices(const EngineServices& services);
IOutputServices& OutputServices();
IUiServices& UiServices();
IRunningWork& RunningWork();
// Null when no document system is installed.
IReportDocuments* ReportDocuments();
IPrintQueue& PrintQueue();
// Null when no report thread manager is installed.
IReportJobs* ReportJobs();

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
