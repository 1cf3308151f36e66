#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sys/SpinLock.h"

// Waiters that gave up spinning sleep on the lock; every unlock that frees it while one
// sleeps must wake one, or the rest of the round never ends.
TEST(SpinLockThreads, SleepingWaitersAreAllWoken)
{
    constexpr int kThreads = 6;
    constexpr int kRounds = 200;
    sys::SpinLock lock;
    int inside = 0; // guarded by the lock
    for (int round = 0; round < kRounds; ++round) {
        lock.lock();
        std::vector<std::thread> waiters;
        for (int i = 0; i < kThreads; ++i)
            waiters.emplace_back([&] {
                lock.lock();
                ++inside;
                lock.unlock();
            });
        // The holder lets go only once some waiter has announced that it sleeps.
        while (!lock.HasWaiters())
            std::this_thread::yield();
        lock.unlock();
        for (std::thread& t : waiters)
            t.join();
        ASSERT_EQ(inside, (round + 1) * kThreads) << "round " << round;
    }
}

// Many short holds, some of them long enough (a yield inside) that the others go to sleep:
// no increment is lost and every thread finishes.
TEST(SpinLockThreads, ContendedHoldsLoseNothing)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 20000;
    sys::SpinLock lock;
    long counter = 0; // guarded by the lock
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&] {
            start.arrive_and_wait();
            for (int n = 0; n < kRounds; ++n) {
                const std::lock_guard guard(lock);
                ++counter;
                if (n % 64 == 0)
                    std::this_thread::yield();
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(counter, long{kThreads} * kRounds);
    EXPECT_FALSE(lock.HasWaiters()) << "the last unlock leaves the word free";
    EXPECT_TRUE(lock.try_lock());
    lock.unlock();
}
