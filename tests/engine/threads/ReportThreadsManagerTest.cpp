#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/threads/ReportThreadsManager.h"
#include "platform/sys/Clock.h"
#include "platform/sys/MessageQueue.h"
#include "tests/engine/threads/Eventually.h"
#include "tests/engine/threads/FakeJobDocument.h"

namespace {

using Lines = std::vector<std::string>;

TEST(ReportThreadsJob, HoldsOneHandleWhateverIsMovedOrShared)
{
    JobLog log;
    FakeJobDocument doc("A", log);
    {
        ThreadParams job(&doc, 2);
        EXPECT_EQ(doc.handles.load(), 1);
        ThreadParams moved(std::move(job));
        EXPECT_TRUE(job.IsEmpty());
        EXPECT_EQ(doc.handles.load(), 1) << "a move hands the handle over";
        ThreadParams shared = moved.Share();
        EXPECT_EQ(doc.handles.load(), 2) << "a share takes a handle of its own";
        EXPECT_EQ(std::string(shared.GetDocName()), "A");
        EXPECT_TRUE(shared.Cancel());
        EXPECT_EQ(doc.handles.load(), 1) << "a cancel gives its handle back";
        EXPECT_TRUE(shared.IsEmpty());
    }
    EXPECT_EQ(doc.handles.load(), 0);
    EXPECT_EQ(log.Lines(), (Lines{"cancel A:2"}));

    ThreadParams none;
    EXPECT_TRUE(none.Run()) << "a job without document runs nothing";
    EXPECT_TRUE(std::string(none.GetDocName()).empty());
}

// With the default maximum one worker takes every job, in push order.
TEST(ReportThreadsManagerTest, ThreePushesGiveOneWorkerRunningThemInOrder)
{
    JobLog log;
    FakeJobDocument a("A", log), b("B", log), c("C", log);
    a.gate.Reset();
    ReportThreadsManager manager;
    EXPECT_EQ(manager.GetNbThreads(), 0u);
    manager.PushJob(ThreadParams(&a, 0));
    manager.PushJob(ThreadParams(&b, 0));
    manager.PushJob(ThreadParams(&c, 0));
    EXPECT_EQ(manager.GetNbThreads(), 1u);
    ASSERT_TRUE(Eventually([&] { return a.started.load() == 1; }));
    EXPECT_EQ(manager.GetTotalNBJobs(), 3u);
    EXPECT_EQ(manager.GetNbWorkingThreads(), 1u);
    EXPECT_FALSE(manager.WaitAllJobs(0)) << "a job still runs";
    a.gate.Set();
    EXPECT_TRUE(manager.WaitAllJobs(sys::INFINITE));
    EXPECT_EQ(log.Lines(), (Lines{"run A:0", "run B:0", "run C:0"}));
    EXPECT_EQ(manager.GetNbThreads(), 1u);
    EXPECT_EQ(manager.GetTotalNBJobs(), 0u);
    EXPECT_EQ(a.handles.load() + b.handles.load() + c.handles.load(), 0) << "every job gave its handle back";
}

TEST(ReportThreadsManagerTest, RaisedMaximumStartsOneWorkerPerPush)
{
    JobLog log;
    std::vector<std::unique_ptr<FakeJobDocument>> docs;
    ReportThreadsManager manager;
    EXPECT_EQ(manager.SetMaxNbThreads(4), 1u) << "the maximum before";
    for (uint32_t i = 0; i < 4; ++i) {
        docs.push_back(std::make_unique<FakeJobDocument>(("D" + std::to_string(i)).c_str(), log));
        docs.back()->gate.Reset();
        manager.PushJob(ThreadParams(docs.back().get(), 0));
        EXPECT_EQ(manager.GetNbThreads(), i + 1) << "push " << i;
    }
    ASSERT_TRUE(Eventually([&] {
        return std::all_of(docs.begin(), docs.end(), [](const auto& doc) { return doc->started.load() == 1; });
    }));
    EXPECT_EQ(manager.GetNbWorkingThreads(), 4u);
    EXPECT_EQ(manager.GetWorkingJobsNames().Size(), 4u);
    EXPECT_EQ(manager.SetMaxNbThreads(0), 4u);
    EXPECT_EQ(manager.GetMaxNbThreads(), 1u) << "0 counts as 1";
    EXPECT_EQ(manager.GetNbThreads(), 4u) << "workers already there stay";
    for (auto& doc : docs)
        doc->gate.Set();
    EXPECT_TRUE(manager.WaitAllJobs(sys::INFINITE));
}

// Two runs of one document share its model: the second waits for the first while another
// document's job goes ahead on the free worker.
TEST(ReportThreadsManagerTest, RunsOfOneDocumentNeverRunAtOnce)
{
    JobLog log;
    FakeJobDocument a("A", log), b("B", log);
    a.gate.Reset();
    ReportThreadsManager manager;
    manager.SetMaxNbThreads(2);
    manager.PushJob(ThreadParams(&a, 0));
    manager.PushJob(ThreadParams(&a, 1));
    manager.PushJob(ThreadParams(&b, 0));
    ASSERT_TRUE(Eventually([&] { return b.ended.load() == 1 && a.started.load() == 1; }));
    // Both workers are blocked: one in A's run, the other waiting for a job it may run.
    ASSERT_TRUE(Eventually([] { return sys::BlockedWaiterCount() == 2; }));
    EXPECT_EQ(manager.GetTotalNBJobs(), 2u) << "A:1 is still queued";
    a.gate.Set();
    EXPECT_TRUE(manager.WaitAllJobs(sys::INFINITE));
    EXPECT_EQ(a.MostAtOnce(), 1);
    const Lines lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.back(), "run A:1");
}

