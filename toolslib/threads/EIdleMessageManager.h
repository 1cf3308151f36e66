#pragma once
// Messages that any thread posts for the host's thread: each one's action runs later, when the
// host's idle loop pumps the manager. The manager has no thread of its own.
#include <deque>
#include <mutex>

#include "foundation/memory/EUnknown.h"

class EIdleMessageManager {
public:
    class IIdleMessage : public virtual EUnknown {
    public:
        // Runs on the thread that pumps the manager.
        virtual void OnIdle() = 0;

    protected:
        ~IIdleMessage() override = default;
    };

    EIdleMessageManager() = default;
    // Messages never run are released unrun.
    ~EIdleMessageManager();
    EIdleMessageManager(const EIdleMessageManager&) = delete;
    EIdleMessageManager& operator=(const EIdleMessageManager&) = delete;

    // The process's manager, the one the host's idle loop pumps.
    static EIdleMessageManager& Default();

    // Takes a reference of its own on the message until its action has run; the poster keeps
    // its own. A null message is ignored.
    void Post(IIdleMessage* message);
    // Runs, in posting order, the messages posted before the call, each with no lock held,
    // then drops the manager's reference. Messages posted meanwhile wait for the next pump.
    // Returns how many ran.
    int RunPending();
    bool HasPending() const;

private:
    mutable std::mutex m_lock;
    std::deque<IIdleMessage*> m_pending;
};
