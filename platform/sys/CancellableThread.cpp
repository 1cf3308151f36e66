#include "platform/sys/CancellableThread.h"

#include <utility>

namespace sys {

namespace {

thread_local ICancellableThread* t_declared = nullptr;

} // namespace

ICancellableThread* DeclareCancellableThread(ICancellableThread* object)
{
    return std::exchange(t_declared, object);
}

void ExitCancellableThread()
{
    t_declared = nullptr;
}

ICancellableThread* GetCancellableThread()
{
    return t_declared;
}

bool IsCurrentThreadCancelled()
{
    return t_declared && t_declared->IsCancelled();
}

} // namespace sys
