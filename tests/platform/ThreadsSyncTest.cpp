#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/sys/Clock.h"
#include "platform/sys/Event.h"
#include "platform/sys/MessageQueue.h"
#include "platform/sys/Semaphore.h"
#include "platform/sys/Thread.h"

namespace {

using sys::INFINITE;
using sys::WAIT_FAILED;
using sys::WAIT_OBJECT_0;
using sys::WAIT_TIMEOUT;

// Lets a test act only once `n` threads sleep in a wait, without sleeping itself.
void AwaitBlocked(int n)
{
    while (sys::BlockedWaiterCount() < n)
        std::this_thread::yield();
}

// Runs a wait on its own thread and keeps its result.
class PendingWait {
public:
    template <class Wait>
    explicit PendingWait(Wait wait)
        : m_thread([this, wait] {
              m_result.store(wait());
              m_done.store(true);
          })
    {
    }
    ~PendingWait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    bool Done() const { return m_done.load(); }
    uint32_t Result()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_result.load();
    }

private:
    std::atomic<bool> m_done{false};
    std::atomic<uint32_t> m_result{0xDEADu};
    std::thread m_thread;
};

// ---- events ---------------------------------------------------------------------------------

TEST(ThreadsEvent, PulseReachesAReaderThatTookItsTicketBeforeWaiting)
{
    // The reader's pattern: take the ticket, check the condition, then wait. A pulse that lands
    // between the check and the wait must still release it. Run many times for ThreadSanitizer.
    for (int round = 0; round < 200; ++round) {
        sys::Event event(true, false);
        std::atomic<int> produced{0};
        constexpr int kItems = 25;
        std::thread reader([&] {
            int seen = 0;
            while (seen < kItems) {
                const uint64_t ticket = event.Ticket();
                seen = produced.load();
                if (seen < kItems) {
                    ASSERT_EQ(event.WaitSince(ticket, INFINITE), WAIT_OBJECT_0);
                }
            }
        });
        for (int i = 0; i < kItems; ++i) {
            produced.fetch_add(1);
            event.Pulse();
        }
        reader.join();
        EXPECT_FALSE(event.IsSet()) << "a pulse leaves a manual event unset";
    }
}

TEST(ThreadsEvent, PulseBeforeTheTicketIsNotSeenButAfterItIs)
{
    sys::Event event(true, false);
    event.Pulse();
    const uint64_t ticket = event.Ticket();
    EXPECT_EQ(event.WaitSince(ticket, 0), WAIT_TIMEOUT) << "the earlier pulse is over";
    event.Pulse();
    EXPECT_EQ(event.WaitSince(ticket, 0), WAIT_OBJECT_0) << "the pulse after the ticket counts";
    EXPECT_EQ(sys::WaitForSingleObject(event, 0), WAIT_TIMEOUT) << "a plain wait starts now";
}

TEST(ThreadsEvent, ManualPulseReleasesEveryBlockedWaiter)
{
    sys::Event event(true, false);
    std::vector<std::unique_ptr<PendingWait>> waits;
    for (int i = 0; i < 3; ++i)
        waits.push_back(std::make_unique<PendingWait>([&] { return sys::WaitForSingleObject(event, INFINITE); }));
    AwaitBlocked(3);
    event.Pulse();
    for (auto& wait : waits)
        EXPECT_EQ(wait->Result(), WAIT_OBJECT_0);
    EXPECT_FALSE(event.IsSet());
}

TEST(ThreadsEvent, AutoResetPulseReleasesOneBlockedWaiterAndIsLostWithoutOne)
{
    sys::Event event(false, false);
    event.Pulse();
    EXPECT_EQ(sys::WaitForSingleObject(event, 0), WAIT_TIMEOUT) << "nobody waited: nothing kept";

    PendingWait first([&] { return sys::WaitForSingleObject(event, INFINITE); });
    AwaitBlocked(1);
    event.Pulse();
    EXPECT_EQ(first.Result(), WAIT_OBJECT_0);
    EXPECT_EQ(sys::WaitForSingleObject(event, 0), WAIT_TIMEOUT) << "the pulse was taken";
}

