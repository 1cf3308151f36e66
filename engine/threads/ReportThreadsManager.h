#pragma once
// The report thread manager: the queue of generation jobs in arrival order and the workers
// that run them, started on demand up to a maximum (1 unless the host raises it) and leaving
// by themselves after an idle time. It also serves the host's controls: counting, the names
// of the documents being generated, waiting with the host's messages flowing, cancelling and
// stopping. Two runs of one document share its models, so the manager never runs two jobs of
// one document at once: such a job waits in the queue until the other has ended.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/threads/ReportJobDocument.h"
#include "engine/threads/ReportWorker.h"
#include "engine/threads/ThreadParams.h"
#include "foundation/containers/PTableau.h"
#include "foundation/strings/Chaine.h"
#include "platform/sys/CriticalSection.h"
#include "platform/sys/Event.h"
#include "platform/sys/Semaphore.h"

// How long a worker waits for a job before it leaves, in milliseconds of the steady clock.
struct ReportIdleLimits {
    uint32_t alone = 300000;  // the only worker
    uint32_t shared = 30000;  // one of several, and the first wait of every worker
};

// The documents reach it as their job queue (IReportJobs).
class ReportThreadsManager : public IReportJobs {
public:
    explicit ReportThreadsManager(ReportIdleLimits limits = {});
    // Shutdown.
    ~ReportThreadsManager() override;
    // Cancels every job and stops the workers, 30,000 ms each; then waits for any thread
    // still running (it uses this object), and gives the queued jobs' handles back.
    void Shutdown();
    ReportThreadsManager(const ReportThreadsManager&) = delete;
    ReportThreadsManager& operator=(const ReportThreadsManager&) = delete;

    // Queues the job and starts a worker while fewer than the maximum are at work. True.
    bool PushJob(ThreadParams job);
    bool PushJob(IReportJobDocument* document, int32_t index) override;
    // The first queued job whose document is not being generated, now marked as being
    // generated; an empty job when there is none.
    ThreadParams PopJob();
    // Sets the queue-empty event when no job is queued or running, resets it otherwise. True.
    bool iCheckJobs();

    // Workers alive, those asked to stop and not yet gone included.
    uint32_t GetNbThreads() const { return m_workerCount.load(); }
    // Grows or shrinks the pool (idle workers are stopped first); the count before the call.
    uint32_t SetNbThreads(uint32_t count);
    // 0 counts as 1; the maximum before the call. Workers already there stay.
    uint32_t SetMaxNbThreads(uint32_t count);
    uint32_t GetMaxNbThreads() const;
    // The id the next worker will take: how many workers were ever started.
    uint32_t GetNextWorkerId() const;
    // Takes the worker of that id out of the list; false when none has it.
    bool RemoveThread(uint32_t id);
    uint32_t GetNbWorkingThreads() const;
    // Queued jobs plus running ones.
    uint32_t GetTotalNBJobs() const;
    // The documents being generated, in worker order.
    PTableau<Chaine> GetWorkingJobsNames() const;

    bool WaitAllJobs(uint32_t milliseconds) { return iWaitForJobstoComplete(milliseconds); }
    // Waits for the queue-empty event while dispatching the calling thread's messages;
    // sys::INFINITE: no limit. False when the limit passes.
    bool iWaitForJobstoComplete(uint32_t milliseconds);
    // Cancels the queued jobs, aborts the documents of the running ones, then (limit not 0)
    // waits for the queue to drain.
    bool CancelAllJobs(uint32_t milliseconds);
    // Cancels the document's queued jobs; its running job is left alone. True.
    bool CancelThisDoc(IReportJobDocument* document) override;
    // Stops every worker and waits for their threads; false when the limit passed first.
    bool StopAllThreads(uint32_t milliseconds);

    // --- For the workers ---
    sys::Semaphore& JobsAvailable() { return m_jobsAvailable; }
    const ReportIdleLimits& GetIdleLimits() const { return m_idleLimits; }
    // The idle limit for a worker's next wait.
    uint32_t iIdleLimit() const;
    // After an idle wait: takes a job count when one is there (false: run a job), otherwise
    // takes the worker out of the list (true: leave).
    bool iLeaveWhenIdle(uint32_t id);
    // A job has ended and given its handle back (null document: an empty job): other jobs
    // of that document may run now, and the queue-empty event is brought up to date.
    void iJobDone(const IReportJobDocument* document);

private:
    using WorkerList = std::vector<std::unique_ptr<ReportWorker>>;

    uint32_t iActiveCount() const;
    void iUpdateCount();
    bool iIsRunning(const IReportJobDocument* document) const;
    // Retired workers whose thread has ended, to destroy after leaving the lock.
    WorkerList iTakeEnded();
    void iSetQueueState();

    WorkerList m_workers;
    std::deque<ThreadParams> m_queue;
    mutable sys::CriticalSection m_lock;
    sys::Semaphore m_jobsAvailable{0, sys::Semaphore::kLargestMaximum};
    sys::Event m_queueEmpty{true, true};
    uint32_t m_maxWorkers = 1;
    uint32_t m_nextId = 0;
    const ReportIdleLimits m_idleLimits;
    // Workers that left the list and whose thread may still be ending.
    WorkerList m_retired;
    // Documents with a job being run.
    std::vector<const IReportJobDocument*> m_running;
    // Job counts taken by workers that found only jobs of documents being run; given back
    // when one of those runs ends.
    int32_t m_deferred = 0;
    std::atomic<uint32_t> m_workerCount{0};
};
