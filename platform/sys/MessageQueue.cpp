#include "platform/sys/MessageQueue.h"

#include <cctype>
#include <map>
#include <string>
#include <memory>
#include <mutex>
#include <new>

#include "platform/sys/Clock.h"
#include "platform/sys/Thread.h"

namespace sys {

namespace {

// Queues by thread id; a posting thread holds the queue while it posts, so a queue whose
// thread ends under it stays alive for that post.
struct QueueRegistry {
    std::mutex lock;
    std::map<uint32_t, std::shared_ptr<MessageQueue>> queues;
};

QueueRegistry& Registry()
{
    // Never destroyed: an ending thread may still leave the registry while the process ends.
    alignas(QueueRegistry) static unsigned char storage[sizeof(QueueRegistry)];
    static QueueRegistry* const registry = new (storage) QueueRegistry;
    return *registry;
}

struct ThreadQueue {
    std::shared_ptr<MessageQueue> queue = std::make_shared<MessageQueue>();
    uint32_t id = GetCurrentThreadId();
    ThreadQueue()
    {
        QueueRegistry& registry = Registry();
        std::lock_guard<std::mutex> hold(registry.lock);
        registry.queues[id] = queue;
    }
    ~ThreadQueue()
    {
        QueueRegistry& registry = Registry();
        std::lock_guard<std::mutex> hold(registry.lock);
        registry.queues.erase(id);
    }
};

struct PumpHook {
    std::mutex lock;
    MessagePumpHook hook;
};

PumpHook& Pump()
{
    static PumpHook pump;
    return pump;
}

} // namespace

MessageQueue& MessageQueue::ForCurrentThread()
{
    thread_local ThreadQueue own;
    return *own.queue;
}

void MessageQueue::EndCurrentThread()
{
    QueueRegistry& registry = Registry();
    std::lock_guard<std::mutex> hold(registry.lock);
    registry.queues.erase(GetCurrentThreadId());
}

void MessageQueue::Post(const MSG& message)
{
    MSG stamped = message;
    stamped.time = GetTickCount();
    iChange([&] { m_messages.push_back(stamped); });
}

bool MessageQueue::Peek(MSG& message, bool remove)
{
    bool found = false;
    iRead([&] {
        if (m_messages.empty())
            return;
        message = m_messages.front();
        if (remove)
            m_messages.pop_front();
        found = true;
    });
    return found;
}

bool MessageQueue::IsEmpty() const
{
    bool empty = true;
    iRead([&] { empty = m_messages.empty(); });
    return empty;
}

bool PostThreadMessage(uint32_t threadId, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    std::shared_ptr<MessageQueue> queue;
    {
        QueueRegistry& registry = Registry();
        std::lock_guard<std::mutex> hold(registry.lock);
        const auto found = registry.queues.find(threadId);
        if (found == registry.queues.end())
            return false;
        queue = found->second;
    }
    MSG posted;
    posted.message = message;
    posted.wParam = wParam;
    posted.lParam = lParam;
    queue->Post(posted);
    return true;
}

void PostQuitMessage(int exitCode)
{
    MSG quit;
    quit.message = WM_QUIT;
    quit.wParam = static_cast<uintptr_t>(static_cast<intptr_t>(exitCode));
    MessageQueue::ForCurrentThread().Post(quit);
}

bool PeekMessage(MSG& message, uint32_t removeFlags)
{
    return MessageQueue::ForCurrentThread().Peek(message, (removeFlags & PM_REMOVE) != 0);
}

uint32_t MsgWaitForMultipleObjects(uint32_t count, Waitable* const* objects, bool waitAll,
                                   uint32_t milliseconds, uint32_t /*wakeMask*/)
{
    if (count > MAXIMUM_WAIT_OBJECTS || (count > 0 && !objects))
        return WAIT_FAILED;
    WaitItem items[MAXIMUM_WAIT_OBJECTS];
    for (uint32_t i = 0; i < count; ++i)
        items[i].object = objects[i];
    return WaitSet::Wait(items, count, waitAll, milliseconds, true);
}

bool TranslateMessage(const MSG& /*message*/)
{
    return false;
}

intptr_t DispatchMessage(const MSG& message)
{
    MessagePumpHook hook;
    {
        PumpHook& pump = Pump();
        std::lock_guard<std::mutex> hold(pump.lock);
        hook = pump.hook;
    }
    return hook ? hook(message) : 0;
}

MessagePumpHook SetMessagePumpHook(MessagePumpHook hook)
{
    PumpHook& pump = Pump();
    std::lock_guard<std::mutex> hold(pump.lock);
    MessagePumpHook previous = std::move(pump.hook);
    pump.hook = std::move(hook);
    return previous;
}

uint32_t RegisterWindowMessage(std::string_view name)
{
    if (name.empty())
        return 0;
    std::string key;
    for (char c : name)
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static std::mutex lock;
    static std::map<std::string, uint32_t> registered;
    std::lock_guard<std::mutex> hold(lock);
    const auto found = registered.find(key);
    if (found != registered.end())
        return found->second;
    const uint32_t id = 0xC000u + static_cast<uint32_t>(registered.size());
    registered.emplace(key, id);
    return id;
}

} // namespace sys
