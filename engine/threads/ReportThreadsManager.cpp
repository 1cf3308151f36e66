#include "engine/threads/ReportThreadsManager.h"

#include <algorithm>


#include "platform/sys/Clock.h"
#include "platform/sys/MessageQueue.h"
#include "platform/sys/Waitable.h"

namespace {

constexpr uint32_t kUnloadLimit = 30000;

// What is left of `limit` since `start` on the steady clock; 0 and INFINITE stay as they are.
uint32_t Remaining(uint32_t limit, uint64_t start)
{
    if (limit == 0 || limit == sys::INFINITE)
        return limit;
    const uint64_t elapsed = sys::GetTickCount64() - start;
    return elapsed >= limit ? 0 : static_cast<uint32_t>(limit - elapsed);
}

// Waits for the end of every thread, in groups a single wait accepts, within one limit.
bool WaitForThreads(const std::vector<std::shared_ptr<sys::Thread>>& threads, uint32_t limit)
{
    const uint64_t start = sys::GetTickCount64();
    for (std::size_t first = 0; first < threads.size(); first += sys::MAXIMUM_WAIT_OBJECTS) {
        const std::size_t count = std::min<std::size_t>(sys::MAXIMUM_WAIT_OBJECTS, threads.size() - first);
        std::vector<sys::Waitable*> handles;
        for (std::size_t i = 0; i < count; ++i)
            handles.push_back(threads[first + i].get());
        const uint32_t result = sys::WaitForMultipleObjects(static_cast<uint32_t>(count), handles.data(), true,
                                                            Remaining(limit, start));
        if (result != sys::WAIT_OBJECT_0)
            return false;
    }
    return true;
}

} // namespace

ReportThreadsManager::ReportThreadsManager(ReportIdleLimits limits) : m_idleLimits(limits) {}

ReportThreadsManager::~ReportThreadsManager()
{
    Shutdown();
}

void ReportThreadsManager::Shutdown()
{
    (void)CancelAllJobs(kUnloadLimit);
    // A worker still running uses this object: wait for it whatever the limit said.
    if (!StopAllThreads(kUnloadLimit))
        (void)StopAllThreads(sys::INFINITE);
    std::deque<ThreadParams> left;
    {
        const sys::SingleLock hold(m_lock);
        left.swap(m_queue);
    }
}

bool ReportThreadsManager::PushJob(ThreadParams job)
{
    WorkerList ended;
    {
        const sys::SingleLock hold(m_lock);
        m_queue.push_back(std::move(job));
        (void)m_jobsAvailable.Release(1);
        // Workers asked to stop do not count: they leave without taking more jobs.
        const uint32_t active = iActiveCount();
        if (active < m_maxWorkers)
            (void)SetNbThreads(active + 1);
        m_queueEmpty.Reset();
        ended = iTakeEnded();
    }
    return true;
}

bool ReportThreadsManager::PushJob(IReportJobDocument* document, int32_t index)
{
    return PushJob(ThreadParams(document, index));
}

ThreadParams ReportThreadsManager::PopJob()
{
    const sys::SingleLock hold(m_lock);
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        if (it->Document() && iIsRunning(it->Document()))
            continue;
        ThreadParams job = std::move(*it);
        m_queue.erase(it);
        if (job.Document())
            m_running.push_back(job.Document());
        return job;
    }
    // Only jobs of documents being generated: the count taken comes back when one ends.
    if (!m_queue.empty())
        ++m_deferred;
    return ThreadParams();
}

void ReportThreadsManager::iJobDone(const IReportJobDocument* document)
{
    const sys::SingleLock hold(m_lock);
    const auto found = std::find(m_running.begin(), m_running.end(), document);
    // Only the end of a real job can free a deferred one; giving the counts back after an
    // empty job would keep the workers spinning.
    if (document && found != m_running.end()) {
        m_running.erase(found);
        if (m_deferred > 0) {
            (void)m_jobsAvailable.Release(m_deferred);
            m_deferred = 0;
        }
    }
    iSetQueueState();
}

bool ReportThreadsManager::iCheckJobs()
{
    const sys::SingleLock hold(m_lock);
    iSetQueueState();
    return true;
}

void ReportThreadsManager::iSetQueueState()
{
    // Set only when the last job has run, not merely been taken.
    if (m_queue.empty() && m_running.empty())
        m_queueEmpty.Set();
    else
        m_queueEmpty.Reset();
}

uint32_t ReportThreadsManager::SetNbThreads(uint32_t count)
{
    const sys::SingleLock hold(m_lock);
    const uint32_t before = static_cast<uint32_t>(m_workers.size());
    uint32_t active = iActiveCount();
    while (active < count) {
        m_workers.push_back(std::make_unique<ReportWorker>(*this, m_nextId++));
        ++active;
    }
    // Stopped workers stay listed until they leave; idle ones are asked first.
    for (auto& worker : m_workers) {
        if (active <= count)
            break;
        if (!worker->IsStopping() && worker->Stop(true))
            --active;
    }
    for (auto& worker : m_workers) {
        if (active <= count)
            break;
        if (!worker->IsStopping() && worker->Stop(false))
            --active;
    }
    iUpdateCount();
    return before;
}

uint32_t ReportThreadsManager::SetMaxNbThreads(uint32_t count)
{
    const sys::SingleLock hold(m_lock);
    const uint32_t before = m_maxWorkers;
    if (count != m_maxWorkers)
        m_maxWorkers = count == 0 ? 1 : count;
    return before;
}

uint32_t ReportThreadsManager::GetMaxNbThreads() const
{
    const sys::SingleLock hold(m_lock);
    return m_maxWorkers;
}

