#pragma once
// The host's control of the work running on the engine's workers: whether a data folder or
// the application can close, closing them (wait, then cancel, within limits), a line naming
// the work in progress, the e-mails the print jobs queued, and the thread counters over the
// report workers and the print queue. No state of its own: every answer is read from the two
// queues at the moment of the call, and may be stale as soon as it is returned. All of it is
// called on the host's user-interface thread.
#include <cstdint>

#include "engine/services/EngineServices.h"
#include "foundation/strings/Chaine.h"

class IPrnEMailer;
class ReportThreadsManager;

// The report thread manager seen as a work queue.
class ReportWork : public IRunningWork {
public:
    explicit ReportWork(ReportThreadsManager& manager) : m_manager(manager) {}
    uint32_t GetTotalNBJobs() override;
    uint32_t GetNbWorkingThreads() override;
    PTableau<Chaine> GetCurrentJobNames() override;
    bool WaitAllJobs(uint32_t milliseconds) override;
    bool CancelAllJobs(uint32_t milliseconds) override;
    bool StopAllThreads(uint32_t milliseconds) override;

private:
    ReportThreadsManager& m_manager;
};

// The controls over a report queue, a print queue and the host's windows.
class RunningWorkControl {
public:
    RunningWorkControl(IRunningWork& reports, IRunningWork& prints, IUiServices& ui)
        : m_reports(reports), m_prints(prints), m_ui(ui)
    {
    }

    // No generation job queued or running.
    bool CanCloseFolder();
    // Nor any print job.
    bool CanCloseApp();
    // Waits for the generation work (limit not 0), then cancels it and waits up to 60,000 ms;
    // print jobs go on. CanCloseFolder.
    bool CloseFolder(uint32_t milliseconds);
    // The same over both queues, the report queue first at each step. CanCloseApp.
    bool CloseApp(uint32_t milliseconds);
    // "<document> en cours de préparation..." while a report runs, else "<document> en cours
    // d'envoi à l'imprimante" while a print job runs, else empty.
    Chaine CurrentState();
    uint32_t ThreadInProgress();
    bool PrintInProgress();
    // True when nothing runs: the name says the opposite, and hosts rely on it as it is.
    bool ReportInProgress();
    // The print workers, then the report workers, without a time limit. True.
    bool StopAllThreads();

private:
    IRunningWork& m_reports;
    IRunningWork& m_prints;
    IUiServices& m_ui;
};

namespace PrnControl {
bool CanCloseFolder();
bool CanCloseApp();
bool CloseFolder(uint32_t milliseconds);
bool CloseApp(uint32_t milliseconds);
Chaine CurrentState();
bool SendWaitingEMails();
void SetPrnEMailer(IPrnEMailer* mailer);
} // namespace PrnControl

// Report workers alive.
uint32_t GetNbReportThread();
// The maximum number of report workers (0 counts as 1); the maximum before.
uint32_t SetMaxNbReportThread(uint32_t count);
// Report workers running a job.
uint32_t ThreadInProgress();
// A print worker runs a job.
bool PrintInProgress();
// True when no report and no print job runs (kept as hosts know it).
bool ReportInProgress();
// The same answer under a name that says what it is.
bool IsIdle();
// Stops every worker without a time limit; ExitPrn calls it. True.
bool StopAllThreads();
