#pragma once
// What the entry points need of the composite documents and their sub-documents: a document
// receives the runs of one or more requests, prints them, previews them and governs its own
// lifetime by handles and clients. The document classes implement these interfaces and
// install the document system through InstallEngineServices.
#include <cstdint>

#include "foundation/strings/Chaine.h"

class CDocument;
class CListFormat;
class CPrintDoc;
class DDico;
class SPrintBase;
struct SReport;

// What the print job does with the produced files.
enum PrintPostAction : int32_t {
    kPostNothing = 0,
    kPostOpen = 1,
    kPostEmail = 2,
    kPostEmailTemporary = 3,
    kPostOpenAndEmail = 4,
};

// The host's report callback, called on a report worker with the run's context.
using ReportCallback = uint32_t (*)(SReport* report);

class ICompositeDoc {
public:
    // Queues a print job of pages [first, last] (-1: to the end) with a post action.
    virtual bool Print(int32_t first, int32_t last, PrintPostAction postAction) = 0;
    virtual void SetPreviewStrings(const Chaine& waitMessage, const Chaine& endMessage) = 0;
    // Opens a preview window on the document for the host's document.
    virtual bool Apercu(CDocument* hostDocument) = 0;
    // The document takes both; on an aborted document both are deleted at once.
    virtual void Add(CPrintDoc* subDocument, SPrintBase* request) = 0;
    // Releases the opening handle; true when that destroyed the document.
    virtual bool Close() = 0;
    // True when that released the last handle: the caller then destroys the document.
    virtual bool RemoveClient() = 0;
    virtual bool Abort() = 0;
    virtual bool IsAborted() const = 0;

protected:
    virtual ~ICompositeDoc() = default;
};

class IReportDocuments {
public:
    virtual ~IReportDocuments() = default;
    // The document list's lock, taken around GetNew.
    virtual void LockAll() = 0;
    virtual void UnlockAll() = 0;
    // A new open document; the caller holds its opening handle and one client.
    virtual ICompositeDoc* GetNew(const Chaine& name) = 0;
    // The sub-document of one run, built from the name and the request, with its generator
    // attached (the callback, the dictionary and the display formats).
    virtual CPrintDoc* NewSubDocument(const Chaine& name, SPrintBase* request, ReportCallback callback,
                                      DDico* dictionary, const CListFormat* formats) = 0;
    // Destroys a document whose last handle its caller released.
    virtual void Destroy(ICompositeDoc* document) = 0;
};

// The preview view as the entry points know it: it shows one document.
class IApView {
public:
    virtual void InitDoc(ICompositeDoc* document) = 0;

protected:
    IApView() = default;
    IApView(const IApView&) = default;
    IApView& operator=(const IApView&) = default;
    virtual ~IApView() = default;
};