TEST(ReportThreadsManagerTest, CancelAllJobsWithoutLimitCancelsTheQueueAndAbortsTheRunningJob)
{
    JobLog log;
    FakeJobDocument a("A", log), b("B", log), c("C", log);
    a.gate.Reset();
    ReportThreadsManager manager;
    manager.PushJob(ThreadParams(&a, 0));
    ASSERT_TRUE(Eventually([&] { return a.started.load() == 1; }));
    manager.PushJob(ThreadParams(&b, 0));
    manager.PushJob(ThreadParams(&c, 3));
    EXPECT_TRUE(manager.CancelAllJobs(0));
    EXPECT_EQ(log.Lines(), (Lines{"run A:0", "cancel B:0", "cancel C:3", "abort A"}))
        << "both queued runs are cancelled at once, in queue order, then the running one aborted";
    EXPECT_EQ(b.handles.load() + c.handles.load(), 0);
    EXPECT_TRUE(manager.WaitAllJobs(sys::INFINITE));
    EXPECT_EQ(b.started.load() + c.started.load(), 0) << "cancelled jobs never run";
    EXPECT_EQ(manager.GetTotalNBJobs(), 0u);
}

TEST(ReportThreadsManagerTest, CancelThisDocTakesOnlyThatDocumentsQueuedJobs)
{
    JobLog log;
    FakeJobDocument a("A", log), b("B", log), c("C", log), none("N", log);
    a.gate.Reset();
    ReportThreadsManager manager;
    manager.PushJob(ThreadParams(&a, 0));
    ASSERT_TRUE(Eventually([&] { return a.started.load() == 1; }));
    manager.PushJob(ThreadParams(&b, 0));
    manager.PushJob(ThreadParams(&a, 1));
    manager.PushJob(ThreadParams(&c, 0));
    manager.PushJob(ThreadParams(&a, 2));
    EXPECT_TRUE(manager.CancelThisDoc(&none)) << "a document without jobs changes nothing";
    EXPECT_EQ(manager.GetTotalNBJobs(), 5u);
    EXPECT_TRUE(manager.CancelThisDoc(&a));
    EXPECT_EQ(manager.GetTotalNBJobs(), 3u) << "A's running job is left alone";
    a.gate.Set();
    EXPECT_TRUE(manager.WaitAllJobs(sys::INFINITE));
    EXPECT_EQ(log.Lines(), (Lines{"run A:0", "cancel A:1", "cancel A:2", "run B:0", "run C:0"}));
}

