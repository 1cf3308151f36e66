#pragma once
// Short non-recursive lock for tiny critical regions on hot paths (a pop or a push):
// spins briefly, then sleeps on the atomic so a preempted holder is not starved.
//
// One state word (a futex-style mutex): 0 free, 1 held, 2 held and someone may sleep. A
// waiter announces itself by writing 2 with an exchange before it sleeps, and the holder
// learns of it from the exchange that frees the word, so both read the same word and
// no wake-up can be lost between them.
#include <atomic>
#include <cstdint>

namespace sys {

class SpinLock {
public:
    void lock() noexcept
    {
        uint32_t seen = kFree;
        if (m_state.compare_exchange_strong(seen, kHeld, std::memory_order_acquire, std::memory_order_relaxed))
            return;
        for (int spin = 0; spin < 64 && seen != kContended; ++spin) {
            seen = m_state.load(std::memory_order_relaxed);
            if (seen == kFree &&
                m_state.compare_exchange_weak(seen, kHeld, std::memory_order_acquire, std::memory_order_relaxed))
                return;
        }
        // From here the word says 2 while this thread waits, so the unlock that frees it wakes
        // a sleeper; a thread that takes the lock this way keeps 2, as others may still sleep.
        while (m_state.exchange(kContended, std::memory_order_acquire) != kFree)
            m_state.wait(kContended, std::memory_order_relaxed);
    }

    bool try_lock() noexcept
    {
        uint32_t expected = kFree;
        return m_state.compare_exchange_strong(expected, kHeld, std::memory_order_acquire, std::memory_order_relaxed);
    }

    void unlock() noexcept
    {
        if (m_state.exchange(kFree, std::memory_order_release) == kContended)
            m_state.notify_one();
    }

    // For tests: whether a thread has announced that it waits (or may sleep).
    bool HasWaiters() const noexcept { return m_state.load(std::memory_order_relaxed) == kContended; }

private:
    static constexpr uint32_t kFree = 0;
    static constexpr uint32_t kHeld = 1;
    static constexpr uint32_t kContended = 2;

    std::atomic<uint32_t> m_state{kFree};
};

} // namespace sys
