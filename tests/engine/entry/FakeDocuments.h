#pragma once
// A recording document system for the entry points: documents that count handles and clients
// as composite documents do, a generation queue run by hand, and one log of every call.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/ReportDocuments.h"
#include "engine/request/SPrintBase.h"

namespace fake {

// Stands for a sub-document; the entry points only pass its pointer on.
struct Run {
    Chaine name;
    ReportCallback callback = nullptr;
    bool holdsClient = false;
};

class Documents;

class Document : public ICompositeDoc {
public:
    Document(Documents& owner, const Chaine& name) : m_owner(owner), name(name) {}
    ~Document() override;

    bool Print(int32_t first, int32_t last, PrintPostAction postAction) override;
    void SetPreviewStrings(const Chaine& waitMessage, const Chaine& endMessage) override;
    bool Apercu(CDocument* hostDocument) override;
    void Add(CPrintDoc* subDocument, SPrintBase* request) override;
    bool Close() override;
    bool RemoveClient() override;
    bool Abort() override;
    bool IsAborted() const override { return aborted; }

    void AddClient();
    bool ReleaseHandle();

    Documents& m_owner;
    Chaine name;
    int handles = 1; // the opening handle
    int clients = 0;
    bool aborted = false;
    bool destroyed = false;
    bool acceptPrint = true;
    bool acceptPreview = true;
    std::vector<std::pair<std::unique_ptr<Run>, SPrintBase*>> runs;
};

class Documents : public IReportDocuments {
public:
    ~Documents() override;

    void LockAll() override { log.push_back("LockAll"); }
    void UnlockAll() override { log.push_back("UnlockAll"); }
    ICompositeDoc* GetNew(const Chaine& name) override;
    CPrintDoc* NewSubDocument(const Chaine& name, SPrintBase* request, ReportCallback callback, DDico* dictionary,
                              const CListFormat* formats) override;
    void Destroy(ICompositeDoc* document) override;

    // Runs the queued generation jobs in order: a job of an aborted document is cancelled.
    void RunJobs();
    Document& Last() { return *documents.back(); }

    std::vector<std::string> log;
    // The jobs pushed to the two queues, in push order ("print" or "generation").
    std::vector<std::string> pushed;
    std::vector<std::unique_ptr<Document>> documents;
    bool acceptPrint = true;
    bool acceptPreview = true;

private:
    friend class Document;
    struct Job {
        Document* document;
        size_t run;
    };
    std::vector<Job> m_jobs;
};

// The request of a run reports its own deletion.
class TracedRequest : public SPrintBase {
public:
    explicit TracedRequest(bool* deleted) : m_deleted(deleted) {}
    ~TracedRequest() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

} // namespace fake
