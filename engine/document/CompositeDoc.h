#pragma once
// A composite document: the report runs of one or more requests that the host sees, prints or
// sends as one document. Threads that come and go at different times share it (the host's,
// report workers, the print worker, previews), so its lifetime is counted: handles (whoever
// releases the last one destroys it, never under the document's own lock) and clients (the
// release of the last one aborts it). Pages of all runs are numbered in one sequence; readers
// wait for pages still being generated on the document's event (a run added) and on the
// sub-document's (a page recorded), never while holding a lock.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>

#include "engine/services/DocPrinter.h"
#include "engine/services/ReportDocuments.h"
#include "engine/request/SPrintBase.h"
#include "engine/threads/ReportJobDocument.h"
#include "foundation/collections/EAssociative.h"
#include "foundation/strings/Chaine.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/sys/CriticalSection.h"
#include "platform/sys/Event.h"
#include "toolslib/threads/CancellableThread.h"

class CDocument;
class CExtendedModele;
class CPrintDoc;
class EIdlePrintMessage;
class EPVSPublicationFiles;
struct EPVSPublicationHeader;

class CompositeDoc : public ICompositeDoc, public ICancellableThread, public IReportJobDocument {
public:
    enum FileExportType : int32_t { kNotFile = 0, kFile = 1, kFileOpen = 2, kFax = 3 };
    // What GetReportState answers: 1 some run is neither queued nor running, 2 every run is
    // queued (also without runs), 3 a run is running.
    enum StepState : int32_t { kStepWaiting = 1, kStepQueued = 2, kStepRunning = 3 };

    // Open, with one handle and no client; prefer GetNew.
    explicit CompositeDoc(const Chaine& name);
    CompositeDoc(const CompositeDoc&) = delete;
    CompositeDoc& operator=(const CompositeDoc&) = delete;

    // --- Creation and lifetime ---
    // Under the list's lock: a new document in the list; the caller holds the opening handle
    // and one client.
    static CompositeDoc* GetNew(const Chaine& name);
    // GetNew; Print(0, -1) when print, Apercu when preview; when either was done the
    // caller's client is released.
    static CompositeDoc* StartNew(const Chaine& name, CDocument* hostDocument, bool print, bool preview);
    static CompositeDoc* StartNew(const Chaine& name, CDocument* hostDocument, bool print)
    {
        return StartNew(name, hostDocument, print, !print);
    }
    static void LockAll();
    static void UnlockAll();
    // Releases a handle and destroys the document when it was the last: for holders outside
    // the document's lock.
    static void Release(CompositeDoc* document);
    // For the holder whose ReleaseHandle (or RemoveClient) returned true.
    static void Destroy(CompositeDoc* document);

    bool Open();
    CompositeDoc* AllocHandle();
    // True when that was the last handle: the caller then destroys the document.
    bool ReleaseHandle();
    // The handle of a queued or running generation job.
    void AddJobHandle() override { AllocHandle(); }
    void ReleaseJobHandle() override { Release(this); }
    bool AddClient();
    bool RemoveClient() override;
    bool Close() override;
    bool IsClosed() const;
    bool IsAborted() const override;
    bool IsCancelled() override { return IsAborted(); }
    const Chaine& Name() const override { return m_name; }
    uint32_t ID() const { return m_id; }
    uint32_t Size() const;
    int32_t HandleCount() const { return m_handles.load(); }
    int32_t ClientCount() const { return m_clients.load(); }

    // --- Filling and generating ---
    // The document owns both from here; on an aborted document both are deleted at once.
    void Add(CPrintDoc* subDocument, SPrintBase* request) override;
    // Runs run `index` on the calling (worker) thread: loads its model, calls the host's
    // callback with no lock held. False when the run was cancelled or its model failed.
    bool GenReport(int32_t index) override;
    // Ends run `index` without running it; false.
    bool CancelSub(int32_t index) override;
    bool Abort() override;
    // The model of the path (compared without case), loaded once and shared by the runs,
    // with one reference for the caller; null when it cannot be loaded. The load runs
    // outside the document's lock; call it without holding that lock (it may wait for
    // another run's load of the same path).
    CExtendedModele* GetModele(const Chaine& path);
    StepState GetReportState();

