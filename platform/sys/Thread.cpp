#include "platform/sys/Thread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>

#include "platform/sys/MessageQueue.h"

namespace sys {

namespace {

std::atomic<uint32_t> g_nextThreadId{1};

// A nicer value for a priority below normal; raising a priority needs rights we do not ask
// for, so normal and above leave the thread as it is.
void LowerPriority(int priority)
{
    if (priority >= THREAD_PRIORITY_NORMAL)
        return;
    const id_t self = static_cast<id_t>(gettid());
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, self);
    if (errno == 0)
        (void)setpriority(PRIO_PROCESS, self, nice - priority);
}

} // namespace

uint32_t GetCurrentThreadId()
{
    thread_local const uint32_t id = g_nextThreadId.fetch_add(1, std::memory_order_relaxed);
    return id;
}

std::shared_ptr<Thread> Thread::Begin(Procedure procedure, int priority)
{
    auto thread = std::make_shared<Thread>(Private{}, priority);
    // The thread keeps its own handle until it has signalled its end, so a holder that
    // drops the last other reference from inside the procedure frees nothing still in use.
    thread->m_thread = std::thread([keep = thread, procedure = std::move(procedure)]() mutable {
        Thread* self = keep.get();
        self->iRun(procedure);
        procedure = nullptr;
        keep.reset();
    });
    return thread;
}

Thread::Thread(Private, int priority) : m_priority(priority) {}

Thread::~Thread()
{
    if (!m_thread.joinable())
        return;
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else
        m_thread.join();
}

void Thread::iRun(const Procedure& procedure)
{
    const uint32_t id = GetCurrentThreadId();
    iChange([&] { m_id = id; });
    LowerPriority(m_priority);
    const uint32_t code = procedure ? procedure() : 0;
    // As a Windows thread, an ended thread has no queue left to post to.
    MessageQueue::EndCurrentThread();
    iChange([&] {
        m_exitCode = code;
        m_ended = true;
    });
}

uint32_t Thread::GetId() const
{
    uint32_t id = 0;
    iRead([&] { id = m_id; });
    return id;
}

bool Thread::HasEnded() const
{
    bool ended = false;
    iRead([&] { ended = m_ended; });
    return ended;
}

uint32_t Thread::GetExitCode() const
{
    uint32_t code = STILL_ACTIVE;
    iRead([&] { code = m_exitCode; });
    return code;
}

void Thread::Join()
{
    if (m_thread.get_id() != std::this_thread::get_id())
        (void)WaitForSingleObject(*this, INFINITE);
}

} // namespace sys
