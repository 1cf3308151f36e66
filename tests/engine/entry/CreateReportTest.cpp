#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "FakeDocuments.h"
#include "engine/entry/EngineEntry.h"
#include "engine/services/EngineServices.h"

namespace {

std::atomic<int> g_callbacks{0};

uint32_t CountingCallback(SReport* report)
{
    if (report && report->request)
        g_callbacks.fetch_add(1);
    return 0;
}

// A fresh engine state with the fake document system installed.
class CreateReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_callbacks = 0;
        Restart(true);
    }
    void TearDown() override
    {
        ExitPrn();
        InitPrn(true);
        ExitPrn();
    }
    static void Restart(bool interactive)
    {
        ExitPrn();
        InitPrn(interactive);
    }
    int Create(SPrintBase* request, int direct, ICompositeDoc* document = nullptr, const char* model = "Facture")
    {
        return CreateReport(nullptr, nullptr, nullptr, nullptr, model, &CountingCallback, request, document, direct);
    }
    bool Logged(const std::string& entry) const
    {
        return std::find(documents.log.begin(), documents.log.end(), entry) != documents.log.end();
    }

    fake::Documents documents;
    ScopedEngineServices services{EngineServices{nullptr, nullptr, nullptr, &documents}};
};

TEST_F(CreateReportTest, PreviewAndPrintDecisionTable)
{
    struct Case {
        const char* intent;
        bool interactive;
        int direct;
        uint32_t flags;
        bool print, preview;
    };
    const Case cases[] = {
        {"interactive, not direct: preview only", true, 0, 0, false, true},
        {"interactive, direct: print only", true, 1, 0, true, false},
        {"not interactive, not direct: neither", false, 0, 0, false, false},
        {"not interactive, direct: print", false, 1, 0, true, false},
        {"CSV export, interactive preview asked: neither", true, 0, kPrintExportCsv, false, false},
        {"CSV export, interactive print asked: neither", true, 1, kPrintExportCsv, false, false},
        {"CSV export, not interactive: neither", false, 0, kPrintExportCsv, false, false},
        {"CSV export, not interactive, direct: neither", false, 1, kPrintExportCsv, false, false},
    };
    for (const Case& c : cases) {
        Restart(c.interactive);
        documents.log.clear();
        auto* request = new SPrintBase;
        request->SetFlags(c.flags);
        Create(request, c.direct);
        EXPECT_EQ(Logged("Print 0 -1 0"), c.print) << c.intent;
        EXPECT_EQ(Logged("Apercu"), c.preview) << c.intent;
        documents.RunJobs();
    }
}

TEST_F(CreateReportTest, PostActionTableOfTheOutputFlags)
{
    struct Case {
        uint32_t flags;
        int expected;
        const char* intent;
    };
    const Case cases[] = {
        {0x00, 0, "nothing asked"},
        {0x08, 1, "open the output"},
        {0x10, 2, "e-mail the output"},
        {0x18, 4, "open and e-mail"},
        {0x20, 0, "temporary without e-mail means nothing"},
        {0x28, 1, "open; temporary alone is ignored"},
        {0x30, 3, "e-mail as temporary files"},
        {0x38, 4, "open and e-mail; temporary is not kept with open"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PostActionFromFlags(c.flags | 0x07), c.expected) << c.intent << " (other bits ignored)";
        documents.log.clear();
        auto* request = new SPrintBase;
        request->SetFlags(c.flags | kPrintExportData);
        Create(request, 1);
        EXPECT_TRUE(Logged("Print 0 -1 " + std::to_string(c.expected))) << c.intent;
        documents.RunJobs();
    }
}

TEST_F(CreateReportTest, WithoutADocumentThePrintJobIsQueuedBeforeTheGeneration)
{
    auto* request = new SPrintBase;
    request->SetFlags(kPrintOpenOutput);
    EXPECT_EQ(Create(request, 1), 1);
    const std::vector<std::string> expected = {"NewSubDocument Facture", "LockAll", "GetNew Facture", "UnlockAll",
                                               "Print 0 -1 1", "Add", "Close", "RemoveClient"};
    EXPECT_EQ(documents.log, expected);
    EXPECT_EQ(documents.pushed, (std::vector<std::string>{"print", "generation"}));
    documents.RunJobs();
    EXPECT_EQ(g_callbacks.load(), 1) << "the print job keeps the document alive for the run";
}

TEST_F(CreateReportTest, PreviewGetsTheRequestTextsBeforeTheRunIsAdded)
{
    auto* request = new SPrintBase;
    request->SetWaitMessage("Patientez");
    request->SetEndMessage("Fin");
    EXPECT_EQ(Create(request, 0), 1);
    const std::vector<std::string> expected = {"NewSubDocument Facture", "LockAll", "GetNew Facture", "UnlockAll",
                                               "SetPreviewStrings Patientez|Fin", "Apercu", "Add", "Close",
                                               "RemoveClient"};
    EXPECT_EQ(documents.log, expected);
    documents.RunJobs();
    EXPECT_EQ(g_callbacks.load(), 1);
    EXPECT_FALSE(documents.Last().destroyed) << "the preview still holds the document";
}

