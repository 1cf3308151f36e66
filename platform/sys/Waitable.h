#pragma once
// Objects a thread can wait on (events, semaphores, threads, message queues) and the waits on
// one or several of them, with the Windows results. Design: one process-wide wait lock guards
// the state of every waitable and one condition wakes all waiters on any change; a waiter
// re-checks its whole wait set under that lock, so no change can slip between check and sleep.
#include <cstddef>
#include <cstdint>

namespace sys {

inline constexpr uint32_t INFINITE = 0xFFFFFFFFu;
inline constexpr uint32_t WAIT_OBJECT_0 = 0;
inline constexpr uint32_t WAIT_TIMEOUT = 258;
inline constexpr uint32_t WAIT_FAILED = 0xFFFFFFFFu;
inline constexpr uint32_t MAXIMUM_WAIT_OBJECTS = 64;

class Waitable {
public:
    Waitable() = default;
    Waitable(const Waitable&) = delete;
    Waitable& operator=(const Waitable&) = delete;
    virtual ~Waitable() = default;

protected:
    friend class WaitSet;
    // Each of these is called with the wait lock held.
    // The generation a wait starts from; a pulse after it satisfies the wait (events only).
    virtual uint64_t iTicket() const { return 0; }
    virtual bool iIsReady(uint64_t ticket) const = 0;
    // A satisfied wait takes what it waited for (an auto-reset signal, a semaphore count).
    virtual void iConsume() {}
    // Counts the threads blocked on this object (auto-reset pulses need it).
    virtual void iWaiterArrives() {}
    virtual void iWaiterLeaves() {}

    // Runs `change` under the wait lock, then wakes every waiter to re-check.
    template <class Change>
    static void iChange(Change change)
    {
        const Held held(true);
        change();
    }
    // Reads state under the wait lock, waking nobody.
    template <class Read>
    static void iRead(Read read)
    {
        const Held held(false);
        read();
    }
    static void LockWaits();
    static void UnlockWaits();
    static void UnlockWaitsAndWake();

private:
    // Holds the wait lock for one scope, also when the change throws.
    class Held {
    public:
        explicit Held(bool wake) : m_wake(wake) { LockWaits(); }
        ~Held()
        {
            if (m_wake)
                UnlockWaitsAndWake();
            else
                UnlockWaits();
        }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;

    private:
        const bool m_wake;
    };
};

// One object to wait on, with the generation the wait starts from.
struct WaitItem {
    Waitable* object = nullptr;
    uint64_t ticket = 0;
    bool ticketGiven = false; // false: the ticket is taken when the wait starts
};

class WaitSet {
public:
    // WAIT_OBJECT_0 + index (any: the lowest ready index; all: 0 when every item was ready at
    // once), WAIT_OBJECT_0 + count when `wakeOnMessage` and the calling thread's message queue
    // holds a message, WAIT_TIMEOUT, or WAIT_FAILED for an empty or oversized set, a null
    // object, or one object twice in a wait for all.
    static uint32_t Wait(WaitItem* items, std::size_t count, bool waitAll, uint32_t milliseconds,
                         bool wakeOnMessage = false);
};

uint32_t WaitForSingleObject(Waitable& object, uint32_t milliseconds);
uint32_t WaitForMultipleObjects(uint32_t count, Waitable* const* objects, bool waitAll,
                                uint32_t milliseconds);

// Threads blocked in a wait right now, so tests know a waiter sleeps before they act.
int BlockedWaiterCount();
// Wakes every wait to re-check (the manual steady clock moved).
void WakeAllWaiters();

} // namespace sys
