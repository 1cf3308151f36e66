#include "engine/document/CompositeDoc.h"

#include <algorithm>

#include "engine/document/CPrintDoc.h"
#include "engine/document/ReportJobs.h"
#include "engine/entry/EngineEntry.h"
#include "engine/entry/EngineGlobals.h"
#include "engine/services/EngineServices.h"
#include "engine/model/CExtendedModele.h"
#include "engine/model/CPrintModele.h"
#include "engine/request/EIdlePrintMessage.h"
#include "platform/hostlibs/Publication.h"
#include "platform/win/Resources.h"

namespace {

constexpr uint32_t kDefaultRectoVersoMessage = 15539;

DocumentList& List()
{
    return EngineGlobals::Instance().Documents();
}

// Declares the document cancellable on this thread for one scope.
class CancellableScope {
public:
    explicit CancellableScope(ICancellableThread* object) { DeclareCancellableThread(object); }
    ~CancellableScope() { ExitCancellableThread(); }
    CancellableScope(const CancellableScope&) = delete;
    CancellableScope& operator=(const CancellableScope&) = delete;
};

} // namespace

// --- Creation and lifetime ---

CompositeDoc::CompositeDoc(const Chaine& name) : m_name(name)
{
    {
        DocumentList& list = List();
        sys::SingleLock hold(list.lock);
        m_id = list.nextId++;
    }
    Open();
}

CompositeDoc::~CompositeDoc()
{
    {
        sys::SingleLock hold(m_lock);
        for (SReport& run : m_runs) {
            delete run.document;
            // A run that never ran (no generator) still has its request: nobody else can
            // reach it now.
            delete run.request;
        }
        m_runs.clear();
        for (unsigned i = 0; i < m_models.Size(); ++i)
            if (CExtendedModele* model = m_models.ValueAt(i))
                model->Release();
        m_models.Free();
        if (m_endNotification)
            m_endNotification->Release();
        m_endNotification = nullptr;
    }
    DocumentList& list = List();
    sys::SingleLock hold(list.lock);
    for (unsigned i = 0; i < list.documents.Size(); ++i)
        if (list.documents[i] == this) {
            list.documents.RemoveAt(i);
            break;
        }
    if (list.documents.Size() == 0)
        list.documents.Free();
}

CompositeDoc* CompositeDoc::GetNew(const Chaine& name)
{
    LockAll();
    auto* document = new CompositeDoc(name);
    List().documents.Add(document);
    document->AddClient();
    UnlockAll();
    return document;
}

CompositeDoc* CompositeDoc::StartNew(const Chaine& name, CDocument* hostDocument, bool print, bool preview)
{
    CompositeDoc* document = GetNew(name);
    if (print)
        document->Print(0, -1, kPostNothing);
    if (preview)
        document->Apercu(hostDocument);
    if ((print || preview) && document->RemoveClient()) {
        Destroy(document);
        return nullptr;
    }
    return document;
}

void CompositeDoc::LockAll()
{
    List().lock.Enter();
}

void CompositeDoc::UnlockAll()
{
    List().lock.Leave();
}

void CompositeDoc::Release(CompositeDoc* document)
{
    if (document && document->ReleaseHandle())
        Destroy(document);
}

void CompositeDoc::Destroy(CompositeDoc* document)
{
    delete document;
}

bool CompositeDoc::Open()
{
    sys::SingleLock hold(m_lock);
    m_flags.fetch_or(kOpen);
    m_flags.fetch_and(static_cast<uint8_t>(~kClosed));
    AllocHandle();
    return true;
}

CompositeDoc* CompositeDoc::AllocHandle()
{
    m_handles.fetch_add(1);
    return this;
}

bool CompositeDoc::ReleaseHandle()
{
    // Only the value the decrement gives decides: two releases never both see the end.
    return m_handles.fetch_sub(1) == 1;
}

bool CompositeDoc::AddClient()
{
    m_clients.fetch_add(1);
    AllocHandle();
    return true;
}

bool CompositeDoc::RemoveClient()
{
    if (m_clients.fetch_sub(1) == 1)
        Abort();
    return ReleaseHandle();
}

bool CompositeDoc::Close()
{
    LockAll();
    bool last = false;
    {
        sys::SingleLock hold(m_lock);
        m_flags.fetch_and(static_cast<uint8_t>(~kOpen));
        m_flags.fetch_or(kClosed);
        m_event.Set();
        last = ReleaseHandle();
    }
    if (last)
        Destroy(this);
    UnlockAll();
    return last;
}