TEST_F(CreateReportTest, NonInteractivePreviewWithoutADocumentIsCancelled)
{
    Restart(false);
    bool deleted = false;
    EXPECT_EQ(Create(new fake::TracedRequest(&deleted), 0), 0) << "a cancelled run is not a success";
    EXPECT_TRUE(deleted) << "the request went with the cancelled run";
    EXPECT_FALSE(Logged("Apercu"));
    EXPECT_TRUE(documents.Last().destroyed);
    documents.RunJobs();
    EXPECT_EQ(g_callbacks.load(), 0) << "the callback of a cancelled run is never called";
    const auto abort = std::find(documents.log.begin(), documents.log.end(), "Abort");
    const auto add = std::find(documents.log.begin(), documents.log.end(), "Add (deleted)");
    EXPECT_LT(abort, add) << "cancelled before it could be queued";
}

TEST_F(CreateReportTest, RunWithoutAReaderIsCancelledAlsoWhenPreviewOrPrintFail)
{
    struct Case {
        const char* intent;
        int direct;
        bool acceptPrint, acceptPreview;
    };
    const Case cases[] = {
        {"the preview cannot be opened", 0, true, false},
        {"the print queue refuses the job", 1, false, true},
    };
    for (const Case& c : cases) {
        documents.acceptPrint = c.acceptPrint;
        documents.acceptPreview = c.acceptPreview;
        EXPECT_EQ(Create(new SPrintBase, c.direct), 0) << c.intent;
        EXPECT_TRUE(documents.Last().destroyed) << c.intent;
        documents.RunJobs();
        EXPECT_EQ(g_callbacks.load(), 0) << c.intent;
    }
}

TEST_F(CreateReportTest, CsvExportRunsWithNeitherPreviewNorPrint)
{
    Restart(false);
    auto* request = new SPrintBase;
    request->SetFlags(kPrintExportData | kPrintExportCsv);
    EXPECT_EQ(Create(request, 0), 1);
    EXPECT_FALSE(documents.Last().aborted) << "the sub-document holds its own client";
    documents.RunJobs();
    EXPECT_EQ(g_callbacks.load(), 1);
    EXPECT_TRUE(documents.Last().destroyed) << "released once the export has run";
}

TEST_F(CreateReportTest, GivenDocumentOnlyReceivesTheRun)
{
    ICompositeDoc* document = documents.GetNew("Lot");
    documents.log.clear();
    EXPECT_EQ(Create(new SPrintBase, 1, document), 1);
    EXPECT_EQ(documents.log, (std::vector<std::string>{"NewSubDocument Facture", "Add"}))
        << "printing, preview and closing are the caller's";

    document->Abort();
    bool deleted = false;
    EXPECT_EQ(Create(new fake::TracedRequest(&deleted), 1, document), 0) << "an aborted document runs nothing";
    EXPECT_TRUE(deleted);
}

TEST_F(CreateReportTest, DocumentIsNamedByTheTitleElseByTheModelName)
{
    struct Case {
        const char* title;
        const char* model;
        const char* expected;
    };
    const Case cases[] = {
        {"Relance client", "Facture", "Relance client"},
        {"", "Facture", "Facture"},
        {"", nullptr, ""},
    };
    for (const Case& c : cases) {
        documents.log.clear();
        auto* request = new SPrintBase;
        request->SetTitle(c.title);
        Create(request, 1, nullptr, c.model);
        EXPECT_TRUE(Logged(std::string("GetNew ") + c.expected)) << c.expected;
        EXPECT_TRUE(Logged(std::string("NewSubDocument ") + c.expected)) << c.expected;
        documents.RunJobs();
    }
}

class RecordingView : public IApView {
public:
    explicit RecordingView(fake::Documents& documents) : m_documents(documents) {}
    void InitDoc(ICompositeDoc* document) override
    {
        m_documents.log.push_back("InitDoc");
        static_cast<fake::Document*>(document)->AddClient();
    }

private:
    fake::Documents& m_documents;
};

TEST_F(CreateReportTest, ViewFormShowsTheNewDocumentInTheHostsView)
{
    Restart(false);
    RecordingView view(documents);
    auto* request = new SPrintBase;
    request->SetWaitMessage("W");
    EXPECT_EQ(CreateReport(nullptr, nullptr, nullptr, nullptr, "M", &CountingCallback, request, nullptr, &view), 1);
    const std::vector<std::string> expected = {"NewSubDocument M", "LockAll", "GetNew M", "UnlockAll",
                                               "SetPreviewStrings W|", "InitDoc", "Add", "Close", "RemoveClient"};
    EXPECT_EQ(documents.log, expected) << "no print, and a view also for a non-interactive engine";
    documents.RunJobs();
    EXPECT_EQ(g_callbacks.load(), 1);

    EXPECT_EQ(CreateReport(nullptr, nullptr, nullptr, nullptr, "M", &CountingCallback, new SPrintBase, nullptr,
                           static_cast<IApView*>(nullptr)),
              0)
        << "without a view nothing reads the run";
    documents.RunJobs();
    EXPECT_EQ(g_callbacks.load(), 1);
}

TEST(CreateReportWithoutDocuments, RequestIsDeletedAndNothingRuns)
{
    const ScopedEngineServices none{EngineServices{}};
    bool deleted = false;
    EXPECT_EQ(CreateReport(nullptr, nullptr, nullptr, nullptr, "M", &CountingCallback,
                           new fake::TracedRequest(&deleted), nullptr, 1),
              0);
    EXPECT_TRUE(deleted);
}

} // namespace
