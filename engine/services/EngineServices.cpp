#include "engine/services/EngineServices.h"

#include <atomic>

#include "engine/services/ReportDocuments.h"

namespace {

std::atomic<IOutputServices*> g_output{nullptr};
std::atomic<IUiServices*> g_ui{nullptr};
std::atomic<IRunningWork*> g_work{nullptr};
std::atomic<IReportDocuments*> g_documents{nullptr};
std::atomic<IPrintQueue*> g_print{nullptr};
std::atomic<IReportJobs*> g_jobs{nullptr};
std::atomic<IReportJobs*> g_defaultJobs{nullptr};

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
    previous.print = g_print.exchange(services.print);
    previous.jobs = g_jobs.exchange(services.jobs);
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

IPrintQueue& PrintQueue()
{
    return OrDefault(g_print);
}

IReportJobs* ReportJobs()
{
    IReportJobs* const jobs = g_jobs.load(std::memory_order_acquire);
    return jobs ? jobs : g_defaultJobs.load(std::memory_order_acquire);
}

bool ClaimDefaultReportJobs(IReportJobs* jobs)
{
    IReportJobs* none = nullptr;
    return g_defaultJobs.compare_exchange_strong(none, jobs, std::memory_order_acq_rel);
}

void ReleaseDefaultReportJobs(IReportJobs* jobs)
{
    IReportJobs* expected = jobs;
    (void)g_defaultJobs.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}
