#pragma once
// What a generation job needs of its composite document: run or cancel one of its runs, abort
// it, name it, and count the job among the document's handles.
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