TEST(ThreadsEvent, SetStateAcrossWaitsByKind)
{
    struct Case {
        const char* intent;
        bool manual;
        int waitsReleasedBySet;
    };
    const Case cases[] = {
        {"a manual event stays set for every wait", true, 3},
        {"an auto-reset event releases one wait per Set", false, 1},
    };
    for (const Case& c : cases) {
        sys::Event event(c.manual, false);
        event.Set();
        int released = 0;
        for (int i = 0; i < 3; ++i)
            released += sys::WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
        EXPECT_EQ(released, c.waitsReleasedBySet) << c.intent;
        event.Reset();
        EXPECT_EQ(sys::WaitForSingleObject(event, 0), WAIT_TIMEOUT) << c.intent;
    }
    sys::Event initiallySet(false, true);
    EXPECT_EQ(sys::WaitForSingleObject(initiallySet, 0), WAIT_OBJECT_0);
}

// ---- semaphores -----------------------------------------------------------------------------

TEST(ThreadsSemaphore, CountsTableOfReleasesAndWaits)
{
    struct Case {
        const char* intent;
        int32_t initial, maximum, release;
        bool released;
        int32_t previous, countAfter;
    };
    constexpr int32_t kMax = sys::Semaphore::kLargestMaximum;
    const Case cases[] = {
        {"a release adds its count", 0, 10, 3, true, 0, 3},
        {"a release up to the maximum is accepted", 4, 10, 6, true, 4, 10},
        {"a release past the maximum is refused and changes nothing", 8, 10, 3, false, 8, 8},
        {"a release of nothing is refused", 2, 10, 0, false, 2, 2},
        {"the largest maximum takes its last count", kMax - 1, kMax, 1, true, kMax - 1, kMax},
        {"and refuses one more without overflow", kMax, kMax, 1, false, kMax, kMax},
        {"an initial count above the maximum is held to it", 50, 5, 1, false, 5, 5},
    };
    for (const Case& c : cases) {
        sys::Semaphore semaphore(c.initial, c.maximum);
        int32_t previous = -1;
        EXPECT_EQ(semaphore.Release(c.release, &previous), c.released) << c.intent;
        EXPECT_EQ(previous, c.previous) << c.intent;
        EXPECT_EQ(semaphore.Count(), c.countAfter) << c.intent;
    }
    sys::Semaphore semaphore(2, 5);
    EXPECT_EQ(sys::WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
    EXPECT_EQ(sys::WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
    EXPECT_EQ(sys::WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT) << "each wait takes one count";
    EXPECT_EQ(semaphore.Count(), 0);
}

TEST(ThreadsSemaphore, EachReleaseWakesOneWaiter)
{
    sys::Semaphore semaphore(0, sys::Semaphore::kLargestMaximum);
    PendingWait a([&] { return sys::WaitForSingleObject(semaphore, INFINITE); });
    PendingWait b([&] { return sys::WaitForSingleObject(semaphore, INFINITE); });
    AwaitBlocked(2);
    ASSERT_TRUE(semaphore.Release(1));
    while (!a.Done() && !b.Done())
        std::this_thread::yield();
    EXPECT_NE(a.Done(), b.Done()) << "one count releases one waiter";
    ASSERT_TRUE(semaphore.Release(1));
    EXPECT_EQ(a.Result(), WAIT_OBJECT_0);
    EXPECT_EQ(b.Result(), WAIT_OBJECT_0);
    EXPECT_EQ(semaphore.Count(), 0);
}

// ---- waits on several objects and time-outs -------------------------------------------------

TEST(ThreadsWait, TimeOutsFollowTheSettableClock)
{
    const sys::ScopedManualSteadyClock clock;
    sys::Event event(true, false);
    PendingWait wait([&] { return sys::WaitForSingleObject(event, 1000); });
    AwaitBlocked(1);
    sys::AdvanceSteadyClock(999);
    AwaitBlocked(1);
    EXPECT_FALSE(wait.Done()) << "999 ms of a 1000 ms wait have passed";
    sys::AdvanceSteadyClock(1);
    EXPECT_EQ(wait.Result(), WAIT_TIMEOUT);
}

TEST(ThreadsWait, WaitAnyAndWaitAllTable)
{
    const sys::ScopedManualSteadyClock clock;
    struct Case {
        const char* intent;
        bool eventSet;
        int32_t semaphoreCount;
        bool waitAll;
        uint32_t expected;
        int32_t countAfter;
    };
    const Case cases[] = {
        {"any: the lowest ready index wins", true, 1, false, WAIT_OBJECT_0, 1},
        {"any: a later ready object gives its index", false, 1, false, WAIT_OBJECT_0 + 1, 0},
        {"any: nothing ready times out", false, 0, false, WAIT_TIMEOUT, 0},
        {"all: every object ready is satisfied and takes the count", true, 1, true, WAIT_OBJECT_0, 0},
        {"all: one missing times out and takes nothing", false, 1, true, WAIT_TIMEOUT, 1},
    };
    for (const Case& c : cases) {
        sys::Event event(true, c.eventSet);
        sys::Semaphore semaphore(c.semaphoreCount, 10);
        sys::Waitable* objects[] = {&event, &semaphore};
        EXPECT_EQ(sys::WaitForMultipleObjects(2, objects, c.waitAll, 0), c.expected) << c.intent;
        EXPECT_EQ(semaphore.Count(), c.countAfter) << c.intent;
    }
}

TEST(ThreadsWait, WaitAllCompletesWhenTheLastObjectArrivesBeforeTheDeadline)
{
    const sys::ScopedManualSteadyClock clock;
    sys::Event event(true, false);
    sys::Semaphore semaphore(0, 10);
    sys::Waitable* objects[] = {&event, &semaphore};
    PendingWait wait([&] { return sys::WaitForMultipleObjects(2, objects, true, 500); });
    AwaitBlocked(1);
    event.Set();
    sys::AdvanceSteadyClock(499);
    AwaitBlocked(1);
    EXPECT_FALSE(wait.Done()) << "the semaphore has no count yet";
    semaphore.Release(1);
    EXPECT_EQ(wait.Result(), WAIT_OBJECT_0);
    EXPECT_EQ(semaphore.Count(), 0);
}

TEST(ThreadsWait, TicketOfAnEventCountsInAWaitOnSeveralObjects)
{
    // A reader of pages waits on its document's event and its run's event at once, with the
    // tickets it took before checking for the page.
    sys::Event document(true, false);
    sys::Event run(true, false);
    const uint64_t documentTicket = document.Ticket();
    const uint64_t runTicket = run.Ticket();
    run.Pulse();
    sys::WaitItem items[] = {document.Since(documentTicket), run.Since(runTicket)};
    EXPECT_EQ(sys::WaitSet::Wait(items, 2, false, 0), WAIT_OBJECT_0 + 1);
    sys::WaitItem fresh[] = {sys::WaitItem{&document}, sys::WaitItem{&run}};
    EXPECT_EQ(sys::WaitSet::Wait(fresh, 2, false, 0), WAIT_TIMEOUT) << "tickets taken now miss the pulse";
}

TEST(ThreadsWait, InvalidWaitSetsFail)
{
    sys::Event event(true, true);
    sys::Waitable* twice[] = {&event, &event};
    sys::Waitable* withNull[] = {&event, nullptr};
    EXPECT_EQ(sys::WaitForMultipleObjects(0, twice, false, 0), WAIT_FAILED) << "no object";
    EXPECT_EQ(sys::WaitForMultipleObjects(65, twice, false, 0), WAIT_FAILED) << "more than 64";
    EXPECT_EQ(sys::WaitForMultipleObjects(2, twice, true, 0), WAIT_FAILED) << "one object twice for all";
    EXPECT_EQ(sys::WaitForMultipleObjects(2, twice, false, 0), WAIT_OBJECT_0) << "twice for any is fine";
    EXPECT_EQ(sys::WaitForMultipleObjects(2, withNull, false, 0), WAIT_FAILED) << "a null object";
}

// ---- threads --------------------------------------------------------------------------------

TEST(ThreadsThread, HandleStaysSignalledWithItsExitCodeAfterTheEnd)
{
    auto thread = sys::Thread::Begin([] { return 7u; });
    EXPECT_EQ(sys::WaitForSingleObject(*thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(thread->HasEnded());
    EXPECT_EQ(thread->GetExitCode(), 7u);
    EXPECT_EQ(sys::WaitForSingleObject(*thread, 0), WAIT_OBJECT_0) << "a second wait on the ended thread";
    sys::Event never(true, false);
    sys::Waitable* objects[] = {&never, thread.get()};
    EXPECT_EQ(sys::WaitForMultipleObjects(2, objects, false, 0), WAIT_OBJECT_0 + 1);
}

TEST(ThreadsThread, RunningThreadReportsStillActiveUntilReleased)
{
    sys::Event go(true, false);
    auto thread = sys::Thread::Begin([&] {
        sys::WaitForSingleObject(go, INFINITE);
        return 3u;
    });
    EXPECT_EQ(thread->GetExitCode(), sys::STILL_ACTIVE);
    EXPECT_EQ(sys::WaitForSingleObject(*thread, 0), WAIT_TIMEOUT);
    go.Set();
    thread->Join();
    EXPECT_EQ(thread->GetExitCode(), 3u);
    EXPECT_NE(thread->GetId(), sys::GetCurrentThreadId());
}

TEST(ThreadsThread, ThreadMayDropTheLastHandleItselfWhileAnotherWaitsOnACopy)
{
    // A worker that frees its own record: the holder waiting on a copy still sees the end.
    auto owner = std::make_shared<std::shared_ptr<sys::Thread>>();
    sys::Event started(true, false);
    *owner = sys::Thread::Begin([owner, &started] {
        started.WaitSince(0, INFINITE);
        owner->reset();
        return 0u;
    });
    std::shared_ptr<sys::Thread> waiterCopy = *owner;
    started.Set();
    EXPECT_EQ(sys::WaitForSingleObject(*waiterCopy, INFINITE), WAIT_OBJECT_0);
}

TEST(ThreadsThread, BelowNormalPriorityLowersTheThreadWhereAllowed)
{
    errno = 0;
    const int parentNice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    std::atomic<int> childNice{-100};
    auto thread = sys::Thread::Begin(
        [&] {
            childNice.store(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())));
            return 0u;
        },
        sys::THREAD_PRIORITY_BELOW_NORMAL);
    thread->Join();
    EXPECT_EQ(thread->GetPriority(), sys::THREAD_PRIORITY_BELOW_NORMAL);
    if (parentNice < 19) {
        EXPECT_EQ(childNice.load(), parentNice + 1);
    }
}

// ---- message queues -------------------------------------------------------------------------

TEST(ThreadsMessages, PostedMessagesArriveInOrderUpToQuit)
{
    sys::Event ready(true, false);
    sys::Event go(true, false);
    std::atomic<uint32_t> id{0};
    std::vector<uint32_t> received;
    uintptr_t quitCode = 0;
    auto thread = sys::Thread::Begin([&] {
        sys::MSG msg;
        (void)sys::PeekMessage(msg, sys::PM_NOREMOVE); // creates the queue
        id.store(sys::GetCurrentThreadId());
        ready.Set();
        // Everything is posted before the first read, so the message after the quit is
        // surely queued and must still not be delivered.
        sys::WaitForSingleObject(go, INFINITE);
        for (;;) {
            if (sys::MsgWaitForMultipleObjects(0, nullptr, false, INFINITE, sys::QS_ALLEVENTS) != WAIT_OBJECT_0)
                return 1u;
            while (sys::PeekMessage(msg, sys::PM_REMOVE)) {
                if (msg.message == sys::WM_QUIT) {
                    quitCode = msg.wParam;
                    return 0u;
                }
                received.push_back(msg.message);
            }
        }
    });
    sys::WaitForSingleObject(ready, INFINITE);
    for (uint32_t m : {sys::WM_USER + 1, sys::WM_USER + 2, sys::WM_USER + 3})
        EXPECT_TRUE(sys::PostThreadMessage(id.load(), m, 0, 0));
    EXPECT_TRUE(sys::PostThreadMessage(id.load(), sys::WM_QUIT, 42, 0));
    EXPECT_TRUE(sys::PostThreadMessage(id.load(), sys::WM_USER + 9, 0, 0)) << "posted after quit";
    go.Set();
    thread->Join();
    EXPECT_EQ(thread->GetExitCode(), 0u);
    EXPECT_EQ(received, (std::vector<uint32_t>{sys::WM_USER + 1, sys::WM_USER + 2, sys::WM_USER + 3}));
    EXPECT_EQ(quitCode, 42u);
    EXPECT_FALSE(sys::PostThreadMessage(id.load(), sys::WM_USER, 0, 0)) << "the ended thread has no queue";
}

TEST(ThreadsMessages, PeekWithoutRemovalAndOwnQuit)
{
    sys::MSG msg;
    while (sys::PeekMessage(msg, sys::PM_REMOVE)) {
    }
    sys::PostQuitMessage(5);
    ASSERT_TRUE(sys::PeekMessage(msg, sys::PM_NOREMOVE));
    EXPECT_EQ(msg.message, sys::WM_QUIT);
    ASSERT_TRUE(sys::PeekMessage(msg, sys::PM_REMOVE)) << "still there after a peek without removal";
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_FALSE(sys::PeekMessage(msg, sys::PM_REMOVE));
}

TEST(ThreadsMessages, MessageWaitWakesOnAPostOrOnItsObjects)
{
    const sys::ScopedManualSteadyClock clock;
    sys::MSG msg;
    while (sys::PeekMessage(msg, sys::PM_REMOVE)) {
    }
    sys::Event event(true, false);
    sys::Waitable* objects[] = {&event};
    EXPECT_EQ(sys::MsgWaitForMultipleObjects(1, objects, false, 0, sys::QS_ALLEVENTS), WAIT_TIMEOUT);
    const uint32_t self = sys::GetCurrentThreadId();
    std::thread poster([self] { sys::PostThreadMessage(self, sys::WM_TIMER, 0, 0); });
    poster.join();
    EXPECT_EQ(sys::MsgWaitForMultipleObjects(1, objects, false, INFINITE, sys::QS_ALLEVENTS), WAIT_OBJECT_0 + 1)
        << "a posted message gives the index after the objects";
    event.Set();
    EXPECT_EQ(sys::MsgWaitForMultipleObjects(1, objects, false, 0, sys::QS_ALLEVENTS), WAIT_OBJECT_0)
        << "a ready object comes before the message";
    ASSERT_TRUE(sys::PeekMessage(msg, sys::PM_REMOVE));
    EXPECT_EQ(msg.message, sys::WM_TIMER);
}

TEST(ThreadsMessages, DispatchGoesThroughThePumpHook)
{
    std::vector<uint32_t> dispatched;
    sys::MessagePumpHook previous = sys::SetMessagePumpHook([&](const sys::MSG& m) {
        dispatched.push_back(m.message);
        return intptr_t{1};
    });
    sys::MSG msg;
    msg.message = sys::WM_USER + 7;
    EXPECT_FALSE(sys::TranslateMessage(msg));
    EXPECT_EQ(sys::DispatchMessage(msg), 1);
    sys::SetMessagePumpHook(previous);
    EXPECT_EQ(sys::DispatchMessage(msg), 0) << "without a hook the message is dropped";
    EXPECT_EQ(dispatched, std::vector<uint32_t>{sys::WM_USER + 7});
}

// ---- the steady clock ------------------------------------------------------------------------

TEST(ThreadsClock, ManualSteadyClockStandsStillUntilAdvanced)
{
    {
        const sys::ScopedManualSteadyClock clock;
        const uint64_t start = sys::GetTickCount64();
        EXPECT_EQ(sys::GetTickCount64(), start);
        sys::AdvanceSteadyClock(30000);
        EXPECT_EQ(sys::GetTickCount64(), start + 30000);
        EXPECT_EQ(sys::GetTickCount(), static_cast<uint32_t>(start + 30000));
    }
    EXPECT_FALSE(sys::IsManualSteadyClock());
}

} // namespace

TEST(ThreadsMessages, RegisteredMessageNumbersByName)
{
    const uint32_t first = sys::RegisterWindowMessage("PDF Driver Event");
    EXPECT_GE(first, 0xC000u);
    EXPECT_EQ(sys::RegisterWindowMessage("pdf driver event"), first) << "names compare without case";
    EXPECT_NE(sys::RegisterWindowMessage("Another Event"), first);
    EXPECT_EQ(sys::RegisterWindowMessage(""), 0u);
}
