#pragma once
// One report worker: a thread at below-normal priority that takes generation jobs from its
// manager and runs them one at a time, until it is stopped or stays idle too long. The
// manager owns it and destroys it once its thread has ended.
#include <cstdint>
#include <memory>

#include "engine/threads/ThreadParams.h"
#include "foundation/strings/Chaine.h"
#include "platform/sys/CriticalSection.h"
#include "platform/sys/Event.h"
#include "platform/sys/Thread.h"

class ReportThreadsManager;

class ReportWorker {
public:
    // Starts the thread at once.
    ReportWorker(ReportThreadsManager& manager, uint32_t id);
    // Waits for the end of the thread; the manager destroys a worker only once it has left.
    ~ReportWorker();
    ReportWorker(const ReportWorker&) = delete;
    ReportWorker& operator=(const ReportWorker&) = delete;

    // The worker loop; 0.
    uint32_t Run();
    // With `onlyWhenIdle`, refused (false) while a job runs; otherwise sets the stop event.
    // A running job is never interrupted: the worker leaves after it.
    bool Stop(bool onlyWhenIdle);
    bool IsStopping() const { return m_stop.IsSet(); }
    bool SetCurrentJob(ThreadParams* job);
    bool IsWorking() const;
    Chaine GetCurrentJobName() const;
    // A job of its own on the run being run (empty when idle), so that the caller can act on
    // the document after leaving every lock.
    ThreadParams ShareCurrentJob() const;
    // Aborts the document of the running job; true.
    bool AbortJob();

    uint32_t GetId() const { return m_id; }
    std::shared_ptr<sys::Thread> GetThread() const { return m_thread; }

private:
    void iRunNextJob();

    mutable sys::CriticalSection m_lock;
    std::shared_ptr<sys::Thread> m_thread;
    sys::Event m_stop{true, false};
    ThreadParams* m_current = nullptr;
    ReportThreadsManager& m_manager;
    const uint32_t m_id;
};
