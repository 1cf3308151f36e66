#include "toolslib/threads/EIdleMessageManager.h"

#include <utility>

EIdleMessageManager::~EIdleMessageManager()
{
    for (IIdleMessage* message : m_pending)
        message->Release();
}

EIdleMessageManager& EIdleMessageManager::Default()
{
    // Never destroyed: a worker may still post while the process ends.
    static EIdleMessageManager* manager = new EIdleMessageManager;
    return *manager;
}

void EIdleMessageManager::Post(IIdleMessage* message)
{
    if (!message)
        return;
    message->AddRef();
    std::lock_guard guard(m_lock);
    m_pending.push_back(message);
}

int EIdleMessageManager::RunPending()
{
    std::deque<IIdleMessage*> batch;
    {
        std::lock_guard guard(m_lock);
        batch.swap(m_pending);
    }
    for (IIdleMessage* message : batch) {
        message->OnIdle();
        message->Release();
    }
    return static_cast<int>(batch.size());
}

bool EIdleMessageManager::HasPending() const
{
    std::lock_guard guard(m_lock);
    return !m_pending.empty();
}
