#include "engine/services/EngineServices.h"

#include <atomic>

#include "engine/services/ReportDocuments.h"

namespace {

std::atomic<IOutputServices*> g_output{nullptr};
std::atomic<IUiServices*> g_ui{nullptr};
std::atomic<IRunningWork*> g_work{nullptr};
std::atomic<IReportDocuments*> g_documents{nullptr};

template <class T>
T& OrDefault(const std::atomic<T*>& installed)
{
    static T fallback;
    T* service = installed.load(std::memory_order_acquire);
    return service ? *service : fallback;
}

} // namespace

EngineServices InstallEngineServices(const EngineServices& services)
{
    EngineServices previous;
    previous.output = g_output.exchange(services.output);
    previous.ui = g_ui.exchange(services.ui);
    previous.work = g_work.exchange(services.work);
    previous.documents = g_documents.exchange(services.documents);
    return previous;
}

IOutputServices& OutputServices()
{
    return OrDefault(g_output);
}

IUiServices& UiServices()
{
    return OrDefault(g_ui);
}

IRunningWork& RunningWork()
{
    return OrDefault(g_work);
}

IReportDocuments* ReportDocuments()
{
    return g_documents.load(std::memory_order_acquire);
}
