#pragma once
// Manual- and auto-reset events. A pulse of a manual-reset event releases every thread that
// waits on it, and also one that took its ticket before the pulse and waits after it: the
// pulse moves a generation counter, so a reader that re-checks its condition between taking
// the ticket and waiting never loses the wake-up. A pulse of an auto-reset event releases one
// blocked waiter, or nothing when none is blocked.
#include <cstdint>

#include "platform/sys/Waitable.h"

namespace sys {

class Event : public Waitable {
public:
    Event(bool manualReset, bool initiallySet);

    void Set();
    void Reset();
    void Pulse();
    bool IsSet() const;
    bool IsManualReset() const { return m_manual; }

    // The pulse generation now; take it before checking what the wait is for.
    uint64_t Ticket() const;
    // Waits until the event is set or pulsed after `ticket` was taken.
    uint32_t WaitSince(uint64_t ticket, uint32_t milliseconds);
    WaitItem Since(uint64_t ticket) { return WaitItem{this, ticket, true}; }

protected:
    uint64_t iTicket() const override { return m_generation; }
    bool iIsReady(uint64_t ticket) const override;
    void iConsume() override;
    void iWaiterArrives() override { ++m_blocked; }
    // A pulse that no blocked waiter took is lost when the last one leaves.
    void iWaiterLeaves() override
    {
        if (--m_blocked == 0)
            m_pulsed = false;
    }

private:
    const bool m_manual;
    bool m_set;
    // Auto-reset pulses set the event for the one waiter that consumes it.
    bool m_pulsed = false;
    uint64_t m_generation = 0;
    int m_blocked = 0;
};

} // namespace sys
