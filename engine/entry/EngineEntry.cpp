#include "engine/entry/EngineEntry.h"

#include "engine/entry/EngineGlobals.h"
#include "engine/services/EngineServices.h"
#include "engine/request/SPrintBase.h"
#include "engine/entry/PrnControl.h"

std::atomic<UseToolBarFunc> g_pUseToolBarFunc{nullptr};
std::atomic<bool> g_bBarCodesEnabled{false};

namespace {

std::atomic<bool> g_interactive{true};
std::atomic<bool> g_initialised{false};
std::atomic<ILinkEngineFactory*> g_linkEngineFactory{nullptr};

Chaine DocumentName(const SPrintBase& request, const char* modelName)
{
    return request.GetTitle().IsEmpty() ? Chaine(modelName) : request.GetTitle();
}

struct RunStart {
    IReportDocuments* documents = nullptr;
    Chaine name;
    CPrintDoc* run = nullptr;
};

// Names the document and builds the run's sub-document with its generator. Without a request
// or a document system nothing can run: false, and the request (the engine's from now on) is
// deleted.
bool StartRun(DDico* dictionary, const CListFormat* formats, const char* modelName, ReportCallback callback,
              SPrintBase* request, RunStart& start)
{
    if (!request)
        return false;
    start.documents = ReportDocuments();
    if (!start.documents) {
        delete request;
        return false;
    }
    start.name = DocumentName(*request, modelName);
    start.run = start.documents->NewSubDocument(start.name, request, callback, dictionary, formats);
    return true;
}

// A document of the caller's only receives the run; printing, preview and closing are the
// caller's. An aborted document deletes the run at once.
int AddToGiven(ICompositeDoc& document, CPrintDoc* run, SPrintBase* request)
{
    const bool aborted = document.IsAborted();
    document.Add(run, request);
    return aborted ? 0 : 1;
}

// Opens a new document through the document system, under the document list's lock.
ICompositeDoc* NewDocument(IReportDocuments& documents, const Chaine& name)
{
    documents.LockAll();
    ICompositeDoc* document = documents.GetNew(name);
    documents.UnlockAll();
    return document;
}

// Adds the run, then gives up the creator's opening handle and client. A run nobody will
// read is cancelled before it is queued, so its callback is never called.
void HandOver(IReportDocuments& documents, ICompositeDoc* document, CPrintDoc* run, SPrintBase* request,
              bool read)
{
    if (!read)
        document->Abort();
    document->Add(run, request);
    if (document->Close())
        return;
    if (document->RemoveClient())
        documents.Destroy(document);
}

} // namespace

void InitPrn(bool interactive)
{
    if (g_initialised.load())
        return;
    (void)EngineGlobals::Instance();
    g_interactive.store(interactive);
    g_initialised.store(true);
    OutputServices().InitEPrinter();
    OutputServices().SetPrintInteractive(interactive);
    // A failure of the rich-edit start-up is not reported.
    if (interactive && !UiServices().InitRichEdit())
        (void)UiServices().InitRichEdit2();
}

void ExitPrn()
{
    if (!g_initialised.load())
        return;
    (void)::StopAllThreads();
    OutputServices().ClearPrinters();
    OutputServices().DetachDefaultPdfPrinter();
    g_initialised.store(false);
}

PrintPostAction PostActionFromFlags(uint32_t flags)
{
    const bool open = (flags & kPrintOpenOutput) != 0;
    const bool email = (flags & kPrintEmailOutput) != 0;
    const bool temporary = (flags & kPrintEmailTemporary) != 0;
    if (open)
        return email ? kPostOpenAndEmail : kPostOpen;
    if (email)
        return temporary ? kPostEmailTemporary : kPostEmail;
    return kPostNothing;
}

int CreateReport(CWinApp* /*application*/, DDico* dictionary, const CListFormat* formats, HWND /*parent*/,
                 const char* modelName, ReportCallback callback, SPrintBase* request, ICompositeDoc* document,
                 int direct)
{
    RunStart start;
    if (!StartRun(dictionary, formats, modelName, callback, request, start))
        return 0;
    if (document)
        return AddToGiven(*document, start.run, request);
    const bool csvExport = (request->GetFlags() & kPrintExportCsv) != 0;
    const bool preview = NUVPrn::IsInteractive() && direct == 0 && !csvExport;
    const bool print = direct != 0 && !csvExport;

    ICompositeDoc* created = NewDocument(*start.documents, start.name);
    // Whoever holds a client of the document reads the run: the print job, the preview, or
    // the sub-document of a CSV export itself.
    bool read = csvExport;
    if (print)
        read = created->Print(0, -1, PostActionFromFlags(request->GetFlags())) || read;
    if (preview) {
        created->SetPreviewStrings(request->GetWaitMessage(), request->GetEndMessage());
        read = created->Apercu(request->GetHostDocument()) || read;
    }
    HandOver(*start.documents, created, start.run, request, read);
    return read ? 1 : 0;
}

int CreateReport(CWinApp* /*application*/, DDico* dictionary, const CListFormat* formats, HWND /*parent*/,
                 const char* modelName, ReportCallback callback, SPrintBase* request, ICompositeDoc* document,
                 IApView* view)
{
    RunStart start;
    if (!StartRun(dictionary, formats, modelName, callback, request, start))
        return 0;
    if (document)
        return AddToGiven(*document, start.run, request);

    ICompositeDoc* created = NewDocument(*start.documents, start.name);
    created->SetPreviewStrings(request->GetWaitMessage(), request->GetEndMessage());
    // The view holds a client of the document; without a view nothing reads the run.
    const bool read = view != nullptr || (request->GetFlags() & kPrintExportCsv) != 0;
    if (view)
        view->InitDoc(created);
    HandOver(*start.documents, created, start.run, request, read);
    return read ? 1 : 0;
}

int AddRubricToReport(const char* name, const void* data, SPrintBase* request)
{
    return request && request->AddRubricToReport(Chaine(name), data) ? 1 : 0;
}

const void* FindRubricToReport(const char* name, const SPrintBase* request)
{
    return request ? request->FindRubricToReport(Chaine(name)) : nullptr;
}

UseToolBarFunc SetUseToolBarFunc(UseToolBarFunc function)
{
    return g_pUseToolBarFunc.exchange(function);
}

namespace NUVPrn {

void SetLinkEngineFactory(ILinkEngineFactory* factory)
{
    g_linkEngineFactory.store(factory);
}

ILinkEngineFactory& GetLinkEngineFactory()
{
    ILinkEngineFactory* factory = g_linkEngineFactory.load();
    return factory ? *factory : EngineGlobals::Instance().DefaultLinkEngineFactory();
}

bool EnableBarCodes(bool enable)
{
    return g_bBarCodesEnabled.exchange(enable);
}

bool AreBarCodesEnabled()
{
    return g_bBarCodesEnabled.load();
}

bool IsInteractive()
{
    return g_interactive.load();
}

bool IsInitialised()
{
    return g_initialised.load();
}

} // namespace NUVPrn
