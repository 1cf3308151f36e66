#pragma once
// The object whose work the calling thread is doing and which may be cancelled under it: a
// worker declares it before the work and withdraws it after, and code deep inside the work
// asks whether to stop. One declaration per thread; a new one replaces the old.
namespace sys {

class ICancellableThread {
public:
    virtual ~ICancellableThread() = default;
    virtual bool IsCancelled() const = 0;
};

// Returns the declaration it replaces (null when none).
ICancellableThread* DeclareCancellableThread(ICancellableThread* object);
void ExitCancellableThread();
ICancellableThread* GetCancellableThread();
// False when the thread declared nothing.
bool IsCurrentThreadCancelled();

} // namespace sys