uint32_t ReportThreadsManager::GetNextWorkerId() const
{
    const sys::SingleLock hold(m_lock);
    return m_nextId;
}

bool ReportThreadsManager::RemoveThread(uint32_t id)
{
    const sys::SingleLock hold(m_lock);
    const auto found = std::find_if(m_workers.begin(), m_workers.end(),
                                    [id](const std::unique_ptr<ReportWorker>& worker) { return worker->GetId() == id; });
    if (found == m_workers.end())
        return false;
    m_retired.push_back(std::move(*found));
    m_workers.erase(found);
    iUpdateCount();
    return true;
}

uint32_t ReportThreadsManager::GetNbWorkingThreads() const
{
    const sys::SingleLock hold(m_lock);
    return static_cast<uint32_t>(m_running.size());
}

uint32_t ReportThreadsManager::GetTotalNBJobs() const
{
    const sys::SingleLock hold(m_lock);
    return static_cast<uint32_t>(m_queue.size() + m_running.size());
}

PTableau<Chaine> ReportThreadsManager::GetWorkingJobsNames() const
{
    PTableau<Chaine> names;
    const sys::SingleLock hold(m_lock);
    for (const auto& worker : m_workers)
        if (worker->IsWorking())
            names.Add(worker->GetCurrentJobName());
    return names;
}

bool ReportThreadsManager::iWaitForJobstoComplete(uint32_t milliseconds)
{
    const uint64_t start = sys::GetTickCount64();
    uint32_t remaining = milliseconds;
    for (;;) {
        sys::Waitable* const handles[1] = {&m_queueEmpty};
        const uint32_t result = sys::MsgWaitForMultipleObjects(1, handles, false, remaining, sys::QS_ALLEVENTS);
        if (result == sys::WAIT_OBJECT_0)
            return true;
        if (result == sys::WAIT_TIMEOUT || result == sys::WAIT_FAILED)
            return false;
        if (result == sys::WAIT_OBJECT_0 + 1) {
            sys::MSG message;
            if (sys::PeekMessage(message, sys::PM_REMOVE)) {
                (void)sys::TranslateMessage(message);
                (void)sys::DispatchMessage(message);
            }
        }
        remaining = Remaining(milliseconds, start);
    }
}

bool ReportThreadsManager::CancelAllJobs(uint32_t milliseconds)
{
    std::deque<ThreadParams> queued;
    std::vector<ThreadParams> running;
    {
        const sys::SingleLock hold(m_lock);
        queued.swap(m_queue);
        for (const auto& worker : m_workers)
            running.push_back(worker->ShareCurrentJob());
    }
    // The documents are reached with no lock of ours held: they take their own lock, then
    // ours again (an abort cancels the document's queued jobs).
    for (ThreadParams& job : queued)
        (void)job.Cancel();
    for (ThreadParams& job : running)
        (void)job.Abort();
    running.clear();
    (void)iCheckJobs();
    return milliseconds == 0 ? true : iWaitForJobstoComplete(milliseconds);
}

bool ReportThreadsManager::CancelThisDoc(IReportJobDocument* document)
{
    std::vector<ThreadParams> taken;
    {
        const sys::SingleLock hold(m_lock);
        for (auto it = m_queue.begin(); it != m_queue.end();) {
            if (it->Document() == document) {
                taken.push_back(std::move(*it));
                it = m_queue.erase(it);
            } else
                ++it;
        }
        if (!taken.empty())
            iSetQueueState();
    }
    for (ThreadParams& job : taken)
        (void)job.Cancel();
    return true;
}

bool ReportThreadsManager::StopAllThreads(uint32_t milliseconds)
{
    std::vector<std::shared_ptr<sys::Thread>> threads;
    {
        const sys::SingleLock hold(m_lock);
        (void)SetNbThreads(0);
        for (const auto& worker : m_workers)
            threads.push_back(worker->GetThread());
        for (const auto& worker : m_retired)
            threads.push_back(worker->GetThread());
    }
    const bool ended = threads.empty() || WaitForThreads(threads, milliseconds);
    WorkerList gone;
    {
        const sys::SingleLock hold(m_lock);
        gone = iTakeEnded();
    }
    return ended;
}

uint32_t ReportThreadsManager::iIdleLimit() const
{
    return GetNbThreads() > 1 ? m_idleLimits.shared : m_idleLimits.alone;
}

bool ReportThreadsManager::iLeaveWhenIdle(uint32_t id)
{
    const sys::SingleLock hold(m_lock);
    // A zero-time try: a job pushed since the wait ended is taken, not stranded.
    if (sys::WaitForSingleObject(m_jobsAvailable, 0) == sys::WAIT_OBJECT_0)
        return false;
    (void)RemoveThread(id);
    return true;
}

uint32_t ReportThreadsManager::iActiveCount() const
{
    return static_cast<uint32_t>(std::count_if(m_workers.begin(), m_workers.end(),
                                               [](const std::unique_ptr<ReportWorker>& worker) {
                                                   return !worker->IsStopping();
                                               }));
}

void ReportThreadsManager::iUpdateCount()
{
    m_workerCount.store(static_cast<uint32_t>(m_workers.size()));
}

bool ReportThreadsManager::iIsRunning(const IReportJobDocument* document) const
{
    return std::find(m_running.begin(), m_running.end(), document) != m_running.end();
}

ReportThreadsManager::WorkerList ReportThreadsManager::iTakeEnded()
{
    WorkerList ended;
    for (auto it = m_retired.begin(); it != m_retired.end();) {
        const auto thread = (*it)->GetThread();
        if (!thread || thread->HasEnded()) {
            ended.push_back(std::move(*it));
            it = m_retired.erase(it);
        } else
            ++it;
    }
    return ended;
}
