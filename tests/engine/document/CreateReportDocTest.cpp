#include <gtest/gtest.h>

#include <thread>

#include "DocTestSupport.h"
#include "engine/entry/EngineEntry.h"

using namespace doctest;

namespace {

uint32_t TwoPages(SReport* report)
{
    report->document->AppendPageFile("p0");
    report->document->AppendPageFile("p1");
    return 0;
}

// A preview as the host's view: it holds a client of the document it is given.
class View : public IApView {
public:
    void InitDoc(ICompositeDoc* document) override { client = DocClient(static_cast<CompositeDoc*>(document)); }
    DocClient client;
};

SPrintBase* Request(std::atomic<std::thread::id>* destroyer)
{
    auto* request = new SPrintBase;
    request->SetModelPath("C:\\M\\Facture.zmd");
    auto* message = new ProbeMessage(destroyer);
    request->SetPrintEndNotification(message);
    message->Release();
    return request;
}

TEST(CreateReportDocuments, APreviewedRunIsGeneratedAndTheViewReleasesTheDocument)
{
    DocFixture fixture;
    std::atomic<std::thread::id> destroyer{};
    View view;
    ASSERT_EQ(CreateReport(nullptr, nullptr, nullptr, nullptr, "Facture", TwoPages, Request(&destroyer), nullptr,
                           &view),
              1);
    ASSERT_TRUE(view.client);
    CompositeDoc* document = view.client.Get();
    EXPECT_EQ(document->Name(), Chaine("Facture"));
    EXPECT_TRUE(document->IsClosed());
    EXPECT_TRUE(fixture.jobs.RunOne());
    EXPECT_EQ(document->GetMaxPage(), 2);
    EXPECT_TRUE(document->IsEnd());
    EXPECT_EQ(document->GetPageFileName(1), Chaine("p1"));
    EXPECT_EQ(destroyer.load(), std::thread::id{}) << "the sub-document still holds the message";
    view.client.Reset();
    EXPECT_EQ(destroyer.load(), std::this_thread::get_id());
    EXPECT_EQ(EngineGlobals::Instance().Documents().documents.Size(), 0u);
}

TEST(CreateReportDocuments, ACsvExportKeepsItsDocumentUntilItsRunEnds)
{
    DocFixture fixture;
    std::atomic<std::thread::id> destroyer{};
    SPrintBase* request = Request(&destroyer);
    request->SetFlags(kPrintExportCsv);
    ASSERT_EQ(CreateReport(nullptr, nullptr, nullptr, nullptr, "Export", TwoPages, request, nullptr, 0), 1);
    EXPECT_EQ(EngineGlobals::Instance().Documents().documents.Size(), 1u);
    EXPECT_TRUE(fixture.jobs.RunOne());
    EXPECT_EQ(destroyer.load(), std::this_thread::get_id()) << "the job's release was the last";
    EXPECT_EQ(EngineGlobals::Instance().Documents().documents.Size(), 0u);
}

TEST(CreateReportDocuments, ARunNobodyReadsIsCancelledBeforeItIsQueued)
{
    DocFixture fixture;
    std::atomic<std::thread::id> destroyer{};
    EXPECT_EQ(CreateReport(nullptr, nullptr, nullptr, nullptr, "Facture", TwoPages, Request(&destroyer), nullptr, 1),
              0) << "the default print queue takes no job";
    EXPECT_EQ(fixture.jobs.pushes.load(), 0);
    EXPECT_EQ(destroyer.load(), std::this_thread::get_id());
    EXPECT_EQ(EngineGlobals::Instance().Documents().documents.Size(), 0u);
}

} // namespace
