#pragma once
// What a generation job needs of its composite document (run or cancel one of its runs,
// abort it, name it, count the job among its handles), and the queue the documents push
// their jobs to (the report thread manager; another can be installed through
// EngineServices::jobs).
#include <cstdint>

#include "foundation/strings/Chaine.h"

class IReportJobDocument {
public:
    // Runs run `index` on the calling worker; the host's callback runs with no lock held.
    virtual bool GenReport(int32_t index) = 0;
    // Ends run `index` without running it.
    virtual bool CancelSub(int32_t index) = 0;
    virtual bool Abort() = 0;
    // Fixed at creation: read without the document's lock.
    virtual const Chaine& Name() const = 0;
    // One more handle, for a job.
    virtual void AddJobHandle() = 0;
    // Gives a job's handle back; the last one destroys the document. Never called while a
    // thread manager's or worker's lock is held.
    virtual void ReleaseJobHandle() = 0;

protected:
    virtual ~IReportJobDocument() = default;
};

class IReportJobs {
public:
    virtual ~IReportJobs() = default;
    // Queues the generation of run `index`; the queued job takes a handle of its own and a
    // worker later calls document->GenReport(index), then gives the handle back. Called under
    // the document's lock: the queue takes only its own lock.
    virtual bool PushJob(IReportJobDocument* document, int32_t index) = 0;
    // Takes the document's queued jobs out; after leaving the queue's lock, for each:
    // document->CancelSub(index), then the job's handle given back. Called under the
    // document's lock. True.
    virtual bool CancelThisDoc(IReportJobDocument* document) = 0;
};
