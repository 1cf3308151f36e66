#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "toolslib/threads/CancellableThread.h"
#include "toolslib/threads/EIdleMessageManager.h"
#include "toolslib/threads/ESimpleLock.h"

namespace {

// Records its runs in a shared log; counts its references so the test sees when it goes.
class LogMessage final : public EIdleMessageManager::IIdleMessage, public ECountedUnknown {
public:
    LogMessage(std::string name, std::vector<std::string>& log, std::atomic<int>& alive)
        : m_name(std::move(name)), m_log(log), m_alive(alive)
    {
        ++m_alive;
    }
    void OnIdle() override { m_log.push_back(m_name); }
    int32_t AddRef() override { return ECountedUnknown::AddRef(); }
    int32_t Release() override { return ECountedUnknown::Release(); }

private:
    ~LogMessage() override { --m_alive; }

    std::string m_name;
    std::vector<std::string>& m_log;
    std::atomic<int>& m_alive;
};

// Posts another message while it runs, as an action that starts more work may.
class ChainMessage final : public EIdleMessageManager::IIdleMessage, public ECountedUnknown {
public:
    ChainMessage(EIdleMessageManager& manager, EIdleMessageManager::IIdleMessage* next) : m_manager(manager), m_next(next) {}
    void OnIdle() override { m_manager.Post(m_next); }
    int32_t AddRef() override { return ECountedUnknown::AddRef(); }
    int32_t Release() override { return ECountedUnknown::Release(); }

private:
    EIdleMessageManager& m_manager;
    EIdleMessageManager::IIdleMessage* m_next;
};

class Job final : public ICancellableThread {
public:
    bool IsCancelled() override { return cancelled; }
    bool cancelled = false;
};

} // namespace

TEST(IdleMessageThreads, PostedMessagesRunOnThePumpInOrderAndAreReleasedAfter)
{
    EIdleMessageManager manager;
    std::vector<std::string> log;
    std::atomic<int> alive{0};
    auto* first = new LogMessage("first", log, alive);
    auto* second = new LogMessage("second", log, alive);

    std::thread worker([&] {
        manager.Post(first);
        manager.Post(second);
        manager.Post(first);
        manager.Post(nullptr);
    });
    worker.join();
    EXPECT_TRUE(log.empty()) << "nothing runs on the posting thread";
    EXPECT_TRUE(manager.HasPending());

    // The posters drop their references: the manager's own keep the messages.
    first->Release();
    second->Release();
    EXPECT_EQ(alive.load(), 2);
    EXPECT_EQ(manager.RunPending(), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "first"})) << "a message posted twice runs twice";
    EXPECT_EQ(alive.load(), 0) << "the last release after the run deletes";
    EXPECT_FALSE(manager.HasPending());
    EXPECT_EQ(manager.RunPending(), 0);
}

TEST(IdleMessageThreads, MessagesPostedDuringAPumpWaitForTheNext)
{
    EIdleMessageManager manager;
    std::vector<std::string> log;
    std::atomic<int> alive{0};
    // The poster keeps its reference on the later message until the chain has posted it.
    auto* later = new LogMessage("later", log, alive);
    auto* chain = new ChainMessage(manager, later);
    manager.Post(chain);
    chain->Release();
    EXPECT_EQ(manager.RunPending(), 1);
    EXPECT_EQ(log, std::vector<std::string>{}) << "the message posted by the chain has not run yet";
    EXPECT_TRUE(manager.HasPending());
    later->Release();
    EXPECT_EQ(manager.RunPending(), 1);
    EXPECT_EQ(log, std::vector<std::string>{"later"});
    EXPECT_EQ(alive.load(), 0);
}

TEST(IdleMessageThreads, MessagesNeverRunAreReleasedWithTheManager)
{
    std::vector<std::string> log;
    std::atomic<int> alive{0};
    {
        EIdleMessageManager manager;
        auto* message = new LogMessage("x", log, alive);
        manager.Post(message);
        message->Release();
        EXPECT_EQ(alive.load(), 1);
    }
    EXPECT_EQ(alive.load(), 0);
    EXPECT_TRUE(log.empty());
}

TEST(CancellableThreads, DeclarationsArePerThreadAndNest)
{
    Job outer;
    Job inner;
    EXPECT_EQ(GetCancellableThread(), nullptr);
    EXPECT_FALSE(IsCurrentThreadCancelled());
    DeclareCancellableThread(&outer);
    DeclareCancellableThread(&inner);
    inner.cancelled = true;
    EXPECT_TRUE(IsCurrentThreadCancelled());

    ICancellableThread* seenElsewhere = &outer;
    std::thread other([&] { seenElsewhere = GetCancellableThread(); });
    other.join();
    EXPECT_EQ(seenElsewhere, nullptr) << "another thread has declared nothing";

    ExitCancellableThread();
    EXPECT_EQ(GetCancellableThread(), &outer) << "withdrawing the inner one gives back the outer";
    EXPECT_FALSE(IsCurrentThreadCancelled());
    ExitCancellableThread();
    ExitCancellableThread();
    EXPECT_EQ(GetCancellableThread(), nullptr) << "withdrawing more than declared is harmless";
}

TEST(SimpleLockThreads, ReentrantOnItsThreadAndExclusiveAgainstOthers)
{
    ESimpleLock lock;
    ELockAccess outer(lock);
    {
        ELockAccess again(lock);
        bool otherGotIt = true;
        std::thread other([&] {
            otherGotIt = lock.TryLock();
            if (otherGotIt)
                lock.Unlock();
        });
        other.join();
        EXPECT_FALSE(otherGotIt);
    }
    outer.Unlock();
    bool otherGotIt = false;
    std::thread other([&] {
        otherGotIt = lock.TryLock();
        if (otherGotIt)
            lock.Unlock();
    });
    other.join();
    EXPECT_TRUE(otherGotIt) << "an early unlock leaves the lock free, and the destructor does not leave it again";
}
