#pragma once
// The tools library's critical section (re-entrant, as every lock of the system) and the
// guard that holds it for a scope.
#include "platform/sys/CriticalSection.h"

class ESimpleLock {
public:
    void Lock() { m_section.Enter(); }
    bool TryLock() { return m_section.TryEnter(); }
    void Unlock() { m_section.Leave(); }

    void lock() { Lock(); }
    void unlock() { Unlock(); }
    bool try_lock() { return TryLock(); }

private:
    sys::CriticalSection m_section;
};

class ELockAccess {
public:
    explicit ELockAccess(ESimpleLock& lock) : m_lock(&lock) { m_lock->Lock(); }
    ~ELockAccess() { Unlock(); }
    ELockAccess(const ELockAccess&) = delete;
    ELockAccess& operator=(const ELockAccess&) = delete;

    // Leaves the lock before the end of the scope; the destructor then does nothing.
    void Unlock()
    {
        if (m_lock)
            m_lock->Unlock();
        m_lock = nullptr;
    }

private:
    ESimpleLock* m_lock;
};
