#include "platform/spool/PrintDialog.h"

#include <mutex>

namespace spool {

namespace {
std::mutex g_hookLock;
PrintDialogHook g_hook;
} // namespace

void SetPrintDialogHook(PrintDialogHook hook)
{
    std::scoped_lock lock(g_hookLock);
    g_hook = std::move(hook);
}

PrintDialogAnswer RunPrintDialog(PrintDialogRequest& request)
{
    PrintDialogHook hook;
    {
        std::scoped_lock lock(g_hookLock);
        hook = g_hook;
    }
    if (!hook)
        return {};
    return hook(request);
}

} // namespace spool
