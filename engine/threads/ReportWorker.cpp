#include "engine/threads/ReportWorker.h"

#include "engine/threads/ReportThreadsManager.h"
#include "foundation/locale/ELoc.h"
#include "platform/sys/Waitable.h"

ReportWorker::ReportWorker(ReportThreadsManager& manager, uint32_t id) : m_manager(manager), m_id(id)
{
    m_thread = sys::Thread::Begin(
        [this] {
            (void)ELoc::InitLanguage();
            return Run();
        },
        sys::THREAD_PRIORITY_BELOW_NORMAL);
}

ReportWorker::~ReportWorker()
{
    if (m_thread)
        m_thread->Join();
}

uint32_t ReportWorker::Run()
{
    // The first wait is the short one: a new worker is born for a job that is already queued.
    uint32_t idleLimit = m_manager.GetIdleLimits().shared;
    for (;;) {
        if (m_stop.IsSet())
            break;
        sys::Waitable* const handles[2] = {&m_stop, &m_manager.JobsAvailable()};
        const uint32_t result = sys::WaitForMultipleObjects(2, handles, false, idleLimit);
        if (result == sys::WAIT_OBJECT_0)
            break;
        if (result == sys::WAIT_OBJECT_0 + 1)
            iRunNextJob();
        else if (result == sys::WAIT_TIMEOUT) {
            // Decided under the manager's lock, so a job pushed meanwhile is either taken
            // here or finds this worker gone and starts another.
            if (m_manager.iLeaveWhenIdle(m_id))
                return 0;
            iRunNextJob();
        }
        idleLimit = m_manager.iIdleLimit();
    }
    m_manager.RemoveThread(m_id);
    return 0;
}

void ReportWorker::iRunNextJob()
{
    ThreadParams job = m_manager.PopJob();
    // An empty job (a wake-up left by a cancel) runs nothing and is not counted as work.
    IReportJobDocument* const document = job.Document();
    if (document) {
        SetCurrentJob(&job);
        (void)job.Run();
        SetCurrentJob(nullptr);
    }
    // Outside every lock: the last handle destroys the document. Its address is only
    // compared from here on.
    job.Release();
    m_manager.iJobDone(document);
}

bool ReportWorker::Stop(bool onlyWhenIdle)
{
    if (onlyWhenIdle && IsWorking())
        return false;
    m_stop.Set();
    return true;
}

bool ReportWorker::SetCurrentJob(ThreadParams* job)
{
    const sys::SingleLock hold(m_lock);
    m_current = job;
    return true;
}

bool ReportWorker::IsWorking() const
{
    const sys::SingleLock hold(m_lock);
    return m_current != nullptr;
}

Chaine ReportWorker::GetCurrentJobName() const
{
    const sys::SingleLock hold(m_lock);
    return m_current ? m_current->GetDocName() : Chaine();
}

ThreadParams ReportWorker::ShareCurrentJob() const
{
    const sys::SingleLock hold(m_lock);
    return m_current ? m_current->Share() : ThreadParams();
}

bool ReportWorker::AbortJob()
{
    // The document's abort takes the document's lock and then the manager's: never under
    // this worker's lock, which the manager takes after its own.
    ThreadParams job = ShareCurrentJob();
    return job.Abort();
}