bool CompositeDoc::IsClosed() const
{
    return (m_flags.load() & kClosed) != 0;
}

bool CompositeDoc::IsAborted() const
{
    return (m_flags.load() & kAborted) != 0;
}

uint32_t CompositeDoc::Size() const
{
    sys::SingleLock hold(m_lock);
    return static_cast<uint32_t>(m_runs.size());
}

bool CompositeDoc::iHasRuns() const
{
    return !m_runs.empty();
}

CPrintDoc* CompositeDoc::iSubDoc(uint32_t index) const
{
    return index < m_runs.size() ? m_runs[index].document : nullptr;
}

// --- Filling and generating ---

void CompositeDoc::Add(CPrintDoc* subDocument, SPrintBase* request)
{
    sys::SingleLock hold(m_lock);
    if (IsAborted()) {
        delete subDocument;
        delete request;
        return;
    }
    subDocument->Reset();
    if (!request || !request->GetNoEncrypt())
        m_flags.fetch_and(static_cast<uint8_t>(~kNoEncrypt));
    m_runs.push_back(SReport{request, subDocument});
    const auto index = static_cast<int32_t>(m_runs.size() - 1);
    if (subDocument->HoldsClient())
        AddClient();
    if (subDocument->GetState() == CPrintDoc::kGenerator)
        iRequestGen(index);
    m_event.Pulse();
}

void CompositeDoc::iRequestGen(int32_t index)
{
    CPrintDoc* sub = iSubDoc(static_cast<uint32_t>(index));
    sub->SetState(CPrintDoc::kQueued);
    IReportJobs* jobs = ReportJobs();
    // With no worker to take it the run ends at once, so that nobody waits for its pages.
    if (!jobs || !jobs->PushJob(this, index))
        CancelSub(index);
}

bool CompositeDoc::GenReport(int32_t index)
{
    if (IsAborted()) {
        CancelSub(index);
        return false;
    }
    CancellableScope cancellable(this);
    SReport* run = nullptr;
    CPrintDoc* sub = nullptr;
    Chaine path;
    {
        sys::SingleLock hold(m_lock);
        if (index < 0 || static_cast<std::size_t>(index) >= m_runs.size())
            return false;
        run = &m_runs[static_cast<std::size_t>(index)];
        sub = run->document;
        if (sub->GetState() == CPrintDoc::kEnded)
            return false;
        sub->SetPrintModele(std::make_unique<CPrintModele>());
        path = sub->GetModelPath();
    }
    // Loaded without the document's lock, so that readers never stall behind a load.
    CExtendedModele* model = GetModele(path);
    bool held = false;
    {
        sys::SingleLock hold(m_lock);
        if (model)
            held = sub->GetPrintModele()->SetModele(model);
        if (!held)
            sub->SetPrintModele(nullptr);
    }
    if (model)
        model->Release();
    if (!held) {
        iEndRun(index);
        return false;
    }

    sub->SetState(CPrintDoc::kRunning);
    if (ReportCallback callback = sub->GetCallback()) {
        // No lock is held here; whatever the host throws ends the run like a return.
        try {
            (void)callback(run);
        } catch (...) {
        }
    }
    sub->SetState(CPrintDoc::kEnded);
    sub->MarkEnded();
    sub->End(run->request);
    if (sub->HoldsClient())
        RemoveClient();
    SPrintBase* request = nullptr;
    {
        sys::SingleLock hold(m_lock);
        request = std::exchange(run->request, nullptr);
    }
    delete request;
    return true;
}

bool CompositeDoc::CancelSub(int32_t index)
{
    iEndRun(index);
    return false;
}

void CompositeDoc::iEndRun(int32_t index)
{
    SPrintBase* request = nullptr;
    {
        sys::SingleLock hold(m_lock);
        if (index < 0 || static_cast<std::size_t>(index) >= m_runs.size())
            return;
        SReport& run = m_runs[static_cast<std::size_t>(index)];
        CPrintDoc* sub = run.document;
        if (sub->GetState() == CPrintDoc::kEnded && !run.request)
            return;
        sub->MarkEnded();
        sub->End(run.request);
        if (sub->HoldsClient())
            RemoveClient();
        request = std::exchange(run.request, nullptr);
        sub->SetState(CPrintDoc::kEnded);
    }
    delete request;
}

