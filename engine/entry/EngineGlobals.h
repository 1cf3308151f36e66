#pragma once
// The engine's process-wide objects of the library's load, as one object whose parts are
// built in the order the load requires and torn down in the reverse order. Those owned by
// other layers (the report thread manager, the print queue, the fax handler's parameters) are
// built in their place by the makers those layers register before the first use.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/containers/PTableau.h"
#include "dico/LinkEngineFactory.h"
#include "platform/sys/CriticalSection.h"

class ICompositeDoc;
class ReportThreadsManager;

// One part of the load built by another layer; destroyed in its turn.
class LoadPart {
public:
    virtual ~LoadPart() = default;
};

// The list of open composite documents with its lock and the id counter.
struct DocumentList {
    sys::CriticalSection lock;
    PTableau<ICompositeDoc*> documents;
    uint32_t nextId = 0;
};

class EngineGlobals {
public:
    enum Step {
        kTextConstants,
        kPdfDriverMessage,
        kDocumentList,
        kFaxParameters,
        kReportThreads,
        kPrintQueue,
        kLinkEngineFactory,
        kStepCount
    };
    static const char* StepName(Step step);

    using PartMaker = std::function<std::unique_ptr<LoadPart>()>;
    using PartMakers = std::array<PartMaker, kStepCount>;
    // Told of each step as it is built (true) and torn down (false).
    using Recorder = std::function<void(Step step, bool built)>;

    explicit EngineGlobals(const PartMakers& makers, Recorder recorder = {});
    ~EngineGlobals();
    EngineGlobals(const EngineGlobals&) = delete;
    EngineGlobals& operator=(const EngineGlobals&) = delete;

    // The process's object, built at first use with the registered makers.
    static EngineGlobals& Instance();
    // Registers the maker of a step another layer owns; only before the first Instance().
    static void RegisterPartMaker(Step step, PartMaker maker);

    uint32_t PdfDriverMessage() const { return m_pdfDriverMessage; }
    DocumentList& Documents() { return *m_documents; }
    // Null for a step that no layer has supplied.
    LoadPart* Part(Step step) const { return m_parts[step].get(); }
    ILinkEngineFactory& DefaultLinkEngineFactory() { return *m_defaultLinkFactory; }
    // The report thread manager, the engine's queue of generation jobs.
    ReportThreadsManager& ReportThreads() { return *m_reportThreads; }

private:
    void Build(Step step, const PartMakers& makers);
    void TearDown(Step step);

    Recorder m_recorder;
    uint32_t m_pdfDriverMessage = 0;
    std::unique_ptr<DocumentList> m_documents;
    std::unique_ptr<ReportThreadsManager> m_reportThreads;
    std::array<std::unique_ptr<LoadPart>, kStepCount> m_parts;
    std::unique_ptr<LinkEngineFactorySimple> m_defaultLinkFactory;
};