TEST(ReportThreadsManagerTest, WaitAllJobsWithoutLimit)
{
    JobLog log;
    FakeJobDocument a("A", log);
    ReportThreadsManager manager;
    EXPECT_TRUE(manager.WaitAllJobs(0)) << "an empty queue: at once";

    a.gate.Reset();
    manager.PushJob(ThreadParams(&a, 0));
    std::vector<uint32_t> dispatched;
    const sys::MessagePumpHook before = sys::SetMessagePumpHook([&](const sys::MSG& message) {
        dispatched.push_back(message.message);
        return intptr_t{0};
    });
    sys::MSG message;
    message.message = sys::WM_USER + 1;
    sys::MessageQueue::ForCurrentThread().Post(message);
    message.message = sys::WM_USER + 2;
    sys::MessageQueue::ForCurrentThread().Post(message);
    EXPECT_FALSE(manager.WaitAllJobs(0));
    EXPECT_EQ(dispatched, (std::vector<uint32_t>{sys::WM_USER + 1, sys::WM_USER + 2}))
        << "the messages already waiting are dispatched";
    EXPECT_TRUE(sys::MessageQueue::ForCurrentThread().IsEmpty());
    sys::SetMessagePumpHook(before);
    a.gate.Set();
    EXPECT_TRUE(manager.WaitAllJobs(sys::INFINITE));
}

TEST(ReportThreadsManagerTest, StopAllThreadsWithoutWorkersIsTrueAtOnce)
{
    const sys::ScopedManualSteadyClock clock;
    ReportThreadsManager manager;
    EXPECT_TRUE(manager.StopAllThreads(1000)) << "nothing to wait for; the clock never moves";
    EXPECT_EQ(manager.GetNbThreads(), 0u);
}

// A stopped worker finishes its run and leaves; the limit of the stop is on the steady clock.
TEST(ReportThreadsManagerTest, StopWaitsForTheRunningJobWithinItsLimit)
{
    const sys::ScopedManualSteadyClock clock;
    JobLog log;
    FakeJobDocument a("A", log);
    a.gate.Reset();
    ReportThreadsManager manager;
    manager.PushJob(ThreadParams(&a, 0));
    ASSERT_TRUE(Eventually([&] { return a.started.load() == 1; }));
    bool stopped = true;
    std::thread stopper([&] { stopped = manager.StopAllThreads(1000); });
    ASSERT_TRUE(Eventually([] { return sys::BlockedWaiterCount() == 2; }));
    sys::AdvanceSteadyClock(1000);
    stopper.join();
    EXPECT_FALSE(stopped) << "the run did not end within the limit";
    EXPECT_EQ(manager.GetNbThreads(), 1u) << "the worker stays listed until it leaves";
    a.gate.Set();
    EXPECT_TRUE(manager.StopAllThreads(sys::INFINITE));
    EXPECT_EQ(manager.GetNbThreads(), 0u);
}

// A worker asked to stop takes no more jobs: a push meanwhile starts another worker.
TEST(ReportThreadsManagerTest, PushAfterStopFindsANewWorker)
{
    JobLog log;
    FakeJobDocument a("A", log), b("B", log);
    a.gate.Reset();
    ReportThreadsManager manager;
    manager.PushJob(ThreadParams(&a, 0));
    ASSERT_TRUE(Eventually([&] { return a.started.load() == 1; }));
    EXPECT_EQ(manager.SetNbThreads(0), 1u);
    EXPECT_EQ(manager.GetNbThreads(), 1u) << "busy: it leaves after its run";
    manager.PushJob(ThreadParams(&b, 0));
    EXPECT_EQ(manager.GetNbThreads(), 2u);
    ASSERT_TRUE(Eventually([&] { return b.ended.load() == 1; }));
    EXPECT_NE(b.lastThread.load(), a.lastThread.load());
    a.gate.Set();
    EXPECT_TRUE(manager.WaitAllJobs(sys::INFINITE));
    ASSERT_TRUE(Eventually([&] { return manager.GetNbThreads() == 1; })) << "the stopped worker left";
}

