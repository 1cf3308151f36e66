#pragma once
// Short non-recursive lock for tiny critical regions on hot paths (a pop or a push):
// spins briefly, then sleeps on the atomic so a preempted holder is not starved.
#include <atomic>

namespace sys {

class SpinLock {
public:
    void lock() noexcept
    {
        for (;;) {
            if (!m_locked.exchange(true, std::memory_order_acquire))
                return;
            for (int spin = 0; spin < 64; ++spin) {
                if (!m_locked.load(std::memory_order_relaxed) &&
                    !m_locked.exchange(true, std::memory_order_acquire))
                    return;
            }
            m_waiters.fetch_add(1, std::memory_order_relaxed);
            m_locked.wait(true, std::memory_order_relaxed);
            m_waiters.fetch_sub(1, std::memory_order_relaxed);
        }
    }

    void unlock() noexcept
    {
        m_locked.store(false, std::memory_order_release);
        if (m_waiters.load(std::memory_order_relaxed) != 0)
            m_locked.notify_one();
    }

private:
    std::atomic<bool> m_locked{false};
    std::atomic<int> m_waiters{0};
};

} // namespace sys
