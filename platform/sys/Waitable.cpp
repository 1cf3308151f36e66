#include "platform/sys/Waitable.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>

#include "platform/sys/Clock.h"
#include "platform/sys/MessageQueue.h"

namespace sys {

namespace {

struct WaitState {
    std::mutex lock;
    std::condition_variable changed;
    int blocked = 0;
};

WaitState& State()
{
    // Never destroyed: a thread that let its handle go may still wake waiters while the
    // process ends.
    alignas(WaitState) static unsigned char storage[sizeof(WaitState)];
    static WaitState* const state = new (storage) WaitState;
    return *state;
}

} // namespace

void Waitable::LockWaits()
{
    State().lock.lock();
}

void Waitable::UnlockWaits()
{
    State().lock.unlock();
}

void Waitable::UnlockWaitsAndWake()
{
    WaitState& state = State();
    state.lock.unlock();
    state.changed.notify_all();
}

uint32_t WaitSet::Wait(WaitItem* items, std::size_t count, bool waitAll, uint32_t milliseconds,
                       bool wakeOnMessage)
{
    if ((count == 0 && !wakeOnMessage) || count > MAXIMUM_WAIT_OBJECTS)
        return WAIT_FAILED;
    for (std::size_t i = 0; i < count; ++i) {
        if (!items[i].object)
            return WAIT_FAILED;
        if (waitAll) {
            for (std::size_t j = 0; j < i; ++j)
                if (items[j].object == items[i].object)
                    return WAIT_FAILED;
        }
    }
    MessageQueue* queue = wakeOnMessage ? &MessageQueue::ForCurrentThread() : nullptr;

    WaitState& state = State();
    std::unique_lock<std::mutex> hold(state.lock);
    for (std::size_t i = 0; i < count; ++i)
        if (!items[i].ticketGiven)
            items[i].ticket = items[i].object->iTicket();

    const bool timed = milliseconds != INFINITE;
    const uint64_t deadline = GetTickCount64() + milliseconds;
    const auto realDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    bool arrived = false;
    uint32_t result = WAIT_TIMEOUT;
    for (;;) {
        bool done = false;
        if (waitAll && count > 0) {
            bool all = true;
            for (std::size_t i = 0; i < count && all; ++i)
                all = items[i].object->iIsReady(items[i].ticket);
            if (all) {
                for (std::size_t i = 0; i < count; ++i)
                    items[i].object->iConsume();
                result = WAIT_OBJECT_0;
                done = true;
            }
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                if (items[i].object->iIsReady(items[i].ticket)) {
                    items[i].object->iConsume();
                    result = WAIT_OBJECT_0 + static_cast<uint32_t>(i);
                    done = true;
                    break;
                }
            }
        }
        if (!done && queue && queue->iIsReady(0)) {
            result = WAIT_OBJECT_0 + static_cast<uint32_t>(count);
            done = true;
        }
        if (!done && timed && GetTickCount64() >= deadline) {
            result = WAIT_TIMEOUT;
            done = true;
        }
        if (done)
            break;
        if (!arrived) {
            for (std::size_t i = 0; i < count; ++i)
                items[i].object->iWaiterArrives();
            arrived = true;
        }
        ++state.blocked;
        // The manual clock wakes the waits itself when it moves.
        if (timed && !IsManualSteadyClock())
            state.changed.wait_until(hold, realDeadline);
        else
            state.changed.wait(hold);
        --state.blocked;
    }
    if (arrived)
        for (std::size_t i = 0; i < count; ++i)
            items[i].object->iWaiterLeaves();
    return result;
}

uint32_t WaitForSingleObject(Waitable& object, uint32_t milliseconds)
{
    WaitItem item{&object};
    return WaitSet::Wait(&item, 1, false, milliseconds);
}

uint32_t WaitForMultipleObjects(uint32_t count, Waitable* const* objects, bool waitAll,
                                uint32_t milliseconds)
{
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !objects)
        return WAIT_FAILED;
    WaitItem items[MAXIMUM_WAIT_OBJECTS];
    for (uint32_t i = 0; i < count; ++i)
        items[i].object = objects[i];
    return WaitSet::Wait(items, count, waitAll, milliseconds);
}

int BlockedWaiterCount()
{
    WaitState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    return state.blocked;
}

void WakeAllWaiters()
{
    WaitState& state = State();
    {
        // Taking the lock orders this wake after any waiter's last check.
        std::lock_guard<std::mutex> hold(state.lock);
    }
    state.changed.notify_all();
}

} // namespace sys
