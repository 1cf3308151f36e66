#pragma once
// The services the engine calls in the layers above it: declared printers, print queue,
// settings and PDF driver (output), rich-edit start-up and previews (user interface), the
// stop of running work, the report job queue and the composite documents. Each layer installs
// its own at start-up; until then the defaults do nothing (and there is no document system).
#include <cstdint>
#include <memory>

#include "engine/services/DocPrinter.h"
#include "engine/services/ReportDocuments.h"
#include "foundation/containers/PTableau.h"
#include "foundation/strings/Chaine.h"
#include "platform/win/WindowHandles.h"

class CDocument;
class CompositeDoc;
class IReportDocuments;
class IPrnEMailer;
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
    // Sends the e-mails the print jobs queued, on the calling thread; true when the queue
    // held any. The default has none.
    virtual bool SendWaitingEMails() { return false; }
    // The mailer the e-mail queue sends through; null brings back the engine's own.
    virtual void SetPrnEMailer(IPrnEMailer* /*mailer*/) {}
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
    // The wait cursor of the host's application, shown while the host waits for work to end.
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
    // Enables or disables the calling thread's main window, looked up at each call; nothing
    // when it has none.
    virtual void EnableMainWindow(bool /*enable*/) {}
};

// A queue of jobs run on worker threads, as the host's controls see it: the print queue
// installs its own; the default is a queue that never has work.
class IRunningWork {
public:
    virtual ~IRunningWork() = default;
    // Jobs queued plus jobs running.
    virtual uint32_t GetTotalNBJobs() { return 0; }
    virtual uint32_t GetNbWorkingThreads() { return 0; }
    // The names of the documents of the running jobs.
    virtual PTableau<Chaine> GetCurrentJobNames() { return {}; }
    // These three dispatch the calling thread's messages while they wait (sys::INFINITE: no
    // limit) and answer false when the limit passed first.
    virtual bool WaitAllJobs(uint32_t /*milliseconds*/) { return true; }
    // Cancels the queued jobs and aborts the running ones; then, limit not 0, waits.
    virtual bool CancelAllJobs(uint32_t /*milliseconds*/) { return true; }
    virtual bool StopAllThreads(uint32_t /*milliseconds*/) { return true; }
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
// The installed queue, else the engine's report thread manager once the engine's load-time
// objects exist; null before.
IReportJobs* ReportJobs();
// The engine's own queue while its report thread manager exists: the first manager to claim
// the place keeps it until it gives it back (a test's own load-time objects never take it).
bool ClaimDefaultReportJobs(IReportJobs* jobs);
void ReleaseDefaultReportJobs(IReportJobs* jobs);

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
