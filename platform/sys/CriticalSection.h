#pragma once
// Re-entrant lock with the semantics of a Win32 critical section, and its scoped holder.
#include <mutex>

namespace sys {

class CriticalSection {
public:
    void Enter() { m_mutex.lock(); }
    bool TryEnter() { return m_mutex.try_lock(); }
    void Leave() { m_mutex.unlock(); }

    // BasicLockable, so std::scoped_lock and std::unique_lock accept it.
    void lock() { Enter(); }
    void unlock() { Leave(); }
    bool try_lock() { return TryEnter(); }

private:
    std::recursive_mutex m_mutex;
};

class SingleLock {
public:
    explicit SingleLock(CriticalSection& cs) : m_cs(cs) { m_cs.Enter(); }
    ~SingleLock() { m_cs.Leave(); }
    SingleLock(const SingleLock&) = delete;
    SingleLock& operator=(const SingleLock&) = delete;

private:
    CriticalSection& m_cs;
};

} // namespace sys
