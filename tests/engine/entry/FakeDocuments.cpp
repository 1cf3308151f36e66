#include "FakeDocuments.h"

namespace fake {

namespace {

Run* AsRun(CPrintDoc* document)
{
    return reinterpret_cast<Run*>(document);
}

} // namespace

Document::~Document()
{
    for (auto& run : runs)
        delete run.second;
}

void Document::AddClient()
{
    ++clients;
    ++handles;
}

bool Document::ReleaseHandle()
{
    return --handles == 0;
}

bool Document::Print(int32_t first, int32_t last, PrintPostAction postAction)
{
    m_owner.log.push_back("Print " + std::to_string(first) + " " + std::to_string(last) + " " +
                          std::to_string(postAction));
    if (!acceptPrint)
        return false;
    m_owner.pushed.push_back("print");
    AddClient();
    return true;
}

void Document::SetPreviewStrings(const Chaine& waitMessage, const Chaine& endMessage)
{
    m_owner.log.push_back(std::string("SetPreviewStrings ") + waitMessage.GetString() + "|" + endMessage.GetString());
}

bool Document::Apercu(CDocument* /*hostDocument*/)
{
    m_owner.log.push_back("Apercu");
    if (!acceptPreview)
        return false;
    AddClient();
    return true;
}

void Document::Add(CPrintDoc* subDocument, SPrintBase* request)
{
    std::unique_ptr<Run> run(AsRun(subDocument));
    if (aborted) {
        m_owner.log.push_back("Add (deleted)");
        delete request;
        return;
    }
    m_owner.log.push_back("Add");
    if (run->holdsClient)
        AddClient();
    runs.emplace_back(std::move(run), request);
    ++handles; // the generation job's
    m_owner.pushed.push_back("generation");
    m_owner.m_jobs.push_back({this, runs.size() - 1});
}

bool Document::Close()
{
    m_owner.log.push_back("Close");
    return ReleaseHandle();
}

bool Document::RemoveClient()
{
    m_owner.log.push_back("RemoveClient");
    if (--clients == 0)
        Abort();
    return ReleaseHandle();
}

bool Document::Abort()
{
    if (!aborted)
        m_owner.log.push_back("Abort");
    aborted = true;
    return true;
}

Documents::~Documents() = default;

ICompositeDoc* Documents::GetNew(const Chaine& name)
{
    log.push_back(std::string("GetNew ") + name.GetString());
    documents.push_back(std::make_unique<Document>(*this, name));
    Document& document = *documents.back();
    document.acceptPrint = acceptPrint;
    document.acceptPreview = acceptPreview;
    document.AddClient();
    return &document;
}

CPrintDoc* Documents::NewSubDocument(const Chaine& name, SPrintBase* request, ReportCallback callback,
                                     DDico* /*dictionary*/, const CListFormat* /*formats*/)
{
    log.push_back(std::string("NewSubDocument ") + name.GetString());
    auto* run = new Run{name, callback, (request->GetFlags() & kPrintExportCsv) != 0};
    return reinterpret_cast<CPrintDoc*>(run);
}

void Documents::Destroy(ICompositeDoc* document)
{
    log.push_back("Destroy");
    static_cast<Document*>(document)->destroyed = true;
}

void Documents::RunJobs()
{
    std::vector<Job> jobs;
    jobs.swap(m_jobs);
    for (const Job& job : jobs) {
        Document& document = *job.document;
        auto& [run, request] = document.runs[job.run];
        if (!document.aborted && run->callback) {
            SReport report{request, reinterpret_cast<CPrintDoc*>(run.get())};
            run->callback(&report);
        }
        delete request;
        request = nullptr;
        bool last = false;
        if (run->holdsClient) {
            if (--document.clients == 0)
                document.Abort();
            last = document.ReleaseHandle();
        }
        if (!last)
            last = document.ReleaseHandle();
        if (last)
            Destroy(&document);
    }
}

} // namespace fake