// The first wait of a worker and the waits of one of several are short; a lone worker waits
// longer. Driven on the manual steady clock.
TEST(ReportThreadsManagerIdle, LoneWorkerLeavesAfterItsLongLimit)
{
    const sys::ScopedManualSteadyClock clock;
    JobLog log;
    FakeJobDocument a("A", log), b("B", log);
    ReportThreadsManager manager;
    manager.PushJob(ThreadParams(&a, 0));
    ASSERT_TRUE(manager.WaitAllJobs(sys::INFINITE));
    ASSERT_TRUE(Eventually([] { return sys::BlockedWaiterCount() == 1; }));
    sys::AdvanceSteadyClock(299999);
    manager.PushJob(ThreadParams(&b, 0));
    ASSERT_TRUE(manager.WaitAllJobs(sys::INFINITE));
    EXPECT_EQ(b.lastThread.load(), a.lastThread.load()) << "the same worker took the second job";
    ASSERT_TRUE(Eventually([] { return sys::BlockedWaiterCount() == 1; }));
    sys::AdvanceSteadyClock(300000);
    ASSERT_TRUE(Eventually([&] { return manager.GetNbThreads() == 0; }));
    manager.PushJob(ThreadParams(&a, 1));
    EXPECT_EQ(manager.GetNbThreads(), 1u) << "the next push starts a new worker";
    ASSERT_TRUE(manager.WaitAllJobs(sys::INFINITE));
}

TEST(ReportThreadsManagerIdle, OneOfSeveralWorkersLeavesAfterTheShortLimit)
{
    const sys::ScopedManualSteadyClock clock;
    JobLog log;
    FakeJobDocument a("A", log), b("B", log);
    a.gate.Reset();
    b.gate.Reset();
    ReportThreadsManager manager;
    manager.SetMaxNbThreads(2);
    manager.PushJob(ThreadParams(&a, 0));
    manager.PushJob(ThreadParams(&b, 0));
    ASSERT_TRUE(Eventually([&] { return a.started.load() + b.started.load() == 2; }));
    a.gate.Set();
    b.gate.Set();
    ASSERT_TRUE(manager.WaitAllJobs(sys::INFINITE));
    ASSERT_TRUE(Eventually([] { return sys::BlockedWaiterCount() == 2; }));
    sys::AdvanceSteadyClock(30000);
    EXPECT_TRUE(Eventually([&] { return manager.GetNbThreads() == 0; }));
}

TEST(ReportThreadsManagerIdle, LimitsAreInjected)
{
    const sys::ScopedManualSteadyClock clock;
    JobLog log;
    FakeJobDocument a("A", log);
    ReportThreadsManager manager(ReportIdleLimits{50, 5});
    manager.PushJob(ThreadParams(&a, 0));
    ASSERT_TRUE(manager.WaitAllJobs(sys::INFINITE));
    ASSERT_TRUE(Eventually([] { return sys::BlockedWaiterCount() == 1; }));
    sys::AdvanceSteadyClock(50);
    EXPECT_TRUE(Eventually([&] { return manager.GetNbThreads() == 0; }));
}