bool CompositeDoc::Abort()
{
    sys::SingleLock hold(m_lock);
    m_flags.fetch_or(kAborted);
    IReportJobs* jobs = ReportJobs();
    const bool result = jobs ? jobs->CancelThisDoc(this) : true;
    (void)PrintQueue().RemoveDocJobs(this);
    for (SReport& run : m_runs)
        run.document->MarkAborted();
    m_event.Set();
    return result;
}

CExtendedModele* CompositeDoc::GetModele(const Chaine& path)
{
    for (;;) {
        // Taken before the look-up, so the end of another run's load is never missed.
        const uint64_t ticket = m_modelEvent.Ticket();
        {
            sys::SingleLock hold(m_lock);
            if (m_models.Find(path) < 0) {
                m_models.Find(path, kFindOrAdd);
                break;
            }
            const int i = m_models.Find(path);
            if (CExtendedModele* model = m_models.ValueAt(static_cast<unsigned>(i))) {
                model->AddRef();
                return model;
            }
        }
        m_modelEvent.WaitSince(ticket, sys::INFINITE);
    }

    // This run holds the path's placeholder: it loads, then publishes under the lock.
    auto* model = new CExtendedModele();
    bool loaded = false;
    try {
        loaded = model->LoadFromLibrary(path);
    } catch (...) {
        loaded = false;
    }
    {
        sys::SingleLock hold(m_lock);
        const int i = m_models.Find(path);
        if (loaded && i >= 0) {
            m_models[static_cast<unsigned>(i)].value = model;
            model->AddRef();
        } else {
            if (i >= 0)
                m_models.RemoveAt(static_cast<unsigned>(i));
            model->Release();
            model = nullptr;
        }
    }
    m_modelEvent.Pulse();
    return model;
}

CompositeDoc::StepState CompositeDoc::GetReportState()
{
    sys::SingleLock hold(m_lock);
    bool allQueued = true;
    for (std::size_t i = 0; i < m_runs.size(); ++i) {
        switch (m_runs[i].document->GetState()) {
        case CPrintDoc::kGenerator: iRequestGen(static_cast<int32_t>(i)); return kStepQueued;
        case CPrintDoc::kRunning: return kStepRunning;
        case CPrintDoc::kQueued: break;
        default: allQueued = false; break;
        }
    }
    return allQueued ? kStepQueued : kStepWaiting;
}

// --- Pages ---

CPrintDoc* CompositeDoc::iGetSubDoc(int32_t k, bool wait)
{
    if (k < 0)
        return nullptr;
    for (;;) {
        const uint64_t ticket = m_event.Ticket();
        {
            sys::SingleLock hold(m_lock);
            if (static_cast<std::size_t>(k) < m_runs.size())
                return m_runs[static_cast<std::size_t>(k)].document;
            if (!wait || IsClosed() || IsAborted())
                return nullptr;
        }
        m_event.WaitSince(ticket, sys::INFINITE);
    }
}

CPrintDoc* CompositeDoc::iFindDocFromPage(int32_t page, int32_t* localPage, int32_t* runIndex, bool wait)
{
    if (page < 0)
        return nullptr;
    int32_t k = 0;
    CPrintDoc* sub = iGetSubDoc(0, wait);
    while (sub) {
        if (sub->WaitForPage(static_cast<uint32_t>(page), wait))
            break;
        // Without waiting, a run still recording may yet hold the page.
        if (!wait && !sub->IsFinished())
            return nullptr;
        page -= static_cast<int32_t>(sub->GetPageCount());
        sub = iGetSubDoc(++k, wait);
    }
    if (sub) {
        if (localPage)
            *localPage = page;
        if (runIndex)
            *runIndex = k;
    }
    return sub;
}

int32_t CompositeDoc::GetMaxPage() const
{
    sys::SingleLock hold(m_lock);
    int32_t pages = 0;
    for (const SReport& run : m_runs) {
        pages += static_cast<int32_t>(run.document->GetPageCount());
        if (!run.document->IsFinished())
            break;
    }
    return pages;
}

bool CompositeDoc::IsEnd() const
{
    sys::SingleLock hold(m_lock);
    if (!IsClosed())
        return false;
    return std::all_of(m_runs.begin(), m_runs.end(), [](const SReport& run) { return run.document->IsFinished(); });
}

