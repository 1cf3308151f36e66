#include "platform/sys/MessageBox.h"

#include <atomic>
#include <thread>

namespace sys {

namespace {

std::atomic<bool> g_interactive{false};
std::atomic<std::thread::id> g_interfaceThread{};

struct SinkSlot {
    std::mutex lock;
    std::shared_ptr<MessageSink> sink;
};

SinkSlot& TheSlot()
{
    // Never destroyed: a box may be shown while other statics are torn down.
    static SinkSlot* slot = new SinkSlot;
    return *slot;
}

} // namespace

int DeclinedAnswer(uint32_t style)
{
    switch (style & 0xF) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDOK;
    }
}

void SetInteractive(bool interactive)
{
    if (interactive)
        g_interfaceThread.store(std::this_thread::get_id());
    g_interactive.store(interactive);
}

bool IsInteractive() { return g_interactive.load(); }

std::shared_ptr<MessageSink> SetMessageSink(std::shared_ptr<MessageSink> sink)
{
    SinkSlot& slot = TheSlot();
    std::lock_guard guard(slot.lock);
    std::swap(slot.sink, sink);
    return sink;
}

int MessageBox(std::string_view text, uint32_t style)
{
    std::shared_ptr<MessageSink> sink;
    {
        SinkSlot& slot = TheSlot();
        std::lock_guard guard(slot.lock);
        sink = slot.sink;
    }
    // The sink runs outside the lock: a modal box may itself show another.
    if (!sink || !IsInteractive() || std::this_thread::get_id() != g_interfaceThread.load())
        return DeclinedAnswer(style);
    return sink->Show(text, style);
}

void ScriptedMessageSink::Answer(int answer)
{
    std::lock_guard guard(m_lock);
    m_answers.push_back(answer);
}

int ScriptedMessageSink::Show(std::string_view text, uint32_t style)
{
    std::lock_guard guard(m_lock);
    m_boxes.push_back({std::string(text), style});
    if (m_answers.empty())
        return DeclinedAnswer(style);
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

std::vector<ScriptedMessageSink::Shown> ScriptedMessageSink::Boxes() const
{
    std::lock_guard guard(m_lock);
    return m_boxes;
}

} // namespace sys
