#include "engine/entry/EngineGlobals.h"

#include <mutex>

#include "engine/services/EngineServices.h"
#include "engine/threads/ReportThreadsManager.h"
#include "foundation/strings/Chaine.h"
#include "platform/sys/MessageQueue.h"

namespace {

EngineGlobals::PartMakers& RegisteredMakers()
{
    static EngineGlobals::PartMakers makers;
    return makers;
}

std::mutex& MakersLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

const char* EngineGlobals::StepName(Step step)
{
    static constexpr const char* kNames[kStepCount] = {
        "text constants",   "PDF driver message", "document list",          "fax parameters",
        "report threads",   "print queue",        "link-engine factory",
    };
    return step < kStepCount ? kNames[step] : "";
}

EngineGlobals::EngineGlobals(const PartMakers& makers, Recorder recorder) : m_recorder(std::move(recorder))
{
    for (int step = 0; step < kStepCount; ++step)
        Build(static_cast<Step>(step), makers);
}

EngineGlobals::~EngineGlobals()
{
    for (int step = kStepCount - 1; step >= 0; --step)
        TearDown(static_cast<Step>(step));
}

void EngineGlobals::Build(Step step, const PartMakers& makers)
{
    switch (step) {
    case kTextConstants:
        // The shared texts exist before every later part, so they outlive them all.
        (void)Chaine::EmptyString();
        (void)Chaine::CrLf();
        break;
    case kPdfDriverMessage:
        m_pdfDriverMessage = sys::RegisterWindowMessage("PDF Driver Event");
        break;
    case kDocumentList:
        m_documents = std::make_unique<DocumentList>();
        break;
    case kReportThreads:
        m_reportThreads = std::make_unique<ReportThreadsManager>();
        (void)ClaimDefaultReportJobs(m_reportThreads.get());
        break;
    case kLinkEngineFactory:
        m_defaultLinkFactory = std::make_unique<LinkEngineFactorySimple>();
        break;
    default:
        break;
    }
    if (makers[step])
        m_parts[step] = makers[step]();
    if (m_recorder)
        m_recorder(step, true);
}

void EngineGlobals::TearDown(Step step)
{
    m_parts[step].reset();
    switch (step) {
    case kDocumentList:
        // Documents still listed are not destroyed; only the list goes.
        m_documents.reset();
        break;
    case kReportThreads:
        // Cancels the jobs left and stops the workers while the manager can still be reached:
        // a cancelled document may abort itself and call back into it.
        m_reportThreads->Shutdown();
        ReleaseDefaultReportJobs(m_reportThreads.get());
        m_reportThreads.reset();
        break;
    case kLinkEngineFactory:
        m_defaultLinkFactory.reset();
        break;
    default:
        break;
    }
    if (m_recorder)
        m_recorder(step, false);
}

EngineGlobals& EngineGlobals::Instance()
{
    static EngineGlobals globals([] {
        std::lock_guard<std::mutex> hold(MakersLock());
        return RegisteredMakers();
    }());
    return globals;
}

void EngineGlobals::RegisterPartMaker(Step step, PartMaker maker)
{
    std::lock_guard<std::mutex> hold(MakersLock());
    if (step < kStepCount)
        RegisteredMakers()[step] = std::move(maker);
}
