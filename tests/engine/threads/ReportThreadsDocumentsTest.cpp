#include <gtest/gtest.h>

#include "engine/document/CPrintDoc.h"
#include "engine/document/CompositeDoc.h"
#include "engine/entry/EngineGlobals.h"
#include "engine/request/SPrintBase.h"
#include "engine/threads/ReportThreadsManager.h"
#include "tests/engine/threads/Eventually.h"
#include "tests/engine/threads/FakeJobDocument.h"

namespace {

// A run added to a composite document goes to the engine's report workers by default; its
// job holds a handle of the document until it has run.
TEST(ReportThreadsWithDocuments, AddedRunIsGeneratedOnAWorker)
{
    ReportThreadsManager& workers = EngineGlobals::Instance().ReportThreads();
    CompositeDoc* document = CompositeDoc::GetNew("Facture");
    const int32_t handles = document->HandleCount();
    auto* request = new SPrintBase();
    auto* run = new CPrintDoc("Facture", request);
    ASSERT_TRUE(run->SetGenerator([](SReport*) { return 0u; }, nullptr, nullptr));
    document->Add(run, request);
    EXPECT_TRUE(workers.WaitAllJobs(sys::INFINITE));
    EXPECT_EQ(run->GetState(), CPrintDoc::kEnded) << "a run without a model ends without pages";
    EXPECT_EQ(document->HandleCount(), handles) << "the job gave its handle back";
    EXPECT_EQ(workers.GetNbThreads(), 1u);
    EXPECT_FALSE(document->Close());
    EXPECT_TRUE(document->RemoveClient());
    CompositeDocuments::Instance().Destroy(document);
    EXPECT_TRUE(workers.StopAllThreads(sys::INFINITE));
}

// While the single worker is busy, a document's run waits in the queue; aborting the
// document withdraws it at once and gives its handle back.
TEST(ReportThreadsWithDocuments, AbortWithdrawsTheQueuedRun)
{
    ReportThreadsManager& workers = EngineGlobals::Instance().ReportThreads();
    JobLog log;
    FakeJobDocument busy("Occupant", log);
    busy.gate.Reset();
    workers.PushJob(ThreadParams(&busy, 0));
    ASSERT_TRUE(Eventually([&] { return busy.started.load() == 1; }));

    CompositeDoc* document = CompositeDoc::GetNew("Lettre");
    const int32_t handles = document->HandleCount();
    auto* request = new SPrintBase();
    auto* run = new CPrintDoc("Lettre", request);
    ASSERT_TRUE(run->SetGenerator([](SReport*) { return 0u; }, nullptr, nullptr));
    document->Add(run, request);
    EXPECT_EQ(document->HandleCount(), handles + 1) << "the queued job holds a handle";
    EXPECT_EQ(workers.GetTotalNBJobs(), 2u);
    document->Abort();
    EXPECT_EQ(workers.GetTotalNBJobs(), 1u);
    EXPECT_EQ(run->GetState(), CPrintDoc::kEnded);
    EXPECT_EQ(document->HandleCount(), handles);

    busy.gate.Set();
    EXPECT_TRUE(workers.WaitAllJobs(sys::INFINITE));
    EXPECT_FALSE(document->Close());
    EXPECT_TRUE(document->RemoveClient());
    CompositeDocuments::Instance().Destroy(document);
    EXPECT_TRUE(workers.StopAllThreads(sys::INFINITE));
}

} // namespace
