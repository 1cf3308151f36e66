#include "platform/sys/Event.h"

namespace sys {

Event::Event(bool manualReset, bool initiallySet) : m_manual(manualReset), m_set(initiallySet) {}

void Event::Set()
{
    iChange([this] { m_set = true; });
}

void Event::Reset()
{
    iChange([this] {
        m_set = false;
        m_pulsed = false;
    });
}

void Event::Pulse()
{
    iChange([this] {
        if (m_manual)
            ++m_generation;
        else if (m_blocked > 0)
            m_pulsed = true;
    });
}

bool Event::IsSet() const
{
    bool set = false;
    iRead([&] { set = m_set; });
    return set;
}

uint64_t Event::Ticket() const
{
    uint64_t ticket = 0;
    iRead([&] { ticket = m_generation; });
    return ticket;
}

uint32_t Event::WaitSince(uint64_t ticket, uint32_t milliseconds)
{
    WaitItem item = Since(ticket);
    return WaitSet::Wait(&item, 1, false, milliseconds);
}

bool Event::iIsReady(uint64_t ticket) const
{
    if (m_manual)
        return m_set || m_generation != ticket;
    return m_set || m_pulsed;
}

void Event::iConsume()
{
    if (!m_manual) {
        m_set = false;
        m_pulsed = false;
    }
}

} // namespace sys