    // --- Pages, numbered from 0 across the runs ---
    // Pages known so far: those of the runs up to and including the first unfinished one.
    int32_t GetMaxPage() const;
    // Closed, and every run has finished.
    bool IsEnd() const;
    // These never wait: a page not yet recorded gives null / empty.
    std::unique_ptr<gdi::EnhMetaFile> GetPage(int32_t page);
    Chaine GetPageFileName(int32_t page);
    Chaine GetRectoVersoMessage(int32_t page);
    NUVPrn::BridleMode GetPageBridle(int32_t page);
    // Not drawn yet: null.
    gdi::HBITMAP PageToBitmap(int32_t page);
    void ReplayPage(int32_t page);
    // Run k; with wait, waits (no lock held) until it exists or the document is closed or
    // aborted. Null when it does not exist.
    CPrintDoc* iGetSubDoc(int32_t k, bool wait);
    // The run holding global page n, its local page and index; waits for pages and runs not
    // yet there unless `wait` is false. Null when none.
    CPrintDoc* iFindDocFromPage(int32_t page, int32_t* localPage, int32_t* runIndex, bool wait = true);

    // --- Progress and texts ---
    int32_t GetProgressMax() const;
    int32_t GetProgressPosition(int32_t* maximum) const;
    uint32_t GetProgressText(Chaine& text) const;
    uint32_t GetProgressTextStep() const;
    Chaine GetWaitMessage() const;
    Chaine GetEndMessage() const;
    void SetPreviewStrings(const Chaine& waitMessage, const Chaine& endMessage) override;
    bool GetNoEncrypt() const;

    // --- Output ---
    bool Print(int32_t first, int32_t last, PrintPostAction postAction) override;
    bool PrintDirect(int32_t first, int32_t last, IDocPrinter* printer, ConvProtocolId protocol);
    bool Export(const Chaine& path, ConvProtocolId protocol);
    bool Apercu(CDocument* hostDocument) override;
    void SetCopies(uint16_t copies);
    void SetCollate(bool collate);
    // The first run's printer when every run prints on the same printer; null otherwise.
    IDocPrinter* GetRefPrinter(bool ignoreOutput);
    FileExportType IsFileExport() const;
    const EPDFEmail* GetDefaultPDFEmail() const;
    bool PrintIsDisabled() const;
    bool EnvoieEtExportIsDisabled() const;
    // New publication files from the header, kept by the default publication queue; the
    // document itself is not changed.
    static EPVSPublicationFiles* SetPVS(const EPVSPublicationHeader& header);
    EIdlePrintMessage* PrintEndNotification() const;
    void SetPrintEndNotification(EIdlePrintMessage* message);
    // Not drawn yet: the overlays land with the drawing.
    static void PlayPageOverlay(gdi::HDC dc, const RECT& page, NUVPrn::BridleMode status, bool under);

protected:
    ~CompositeDoc() override;

private:
    friend class CompositeDocuments;
    bool iHasRuns() const;
    void iRequestGen(int32_t index);
    // Ends a run that will not (or no longer) run: the sub-document's end, its client, its
    // request. Takes the lock itself.
    void iEndRun(int32_t index);
    CPrintDoc* iSubDoc(uint32_t index) const;

    static constexpr uint8_t kOpen = 0x01;
    static constexpr uint8_t kClosed = 0x02;
    static constexpr uint8_t kAborted = 0x04;
    static constexpr uint8_t kNoEncrypt = 0x08;

    const Chaine m_name;
    std::atomic<int32_t> m_handles{0};
    std::atomic<int32_t> m_clients{0};
    uint32_t m_id = 0;
    mutable sys::CriticalSection m_lock;
    sys::Event m_event{true, false};
    // A deque keeps each element's address while it grows: the callback gets one of them.
    std::deque<SReport> m_runs;
    EIdlePrintMessage* m_endNotification = nullptr;
    std::atomic<uint8_t> m_flags{kNoEncrypt};
    // By model path; null while a run loads it (the others wait for the load to end).
    FDictionnaryNoCase<CExtendedModele*> m_models;
    // Pulsed when a model load ends, for runs that wait on another's load of the same path.
    sys::Event m_modelEvent{true, false};
    Chaine m_waitMessage;
    Chaine m_endMessage;
};

// The document system as the entry points see it (install it with InstallEngineServices).
class CompositeDocuments : public IReportDocuments {
public:
    static CompositeDocuments& Instance();
    void LockAll() override { CompositeDoc::LockAll(); }
    void UnlockAll() override { CompositeDoc::UnlockAll(); }
    ICompositeDoc* GetNew(const Chaine& name) override { return CompositeDoc::GetNew(name); }
    CPrintDoc* NewSubDocument(const Chaine& name, SPrintBase* request, ReportCallback callback, DDico* dictionary,
                              const CListFormat* formats) override;
    void Destroy(ICompositeDoc* document) override;
};
