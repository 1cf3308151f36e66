#include "platform/spool/PrintSystem.h"

#include <mutex>

#include "platform/spool/DeclaredPrintSystem.h"

namespace spool {

namespace {

std::mutex g_mutex;

std::shared_ptr<PrintSystem>& Installed()
{
    static std::shared_ptr<PrintSystem> system = std::make_shared<DeclaredPrintSystem>();
    return system;
}

} // namespace

std::shared_ptr<PrintSystem> SharedPrintSystem()
{
    std::scoped_lock lock(g_mutex);
    return Installed();
}

PrintSystem& GetPrintSystem() { return *SharedPrintSystem(); }

void SetPrintSystem(std::shared_ptr<PrintSystem> system)
{
    std::scoped_lock lock(g_mutex);
    Installed() = system ? std::move(system) : std::make_shared<DeclaredPrintSystem>();
}

bool DeleteDC(gdi::HDC dc)
{
    if (!dc)
        return false;
    std::unique_ptr<gdi::DeviceContext> owned(dc);
    return true;
}

} // namespace spool