// Unload: the queued jobs are cancelled and the running one aborted first, then the workers
// are stopped; the clock never has to move when the run obeys the abort.
TEST(ReportThreadsManagerTest, DestructorCancelsThenStops)
{
    const sys::ScopedManualSteadyClock clock;
    JobLog log;
    FakeJobDocument a("A", log), b("B", log);
    a.gate.Reset();
    auto manager = std::make_unique<ReportThreadsManager>();
    manager->PushJob(ThreadParams(&a, 0));
    ASSERT_TRUE(Eventually([&] { return a.started.load() == 1; }));
    manager->PushJob(ThreadParams(&b, 0));
    std::thread unload([&] { manager.reset(); });
    unload.join();
    EXPECT_EQ(log.Lines(), (Lines{"run A:0", "cancel B:0", "abort A"}));
    EXPECT_EQ(a.handles.load() + b.handles.load(), 0);
    EXPECT_EQ(a.ended.load(), 1);
}

// A run that ignores the abort past the cancel's limit: unload still ends, once the run
// returns, with the worker stopped and joined.
TEST(ReportThreadsManagerTest, DestructorWaitsOutTheCancelLimitThenStops)
{
    const sys::ScopedManualSteadyClock clock;
    JobLog log;
    FakeJobDocument a("A", log);
    a.gate.Reset();
    a.ignoreAbort = true;
    auto manager = std::make_unique<ReportThreadsManager>();
    manager->PushJob(ThreadParams(&a, 0));
    ASSERT_TRUE(Eventually([&] { return a.started.load() == 1; }));
    std::atomic<bool> gone{false};
    std::thread unload([&] {
        manager.reset();
        gone = true;
    });
    ASSERT_TRUE(Eventually([&] { return log.Has("abort A") && sys::BlockedWaiterCount() == 2; }));
    sys::AdvanceSteadyClock(30000);
    a.gate.Set();
    unload.join();
    EXPECT_TRUE(gone.load());
    EXPECT_EQ(a.handles.load(), 0);
}

// Host threads push while workers come and go after 1 ms idle: no job is stranded and every
// document ends with its handles given back. Between rounds every worker leaves, so the
// pool is rebuilt each time.
TEST(ReportThreadsManagerStress, ManyHostsPushWhileWorkersIdleOut)
{
    constexpr int kHosts = 4;
    constexpr int kRounds = 5;
    constexpr int kPerRound = 10;
    constexpr int kPerHost = kRounds * kPerRound;
    JobLog log;
    std::vector<std::unique_ptr<FakeJobDocument>> docs;
    for (int i = 0; i < kHosts * kPerHost; ++i)
        docs.push_back(std::make_unique<FakeJobDocument>(("S" + std::to_string(i)).c_str(), log));
    ReportThreadsManager manager(ReportIdleLimits{1, 1});
    manager.SetMaxNbThreads(4);
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::thread> hosts;
        for (int h = 0; h < kHosts; ++h)
            hosts.emplace_back([&, h, round] {
                for (int i = round * kPerRound; i < (round + 1) * kPerRound; ++i) {
                    FakeJobDocument* doc = docs[static_cast<std::size_t>(h * kPerHost + i)].get();
                    manager.PushJob(ThreadParams(doc, 0));
                    if (i % 5 == 0)
                        manager.PushJob(ThreadParams(doc, 1));
                    std::this_thread::yield();
                }
            });
        for (auto& host : hosts)
            host.join();
        ASSERT_TRUE(manager.WaitAllJobs(sys::INFINITE)) << "round " << round;
        ASSERT_TRUE(Eventually([&] { return manager.GetNbThreads() == 0; })) << "round " << round;
    }
    for (std::size_t i = 0; i < docs.size(); ++i) {
        const int runs = (i % kPerHost) % 5 == 0 ? 2 : 1;
        EXPECT_EQ(docs[i]->ended.load(), runs) << "document " << i;
        EXPECT_EQ(docs[i]->handles.load(), 0) << "document " << i;
        EXPECT_EQ(docs[i]->MostAtOnce(), 1) << "document " << i;
    }
    EXPECT_EQ(manager.GetTotalNBJobs(), 0u);
    EXPECT_GE(manager.GetNextWorkerId(), static_cast<uint32_t>(kRounds)) << "workers left and came back";
    EXPECT_TRUE(manager.StopAllThreads(sys::INFINITE));
}

} // namespace
