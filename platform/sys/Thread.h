#pragma once
// Threads whose handle stays waitable after the thread has ended (signalled, with its exit
// code), as a Windows thread handle does. Holders share the handle; the last one joins the
// thread, or lets it finish by itself when that last holder is the thread itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "platform/sys/Waitable.h"

namespace sys {

inline constexpr int THREAD_PRIORITY_LOWEST = -2;
inline constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
inline constexpr int THREAD_PRIORITY_NORMAL = 0;
inline constexpr uint32_t STILL_ACTIVE = 259;

// A small number unique to each thread of the process, never 0.
uint32_t GetCurrentThreadId();

class Thread : public Waitable {
    struct Private {};

public:
    using Procedure = std::function<uint32_t()>;

    // Starts the procedure at once on a new thread. A priority below normal lowers the
    // thread's scheduling priority where the system allows; it never fails the start.
    static std::shared_ptr<Thread> Begin(Procedure procedure, int priority = THREAD_PRIORITY_NORMAL);

    Thread(Private, int priority);
    ~Thread() override;

    uint32_t GetId() const;
    int GetPriority() const { return m_priority; }
    bool HasEnded() const;
    // STILL_ACTIVE while the thread runs.
    uint32_t GetExitCode() const;
    // Waits for the end of the thread; does nothing on the thread itself.
    void Join();

protected:
    bool iIsReady(uint64_t) const override { return m_ended; }

private:
    void iRun(const Procedure& procedure);

    const int m_priority;
    std::thread m_thread;
    uint32_t m_id = 0;
    bool m_ended = false;
    uint32_t m_exitCode = STILL_ACTIVE;
};

} // namespace sys
