#include "toolslib/threads/CancellableThread.h"

#include <vector>

namespace {

std::vector<ICancellableThread*>& Declared()
{
    thread_local std::vector<ICancellableThread*> declared;
    return declared;
}

} // namespace

void DeclareCancellableThread(ICancellableThread* object) { Declared().push_back(object); }

void ExitCancellableThread()
{
    auto& declared = Declared();
    if (!declared.empty())
        declared.pop_back();
}

ICancellableThread* GetCancellableThread()
{
    const auto& declared = Declared();
    return declared.empty() ? nullptr : declared.back();
}

bool IsCurrentThreadCancelled()
{
    ICancellableThread* object = GetCancellableThread();
    return object && object->IsCancelled();
}
