#include "dico/DDicoHandler.h"

#include <cstdio>
#include <cstdlib>

void DDicoHandler::Lock(int)
{
    m_lock.Enter();
    m_owner.store(std::this_thread::get_id());
    ++m_depth;
}

bool DDicoHandler::UnLock(int)
{
    if (!IsLockedByCurrentThread())
        return false;
    if (--m_depth == 0)
        m_owner.store(std::thread::id());
    m_lock.Leave();
    return true;
}

DDicoBase* DDicoHandler::GetItem(uint32_t id) const
{
    std::lock_guard<std::mutex> guard(m_itemsLock);
    const auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : it->second;
}

uint32_t DDicoHandler::Register(DDicoBase* item)
{
    std::lock_guard<std::mutex> guard(m_itemsLock);
    const uint32_t id = m_nextId++;
    m_items.emplace(id, item);
    return id;
}

void DDicoHandler::Unregister(uint32_t id)
{
    std::lock_guard<std::mutex> guard(m_itemsLock);
    m_items.erase(id);
}

void DDicoHandler::CheckWalk(const DDicoHandler* handler)
{
#ifndef NDEBUG
    if (handler && !handler->IsLockedByCurrentThread()) {
        std::fprintf(stderr, "dictionary walk outside the handler's lock\n");
        std::abort();
    }
#else
    (void)handler;
#endif
}