std::unique_ptr<gdi::EnhMetaFile> CompositeDoc::GetPage(int32_t page)
{
    sys::SingleLock hold(m_lock);
    int32_t local = 0;
    CPrintDoc* sub = iFindDocFromPage(page, &local, nullptr, false);
    return sub ? sub->GetEnhMetaFile(static_cast<uint32_t>(local)) : nullptr;
}

Chaine CompositeDoc::GetPageFileName(int32_t page)
{
    sys::SingleLock hold(m_lock);
    int32_t local = 0;
    Chaine name;
    if (CPrintDoc* sub = iFindDocFromPage(page, &local, nullptr, false))
        sub->GetPageFileName(static_cast<uint32_t>(local), name);
    return name;
}

Chaine CompositeDoc::GetRectoVersoMessage(int32_t page)
{
    sys::SingleLock hold(m_lock);
    CPrintDoc* sub = iFindDocFromPage(page, nullptr, nullptr, false);
    if (!sub)
        return Chaine();
    if (!sub->GetRectoVersoMessage().IsEmpty())
        return sub->GetRectoVersoMessage();
    return Chaine(kDefaultRectoVersoMessage, win::EngineModule());
}

NUVPrn::BridleMode CompositeDoc::GetPageBridle(int32_t page)
{
    CPrintDoc* sub = iFindDocFromPage(page, nullptr, nullptr);
    return sub ? sub->GetPageStatus() : 0;
}

gdi::HBITMAP CompositeDoc::PageToBitmap(int32_t /*page*/)
{
    return gdi::kNullObject;
}

void CompositeDoc::ReplayPage(int32_t page)
{
    CPrintDoc* sub = iFindDocFromPage(page, nullptr, nullptr);
    if (sub && sub->IsFinished())
        sub->Reset();
}

void CompositeDoc::PlayPageOverlay(gdi::HDC /*dc*/, const RECT& /*page*/, NUVPrn::BridleMode /*status*/,
                                   bool /*under*/)
{
}

// --- Progress and texts ---

int32_t CompositeDoc::GetProgressMax() const
{
    sys::SingleLock hold(m_lock);
    int32_t total = 0;
    for (const SReport& run : m_runs)
        total += run.document->GetProgressMax();
    return total;
}

int32_t CompositeDoc::GetProgressPosition(int32_t* maximum) const
{
    sys::SingleLock hold(m_lock);
    int32_t position = 0;
    int32_t total = 0;
    for (const SReport& run : m_runs) {
        int32_t runMaximum = 0;
        position += run.document->GetProgressPosition(&runMaximum);
        total += runMaximum;
    }
    if (maximum)
        *maximum = total;
    return position;
}

uint32_t CompositeDoc::GetProgressText(Chaine& text) const
{
    sys::SingleLock hold(m_lock);
    if (m_runs.empty()) {
        text.Empty();
        return 0;
    }
    return m_runs.front().document->GetProgressText(text);
}

uint32_t CompositeDoc::GetProgressTextStep() const
{
    sys::SingleLock hold(m_lock);
    return m_runs.empty() ? 0 : m_runs.front().document->GetProgressTextStep();
}

Chaine CompositeDoc::GetWaitMessage() const
{
    sys::SingleLock hold(m_lock);
    return m_waitMessage;
}

Chaine CompositeDoc::GetEndMessage() const
{
    sys::SingleLock hold(m_lock);
    return m_endMessage;
}

void CompositeDoc::SetPreviewStrings(const Chaine& waitMessage, const Chaine& endMessage)
{
    sys::SingleLock hold(m_lock);
    m_waitMessage = waitMessage;
    m_endMessage = endMessage;
}

bool CompositeDoc::GetNoEncrypt() const
{
    return (m_flags.load() & kNoEncrypt) != 0;
}

// --- Output ---

bool CompositeDoc::Print(int32_t first, int32_t last, PrintPostAction postAction)
{
    sys::SingleLock hold(m_lock);
    return PrintQueue().QueuePrint(this, first, last, postAction);
}

bool CompositeDoc::PrintDirect(int32_t first, int32_t last, IDocPrinter* printer, ConvProtocolId protocol)
{
    return PrintQueue().PrintDirect(this, first, last, printer, protocol, NUVPrn::IsInteractive());
}

