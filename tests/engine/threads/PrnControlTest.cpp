#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/entry/PrnControl.h"
#include "engine/threads/ReportThreadsManager.h"
#include "tests/engine/threads/Eventually.h"
#include "tests/engine/threads/FakeJobDocument.h"

namespace {

using Lines = std::vector<std::string>;

// A work queue and the host's windows that write what is asked of them into one log.
struct RecordedQueue : IRunningWork {
    RecordedQueue(const char* name, Lines& log) : name(name), log(log) {}
    uint32_t GetTotalNBJobs() override { return total; }
    uint32_t GetNbWorkingThreads() override { return working; }
    PTableau<Chaine> GetCurrentJobNames() override
    {
        PTableau<Chaine> names;
        for (const char* job : jobs)
            names.Add(job);
        return names;
    }
    bool WaitAllJobs(uint32_t limit) override
    {
        log.push_back(name + " wait " + std::to_string(limit));
        if (throwOnWait)
            throw std::runtime_error("wait");
        return true;
    }
    bool CancelAllJobs(uint32_t limit) override
    {
        log.push_back(name + " cancel " + std::to_string(limit));
        if (limit != 0)
            total = 0;
        return true;
    }
    bool StopAllThreads(uint32_t limit) override
    {
        log.push_back(name + " stop " + std::to_string(limit));
        return true;
    }
    std::string name;
    Lines& log;
    uint32_t total = 0;
    uint32_t working = 0;
    std::vector<const char*> jobs;
    bool throwOnWait = false;
};

struct RecordedUi : IUiServices {
    explicit RecordedUi(Lines& log) : log(log) {}
    void BeginWaitCursor() override { log.push_back("wait cursor"); }
    void EndWaitCursor() override { log.push_back("end wait cursor"); }
    void EnableMainWindow(bool enable) override { log.push_back(enable ? "window on" : "window off"); }
    Lines& log;
};

const std::string kPreparing = "en cours de pr\xE9paration...";
const std::string kPrinting = "en cours d'envoi \xE0 l'imprimante";

TEST(HostControlThreads, IdleEngine)
{
    EXPECT_TRUE(PrnControl::CanCloseApp());
    EXPECT_TRUE(PrnControl::CanCloseFolder());
    EXPECT_TRUE(std::string(PrnControl::CurrentState()).empty());
    EXPECT_TRUE(ReportInProgress()) << "true means: nothing in progress";
    EXPECT_TRUE(IsIdle());
    EXPECT_FALSE(PrintInProgress());
    EXPECT_EQ(ThreadInProgress(), 0u);
    EXPECT_TRUE(StopAllThreads());
}

TEST(HostControlThreads, MaximumOfReportWorkers)
{
    EXPECT_EQ(SetMaxNbReportThread(3), 1u) << "a fresh engine allows one worker";
    EXPECT_EQ(SetMaxNbReportThread(3), 3u);
    EXPECT_EQ(GetNbReportThread(), 0u) << "workers start only with jobs";
    EXPECT_EQ(SetMaxNbReportThread(0), 3u);
    EXPECT_EQ(SetMaxNbReportThread(1), 1u) << "0 counted as 1";
}

TEST(HostControlThreads, CloseAppWaitsThenCancelsTwiceReportsFirst)
{
    Lines log;
    RecordedQueue reports("reports", log), prints("prints", log);
    RecordedUi ui(log);
    reports.total = 1;
    prints.total = 2;
    RunningWorkControl control(reports, prints, ui);
    EXPECT_FALSE(control.CanCloseApp());
    EXPECT_TRUE(control.CloseApp(5000));
    EXPECT_EQ(log, (Lines{"wait cursor", "window off", "reports wait 5000", "prints wait 5000", "reports cancel 0",
                          "prints cancel 0", "reports cancel 60000", "prints cancel 60000", "window on",
                          "end wait cursor"}));
}

TEST(HostControlThreads, CloseFolderTouchesOnlyTheReports)
{
    Lines log;
    RecordedQueue reports("reports", log), prints("prints", log);
    RecordedUi ui(log);
    prints.total = 1;
    RunningWorkControl control(reports, prints, ui);
    EXPECT_TRUE(control.CloseFolder(0)) << "a limit of 0 skips the wait; the cancel still runs";
    EXPECT_EQ(log, (Lines{"wait cursor", "window off", "reports cancel 60000", "window on", "end wait cursor"}));
    EXPECT_FALSE(control.CanCloseApp()) << "the print job goes on";
}

TEST(HostControlThreads, CloseGivesTheWindowAndCursorBackOnException)
{
    Lines log;
    RecordedQueue reports("reports", log), prints("prints", log);
    RecordedUi ui(log);
    reports.throwOnWait = true;
    RunningWorkControl control(reports, prints, ui);
    EXPECT_THROW(control.CloseApp(10), std::runtime_error);
    EXPECT_EQ(log, (Lines{"wait cursor", "window off", "reports wait 10", "window on", "end wait cursor"}));
}

TEST(HostControlThreads, StopAllThreadsStopsPrintsFirstWithoutLimit)
{
    Lines log;
    RecordedQueue reports("reports", log), prints("prints", log);
    RecordedUi ui(log);
    RunningWorkControl control(reports, prints, ui);
    EXPECT_TRUE(control.StopAllThreads());
    EXPECT_EQ(log, (Lines{"prints stop 4294967295", "reports stop 4294967295"}));
}

// A report and a print job at once: the state names the report.
// Real report workers next to a print queue that runs one job; the invoice's run waits at
// its gate.
class HostControlThreadsWithPrintJob : public ::testing::Test {
protected:
    HostControlThreadsWithPrintJob()
    {
        invoice.gate.Reset();
        prints.working = 1;
        prints.total = 1;
    }
    JobLog jobs;
    FakeJobDocument invoice{"Facture", jobs};
    ReportThreadsManager manager;
    ReportWork reports{manager};
    Lines log;
    RecordedQueue prints{"prints", log};
    RecordedUi ui{log};
    RunningWorkControl control{reports, prints, ui};
};

TEST_F(HostControlThreadsWithPrintJob, CurrentStateWhileGeneratingAndWhilePrinting)
{
    prints.jobs = {"Relev\xE9"};

    manager.PushJob(ThreadParams(&invoice, 0));
    ASSERT_TRUE(Eventually([&] { return invoice.started.load() == 1; }));
    EXPECT_EQ(std::string(control.CurrentState()), "Facture " + kPreparing);
    EXPECT_EQ(control.ThreadInProgress(), 1u);
    EXPECT_TRUE(control.PrintInProgress());
    EXPECT_FALSE(control.ReportInProgress());
    EXPECT_FALSE(control.CanCloseFolder());

    invoice.gate.Set();
    ASSERT_TRUE(manager.WaitAllJobs(sys::INFINITE));
    EXPECT_EQ(std::string(control.CurrentState()), "Relev\xE9 " + kPrinting);
    EXPECT_TRUE(control.CanCloseFolder());
    EXPECT_FALSE(control.CanCloseApp());

    prints.jobs = {""};
    EXPECT_EQ(std::string(control.CurrentState()), " " + kPrinting) << "an empty name leaves the blank";
}

TEST_F(HostControlThreadsWithPrintJob, CloseFolderEndsTheGenerationWhileAPrintJobRuns)
{
    FakeJobDocument letter("Lettre", jobs);

    manager.PushJob(ThreadParams(&invoice, 0));
    ASSERT_TRUE(Eventually([&] { return invoice.started.load() == 1; }));
    manager.PushJob(ThreadParams(&letter, 0));
    EXPECT_TRUE(control.CloseFolder(0));
    EXPECT_EQ(jobs.Lines(), (Lines{"run Facture:0", "cancel Lettre:0", "abort Facture"}));
    EXPECT_EQ(manager.GetTotalNBJobs(), 0u);
    EXPECT_TRUE(control.PrintInProgress()) << "the print job goes on";
    EXPECT_EQ(log, (Lines{"wait cursor", "window off", "window on", "end wait cursor"}))
        << "the print queue is neither waited for nor cancelled";
}

} // namespace
