#include "engine/entry/PrnControl.h"

#include "engine/entry/EngineGlobals.h"
#include "engine/threads/ReportThreadsManager.h"
#include "platform/sys/Waitable.h"
#include "platform/win/Resources.h"

namespace {

constexpr uint32_t kCancelLimit = 60000;
constexpr uint32_t kStringPreparing = 15541;
constexpr uint32_t kStringPrinting = 15542;

// The wait cursor and the disabled main window for one close, given back also when the
// close ends by an exception.
class BusyHost {
public:
    explicit BusyHost(IUiServices& ui) : m_ui(ui)
    {
        m_ui.BeginWaitCursor();
        m_ui.EnableMainWindow(false);
    }
    ~BusyHost()
    {
        if (!m_enabled)
            m_ui.EnableMainWindow(true);
        m_ui.EndWaitCursor();
    }
    BusyHost(const BusyHost&) = delete;
    BusyHost& operator=(const BusyHost&) = delete;

    void EnableMainWindow()
    {
        m_ui.EnableMainWindow(true);
        m_enabled = true;
    }

private:
    IUiServices& m_ui;
    bool m_enabled = false;
};

Chaine StateLine(const PTableau<Chaine>& names, uint32_t stringId)
{
    Chaine text;
    (void)text.LoadString(stringId, win::EngineModule());
    return names.GetAt(0) + " " + text;
}

ReportThreadsManager& Reports()
{
    return EngineGlobals::Instance().ReportThreads();
}

RunningWorkControl EngineControl(ReportWork& reports)
{
    return RunningWorkControl(reports, RunningWork(), UiServices());
}

} // namespace

uint32_t ReportWork::GetTotalNBJobs()
{
    return m_manager.GetTotalNBJobs();
}

uint32_t ReportWork::GetNbWorkingThreads()
{
    return m_manager.GetNbWorkingThreads();
}

PTableau<Chaine> ReportWork::GetCurrentJobNames()
{
    return m_manager.GetWorkingJobsNames();
}

bool ReportWork::WaitAllJobs(uint32_t milliseconds)
{
    return m_manager.WaitAllJobs(milliseconds);
}

bool ReportWork::CancelAllJobs(uint32_t milliseconds)
{
    return m_manager.CancelAllJobs(milliseconds);
}

bool ReportWork::StopAllThreads(uint32_t milliseconds)
{
    return m_manager.StopAllThreads(milliseconds);
}

bool RunningWorkControl::CanCloseFolder()
{
    return m_reports.GetTotalNBJobs() == 0;
}

bool RunningWorkControl::CanCloseApp()
{
    return CanCloseFolder() && m_prints.GetTotalNBJobs() == 0;
}

bool RunningWorkControl::CloseFolder(uint32_t milliseconds)
{
    BusyHost busy(m_ui);
    if (milliseconds != 0)
        (void)m_reports.WaitAllJobs(milliseconds);
    (void)m_reports.CancelAllJobs(kCancelLimit);
    busy.EnableMainWindow();
    return CanCloseFolder();
}

bool RunningWorkControl::CloseApp(uint32_t milliseconds)
{
    BusyHost busy(m_ui);
    if (milliseconds != 0) {
        (void)m_reports.WaitAllJobs(milliseconds);
        (void)m_prints.WaitAllJobs(milliseconds);
    }
    // First everything at once, without waiting; then again, each followed by its wait.
    (void)m_reports.CancelAllJobs(0);
    (void)m_prints.CancelAllJobs(0);
    (void)m_reports.CancelAllJobs(kCancelLimit);
    (void)m_prints.CancelAllJobs(kCancelLimit);
    busy.EnableMainWindow();
    return CanCloseApp();
}

Chaine RunningWorkControl::CurrentState()
{
    const PTableau<Chaine> reports = m_reports.GetCurrentJobNames();
    if (reports.Size() > 0)
        return StateLine(reports, kStringPreparing);
    const PTableau<Chaine> prints = m_prints.GetCurrentJobNames();
    if (prints.Size() > 0)
        return StateLine(prints, kStringPrinting);
    return Chaine();
}

uint32_t RunningWorkControl::ThreadInProgress()
{
    return m_reports.GetNbWorkingThreads();
}

bool RunningWorkControl::PrintInProgress()
{
    return m_prints.GetNbWorkingThreads() != 0;
}

bool RunningWorkControl::ReportInProgress()
{
    return ThreadInProgress() == 0 && !PrintInProgress();
}

bool RunningWorkControl::StopAllThreads()
{
    (void)m_prints.StopAllThreads(sys::INFINITE);
    (void)m_reports.StopAllThreads(sys::INFINITE);
    return true;
}

namespace PrnControl {

bool CanCloseFolder()
{
    ReportWork reports(Reports());
    return EngineControl(reports).CanCloseFolder();
}

bool CanCloseApp()
{
    ReportWork reports(Reports());
    return EngineControl(reports).CanCloseApp();
}

bool CloseFolder(uint32_t milliseconds)
{
    ReportWork reports(Reports());
    return EngineControl(reports).CloseFolder(milliseconds);
}

bool CloseApp(uint32_t milliseconds)
{
    ReportWork reports(Reports());
    return EngineControl(reports).CloseApp(milliseconds);
}

Chaine CurrentState()
{
    ReportWork reports(Reports());
    return EngineControl(reports).CurrentState();
}

bool SendWaitingEMails()
{
    return OutputServices().SendWaitingEMails();
}

void SetPrnEMailer(IPrnEMailer* mailer)
{
    OutputServices().SetPrnEMailer(mailer);
}

} // namespace PrnControl

uint32_t GetNbReportThread()
{
    return Reports().GetNbThreads();
}

uint32_t SetMaxNbReportThread(uint32_t count)
{
    return Reports().SetMaxNbThreads(count);
}

uint32_t ThreadInProgress()
{
    return Reports().GetNbWorkingThreads();
}

bool PrintInProgress()
{
    return RunningWork().GetNbWorkingThreads() != 0;
}

bool ReportInProgress()
{
    ReportWork reports(Reports());
    return EngineControl(reports).ReportInProgress();
}

bool IsIdle()
{
    return ReportInProgress();
}

bool StopAllThreads()
{
    ReportWork reports(Reports());
    return EngineControl(reports).StopAllThreads();
}
