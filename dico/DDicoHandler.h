#pragma once
// The handle through which callers reach a dictionary: its re-entrant lock, which every walk
// over children and every creation of items holds, and the table of items by id.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/sys/CriticalSection.h"

class DDico;
class DDicoBase;

class DDicoHandler {
public:
    explicit DDicoHandler(DDico* dico) : m_dico(dico) {}
    DDicoHandler(const DDicoHandler&) = delete;
    DDicoHandler& operator=(const DDicoHandler&) = delete;

    DDico* GetDico() const { return m_dico; }

    // Every caller passes 1; each Lock is paired with an UnLock on the same handler.
    void Lock(int mode);
    // False, and nothing released, when the calling thread does not hold the lock.
    bool UnLock(int mode);

    // Null when no item has that id (ids count from 1 and are never reused).
    DDicoBase* GetItem(uint32_t id) const;

    bool IsLockedByCurrentThread() const { return m_owner.load() == std::this_thread::get_id(); }
    // How many Locks are not yet paired, whichever thread holds them.
    int GetLockDepth() const { return m_depth.load(); }

    // Called when a walk runs without the lock; debug builds stop the process there.
    static void CheckWalk(const DDicoHandler* handler);

private:
    friend class DDicoBase;
    uint32_t Register(DDicoBase* item);
    void Unregister(uint32_t id);

    DDico* m_dico;
    sys::CriticalSection m_lock;
    std::atomic<std::thread::id> m_owner{};
    std::atomic<int> m_depth{0};

    mutable std::mutex m_itemsLock;
    std::unordered_map<uint32_t, DDicoBase*> m_items;
    uint32_t m_nextId = 1;
};

// Holds a handler's lock for a scope.
class DDicoLock {
public:
    explicit DDicoLock(DDicoHandler* handler) : m_handler(handler)
    {
        if (m_handler)
            m_handler->Lock(1);
    }
    ~DDicoLock()
    {
        if (m_handler)
            m_handler->UnLock(1);
    }
    DDicoLock(const DDicoLock&) = delete;
    DDicoLock& operator=(const DDicoLock&) = delete;

private:
    DDicoHandler* m_handler;
};