bool CompositeDoc::Export(const Chaine& path, ConvProtocolId protocol)
{
    constexpr int32_t kConversionPrinter = 4;
    std::unique_ptr<IDocPrinter> printer = OutputServices().CopyDeclaredPrinter(kConversionPrinter);
    if (!printer)
        return false;
    printer->SetPrefOutputFileName(path, !GetNoEncrypt());
    const std::vector<ConvProtocolId> offered = printer->GetConvProtocols();
    if (!printer->UsesConvProtocol() || std::find(offered.begin(), offered.end(), protocol) == offered.end())
        return false;
    return PrintDirect(0, -1, printer.get(), protocol);
}

bool CompositeDoc::Apercu(CDocument* hostDocument)
{
    IApView* view = UiServices().CreatePreview(hostDocument);
    if (!view)
        return false;
    view->InitDoc(this);
    return true;
}

void CompositeDoc::SetCopies(uint16_t copies)
{
    sys::SingleLock hold(m_lock);
    for (SReport& run : m_runs)
        run.document->GetPrinter().SetCopies(copies);
}

void CompositeDoc::SetCollate(bool collate)
{
    sys::SingleLock hold(m_lock);
    for (SReport& run : m_runs)
        run.document->GetPrinter().SetCollate(collate);
}

IDocPrinter* CompositeDoc::GetRefPrinter(bool ignoreOutput)
{
    sys::SingleLock hold(m_lock);
    if (m_runs.empty())
        return nullptr;
    IDocPrinter& first = m_runs.front().document->GetPrinter();
    for (std::size_t i = 1; i < m_runs.size(); ++i)
        if (!first.IsSamePrinter(m_runs[i].document->GetPrinter(), ignoreOutput))
            return nullptr;
    return &first;
}

CompositeDoc::FileExportType CompositeDoc::IsFileExport() const
{
    sys::SingleLock hold(m_lock);
    if (m_runs.empty())
        return kNotFile;
    FileExportType result = kFile;
    for (const SReport& run : m_runs) {
        const CPrintDoc& sub = *run.document;
        if (sub.GetConvProtocol() == 0) {
            if (sub.GetPrinter().UsesFaxProtocol())
                return kFax;
            if (!sub.GetPrinter().UsesConvProtocol())
                return kNotFile;
            if (result != kFileOpen)
                result = kFile;
        } else if (result != kFileOpen) {
            result = (sub.GetFlags() & kPrintOpenOutput) ? kFileOpen : kFile;
        }
    }
    return result;
}

const EPDFEmail* CompositeDoc::GetDefaultPDFEmail() const
{
    sys::SingleLock hold(m_lock);
    for (const SReport& run : m_runs)
        if (const EPDFEmail* email = run.document->GetPDFEmail())
            return email;
    return nullptr;
}

bool CompositeDoc::PrintIsDisabled() const
{
    sys::SingleLock hold(m_lock);
    for (const SReport& run : m_runs) {
        const CPrintModele* holder = run.document->GetPrintModele();
        const CExtendedModele* model = holder ? holder->GetModele() : nullptr;
        if (model && model->forPreview == 0)
            return false;
    }
    return true;
}

bool CompositeDoc::EnvoieEtExportIsDisabled() const
{
    return PrintIsDisabled();
}

EPVSPublicationFiles* CompositeDoc::SetPVS(const EPVSPublicationHeader& header)
{
    auto* files = new EPVSPublicationFiles(header);
    EPVSPublicationQueue::Default().Add(files);
    files->Release();
    return files;
}

EIdlePrintMessage* CompositeDoc::PrintEndNotification() const
{
    sys::SingleLock hold(m_lock);
    return m_endNotification;
}

void CompositeDoc::SetPrintEndNotification(EIdlePrintMessage* message)
{
    sys::SingleLock hold(m_lock);
    if (message)
        message->AddRef();
    if (m_endNotification)
        m_endNotification->Release();
    m_endNotification = message;
}

// --- The document system ---

CompositeDocuments& CompositeDocuments::Instance()
{
    static CompositeDocuments documents;
    return documents;
}

CPrintDoc* CompositeDocuments::NewSubDocument(const Chaine& name, SPrintBase* request, ReportCallback callback,
                                              DDico* dictionary, const CListFormat* formats)
{
    auto* sub = new CPrintDoc(name, request);
    sub->SetGenerator(callback, dictionary, formats);
    return sub;
}

void CompositeDocuments::Destroy(ICompositeDoc* document)
{
    CompositeDoc::Destroy(static_cast<CompositeDoc*>(document));
}
