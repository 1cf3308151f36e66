#pragma once
// Per-thread message queues: another thread posts, the owner peeks with or without removal,
// waits for objects or a posted message at once, and hands each message to the pump hook that
// stands for translation and dispatch to a window. A thread gets its queue at its first
// call that needs one, and loses it when it ends.
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>

#include "platform/sys/Waitable.h"

namespace sys {

inline constexpr uint32_t WM_NULL = 0x0000;
inline constexpr uint32_t WM_QUIT = 0x0012;
inline constexpr uint32_t WM_TIMER = 0x0113;
inline constexpr uint32_t WM_USER = 0x0400;
inline constexpr uint32_t PM_NOREMOVE = 0x0000;
inline constexpr uint32_t PM_REMOVE = 0x0001;
inline constexpr uint32_t QS_ALLEVENTS = 0x04BF;
inline constexpr uint32_t QS_ALLINPUT = 0x04FF;

struct MSG {
    void* hwnd = nullptr;
    uint32_t message = WM_NULL;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
    uint32_t time = 0;
};

class MessageQueue : public Waitable {
public:
    // The calling thread's queue, created on first use.
    static MessageQueue& ForCurrentThread();

    void Post(const MSG& message);
    bool Peek(MSG& message, bool remove);
    bool IsEmpty() const;
    // Takes the calling thread's queue out of reach of posters: the thread is ending.
    static void EndCurrentThread();

protected:
    friend class WaitSet;
    bool iIsReady(uint64_t) const override { return !m_messages.empty(); }

private:
    std::deque<MSG> m_messages;
};

// False when the thread does not exist or has no queue yet.
bool PostThreadMessage(uint32_t threadId, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Posts WM_QUIT with the exit code in wParam to the calling thread.
void PostQuitMessage(int exitCode);
// The first message of the calling thread's queue, in posting order; `removeFlags` PM_REMOVE
// takes it out. The window filter and message range of Windows are not offered.
bool PeekMessage(MSG& message, uint32_t removeFlags);
// As WaitForMultipleObjects, and WAIT_OBJECT_0 + count when the calling thread's queue holds
// a message (whatever the wake mask asks: only posted messages exist here); with `waitAll`,
// all objects or a message. No objects: the wait is for a message alone.
uint32_t MsgWaitForMultipleObjects(uint32_t count, Waitable* const* objects, bool waitAll,
                                   uint32_t milliseconds, uint32_t wakeMask);

// Translation has nothing to do without a keyboard layout; kept for the shape of the loop.
bool TranslateMessage(const MSG& message);
// Hands the message to the process's pump hook (none: the message is dropped); returns the
// hook's answer.
intptr_t DispatchMessage(const MSG& message);
using MessagePumpHook = std::function<intptr_t(const MSG&)>;
// Returns the previous hook.
MessagePumpHook SetMessagePumpHook(MessagePumpHook hook);

// The message number registered under a name (compared without case): the same for every
// caller in the process, from 0xC000 on; 0 for an empty name.
uint32_t RegisterWindowMessage(std::string_view name);

} // namespace sys
