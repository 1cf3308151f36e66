#pragma once
// The object whose work runs on the current thread and may be cancelled: a worker declares it
// when it starts a job and withdraws it when the job ends, so that code deep inside the job
// can ask whether to stop. Declarations are per thread and nest.
class ICancellableThread {
public:
    virtual bool IsCancelled() = 0;

protected:
    virtual ~ICancellableThread() = default;
};

void DeclareCancellableThread(ICancellableThread* object);
// Withdraws the last declaration of this thread; nothing when there is none.
void ExitCancellableThread();
// The object last declared on this thread and not withdrawn; null when none.
ICancellableThread* GetCancellableThread();
// Whether the declared object, if any, says its work is cancelled.
bool IsCurrentThreadCancelled();
