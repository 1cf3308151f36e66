#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "DocTestSupport.h"
#include "engine/model/CPrintModele.h"
#include "platform/win/Resources.h"

using namespace doctest;

namespace {

// The run records as many pages as its request's title says, named "<title>-<page>".
uint32_t PagesFromTitle(SReport* report)
{
    const int count = std::atoi(report->request->GetTitle().GetString());
    for (int i = 0; i < count; ++i) {
        Chaine name = report->request->GetTitle();
        Chaine suffix;
        suffix.Format("-%d", i);
        report->document->AppendPageFile(name + suffix);
    }
    report->document->SetProgressText(report->request->GetTitle());
    return 0;
}

CompositeDoc* g_lockProbe = nullptr;
std::atomic<int> g_seenFromAnotherThread{-1};

// Another thread takes the document's lock while the callback runs: it would never get it
// if the worker held it.
uint32_t ReadsFromAnotherThread(SReport* /*report*/)
{
    std::thread other([] { g_seenFromAnotherThread = static_cast<int>(g_lockProbe->Size()); });
    other.join();
    return 0;
}

uint32_t Throwing(SReport* /*report*/)
{
    throw std::runtime_error("host failure");
}

SPrintBase* Request(const char* title, std::atomic<int>* deletions = nullptr, const char* model = "C:\\M\\Facture.zmd")
{
    auto* request = new ProbeRequest(deletions);
    request->SetTitle(title);
    request->SetModelPath(model);
    return request;
}

// A sub-document added without generator (never queued): the test drives its state.
CPrintDoc* PlainRun(CompositeDoc& document, SPrintBase* request)
{
    auto* run = new CPrintDoc("Run", request);
    document.Add(run, request);
    return run;
}

// Drops the test's opening handle and client.
void HandOver(CompositeDoc* document)
{
    if (!document->Close() && document->RemoveClient())
        CompositeDoc::Destroy(document);
}

TEST(CompositeDocLifetime, GetNewGivesTwoHandlesOneClientAndIdsFromZero)
{
    DocFixture fixture;
    {
        DocumentList& list = EngineGlobals::Instance().Documents();
        sys::SingleLock hold(list.lock);
        ASSERT_EQ(list.documents.Size(), 0u) << "no document may be left over";
        list.nextId = 0;
    }
    CompositeDoc* first = CompositeDoc::GetNew("A");
    CompositeDoc* second = CompositeDoc::GetNew("B");
    EXPECT_EQ(first->HandleCount(), 2);
    EXPECT_EQ(first->ClientCount(), 1);
    EXPECT_EQ(first->ID(), 0u);
    EXPECT_EQ(second->ID(), 1u);
    EXPECT_EQ(EngineGlobals::Instance().Documents().documents.Size(), 2u);
    HandOver(first);
    HandOver(second);
    EXPECT_EQ(EngineGlobals::Instance().Documents().documents.Size(), 0u);
}

TEST(CompositeDocLifetime, TheLastClientAbortsBeforeTheLastHandleGoes)
{
    DocFixture fixture;
    std::atomic<int> deleted{0};
    CompositeDoc* document = CompositeDoc::GetNew("Lot");
    SPrintBase* request = Request("1", &deleted);
    document->Add(DocFixture::NewRun(request, PagesFromTitle), request);
    EXPECT_EQ(deleted.load(), 0);
    EXPECT_FALSE(document->Close());
    EXPECT_FALSE(document->IsAborted());
    // The queued job holds the remaining handle besides the client's.
    EXPECT_EQ(document->HandleCount(), 2);
    EXPECT_TRUE(document->RemoveClient()) << "the cancelled job's handle and the client's were the last";
    EXPECT_TRUE(document->IsAborted());
    EXPECT_EQ(fixture.jobs.cancels.load(), 1);
    EXPECT_EQ(fixture.jobs.handlesAtCancel.load(), 2) << "aborted while the handles were still held";
    EXPECT_EQ(fixture.jobs.Queued(), 0u);
    EXPECT_EQ(deleted.load(), 1) << "the cancelled run's request";
    CompositeDoc::Destroy(document);
}

TEST(CompositeDocLifetime, ADocumentClosedBeforeItsRunStartedCancelsItAndDeletesTheRequest)
{
    DocFixture fixture;
    std::atomic<int> deleted{0};
    CompositeDoc* document = CompositeDoc::GetNew("Lot");
    SPrintBase* request = Request("2", &deleted);
    document->Add(DocFixture::NewRun(request, PagesFromTitle), request);
    EXPECT_EQ(fixture.jobs.pushes.load(), 1);
    std::atomic<std::thread::id> destroyer{};
    auto* message = new ProbeMessage(&destroyer);
    document->SetPrintEndNotification(message);
    message->Release();
    HandOver(document);
    EXPECT_EQ(deleted.load(), 1);
    EXPECT_EQ(destroyer.load(), std::this_thread::get_id()) << "destroyed by the last release";
}

TEST(CompositeDocLifetime, AddOnAnAbortedDocumentDeletesBothAndPushesNothing)
{
    DocFixture fixture;
    std::atomic<int> deleted{0};
    CompositeDoc* document = CompositeDoc::GetNew("Lot");
    document->Abort();
    SPrintBase* request = Request("2", &deleted);
    document->Add(DocFixture::NewRun(request, PagesFromTitle), request);
    EXPECT_EQ(fixture.jobs.pushes.load(), 0);
    EXPECT_EQ(document->Size(), 0u);
    EXPECT_EQ(deleted.load(), 1);
    HandOver(document);
}

TEST(CompositeDocState, ADocumentWithoutRunsAnswersItsDefaults)
{
    DocFixture fixture;
    CompositeDoc* document = CompositeDoc::GetNew("Vide");
    EXPECT_EQ(document->GetReportState(), CompositeDoc::kStepQueued);
    EXPECT_EQ(document->IsFileExport(), CompositeDoc::kNotFile);
    EXPECT_TRUE(document->PrintIsDisabled());
    EXPECT_TRUE(document->EnvoieEtExportIsDisabled());
    EXPECT_EQ(document->GetRefPrinter(true), nullptr);
    Chaine text("stale");
    EXPECT_EQ(document->GetProgressText(text), 0u);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(document->GetMaxPage(), 0);
    EXPECT_FALSE(document->IsEnd()) << "still open";
    EXPECT_TRUE(document->GetNoEncrypt());
    HandOver(document);
}

TEST(CompositeDocState, IsFileExportOverTheRunsPrinters)
{
    DocFixture fixture;
    DocPrinterValue plain(1);
    DocPrinterValue fax(2);
    fax.faxes = true;
    DocPrinterValue converter(4);
    converter.converts = true;
    converter.protocols = {1};
    converter.extensions = {"pdf"};
    fixture.output.printers = {{1, plain}, {2, fax}, {4, converter}};

    struct Run {
        int32_t printer;
        const char* output;
        uint32_t flags;
    };
    struct Case {
        const char* intent;
        std::vector<Run> runs;
        CompositeDoc::FileExportType expected;
    };
    const Case cases[] = {
        {"a plain printer is no file output", {{1, "", 0}}, CompositeDoc::kNotFile},
        {"a fax printer", {{2, "", 0}}, CompositeDoc::kFax},
        {"a converter without protocol is a file output", {{4, "", 0}}, CompositeDoc::kFile},
        {"a converter with a protocol", {{4, "C:\\out\\a.pdf", 0}}, CompositeDoc::kFile},
        {"a conversion opened after printing", {{4, "C:\\out\\a.pdf", kPrintOpenOutput}}, CompositeDoc::kFileOpen},
        {"the open answer sticks over a later conversion",
         {{4, "C:\\out\\a.pdf", kPrintOpenOutput}, {4, "", 0}},
         CompositeDoc::kFileOpen},
        {"a later plain printer turns it off", {{4, "", 0}, {1, "", 0}}, CompositeDoc::kNotFile},
        {"a later fax wins", {{4, "C:\\out\\a.pdf", 0}, {2, "", 0}}, CompositeDoc::kFax},
    };
    for (const Case& c : cases) {
        CompositeDoc* document = CompositeDoc::GetNew("Lot");
        for (const Run& run : c.runs) {
            SPrintBase* request = Request("0");
            request->SetPrinterId(run.printer);
            request->SetPrefOutputPathName(run.output);
            request->SetFlags(run.flags);
            PlainRun(*document, request);
        }
        EXPECT_EQ(document->IsFileExport(), c.expected) << c.intent;
        HandOver(document);
    }
}

TEST(CompositeDocState, TheReferencePrinterIsSharedByEveryRun)
{
    DocFixture fixture;
    CompositeDoc* document = CompositeDoc::GetNew("Lot");
    PlainRun(*document, Request("0"));
    PlainRun(*document, Request("0"));
    IDocPrinter* reference = document->GetRefPrinter(true);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference, &document->iGetSubDoc(0, false)->GetPrinter());
    SPrintBase* other = Request("0");
    other->SetPrinterId(7);
    PlainRun(*document, other);
    EXPECT_EQ(document->GetRefPrinter(true), nullptr);
    document->SetCopies(4);
    EXPECT_EQ(document->iGetSubDoc(2, false)->GetPrinter().GetNbCopies(), 4);
    HandOver(document);
}

TEST(CompositeDocPages, TheRectoVersoMessageFallsBackToTheLibrarysText)
{
    DocFixture fixture;
    CompositeDoc* document = CompositeDoc::GetNew("Lot");
    CPrintDoc* silent = PlainRun(*document, Request("0"));
    SPrintBase* request = Request("0");
    request->SetRectoVerso(1, "Retournez");
    CPrintDoc* told = PlainRun(*document, request);
    silent->AppendPageFile("a");
    silent->MarkEnded();
    told->AppendPageFile("b");
    const Chaine expected("Apr\xE8s impression du recto, veuillez le retourner et le replacer\r\n"
                          "dans l'imprimante pour l'impression du verso, \r\n"
                          "ou choisissez annuler pour arr\xEAter l'impression");
    EXPECT_EQ(document->GetRectoVersoMessage(0), expected);
    EXPECT_EQ(Chaine(15539, win::EngineModule()), expected);
    EXPECT_EQ(document->GetRectoVersoMessage(1), Chaine("Retournez"));
    EXPECT_TRUE(told->GetPrinter().IsDuplex());
    HandOver(document);
}

TEST(CompositeDocPages, PageNumbersRunAcrossRunsAndStopAtTheFirstUnfinished)
{
    DocFixture fixture;
    CompositeDoc* document = CompositeDoc::GetNew("Lot");
    CPrintDoc* ended = PlainRun(*document, Request("0"));
    CPrintDoc* running = PlainRun(*document, Request("0"));
    CPrintDoc* waiting = PlainRun(*document, Request("0"));
    for (const char* page : {"e0", "e1", "e2"})
        ended->AppendPageFile(page);
    ended->MarkEnded();
    running->AppendPageFile("r0");
    running->AppendPageFile("r1");
    EXPECT_EQ(document->GetMaxPage(), 5);
    EXPECT_EQ(document->GetPageFileName(4), Chaine("r1"));
    // Page 5 is not known yet: the locked reads answer at once instead of waiting.
    EXPECT_TRUE(document->GetPageFileName(5).IsEmpty());
    EXPECT_EQ(document->GetPage(5), nullptr);
    EXPECT_TRUE(document->GetRectoVersoMessage(5).IsEmpty());

    std::atomic<bool> found{false};
    CPrintDoc* holder = nullptr;
    int32_t local = -1;
    int32_t index = -1;
    std::thread reader([&] {
        holder = document->iFindDocFromPage(5, &local, &index);
        found = true;
    });
    // The reader waits without the document's lock: these calls take it.
    EXPECT_EQ(document->GetMaxPage(), 5);
    EXPECT_FALSE(found.load());
    running->MarkEnded();
    running->End(nullptr);
    EXPECT_EQ(document->GetMaxPage(), 5) << "the third run has no page yet";
    waiting->AppendPageFile("w0");
    reader.join();
    EXPECT_EQ(holder, waiting);
    EXPECT_EQ(local, 0);
    EXPECT_EQ(index, 2);
    HandOver(document);
}

TEST(CompositeDocPages, ReplayingAFinishedRunClearsItsPages)
{
    DocFixture fixture;
    CompositeDoc* document = CompositeDoc::GetNew("Lot");
    CPrintDoc* run = PlainRun(*document, Request("0"));
    run->AppendPageFile("p0");
    run->MarkEnded();
    run->End(nullptr);
    document->ReplayPage(0);
    EXPECT_EQ(run->GetPageCount(), 0u);
    EXPECT_FALSE(run->IsFinished());
    EXPECT_FALSE(run->WaitForPage(0, false));
    HandOver(document);
}

TEST(CompositeDocGenerate, RunsShareAModelLoadedOncePerPathWithoutCase)
{
    DocFixture fixture;
    CompositeDoc* document = CompositeDoc::GetNew("Lot");
    std::atomic<int> deleted{0};
    SPrintBase* first = Request("2", &deleted, "C:\\M\\Facture.zmd");
    SPrintBase* second = Request("1", &deleted, "c:\\m\\FACTURE.ZMD");
    document->Add(DocFixture::NewRun(first, PagesFromTitle), first);
    document->Add(DocFixture::NewRun(second, PagesFromTitle), second);
    EXPECT_EQ(document->GetReportState(), CompositeDoc::kStepQueued);
    EXPECT_TRUE(fixture.jobs.RunOne());
    EXPECT_TRUE(fixture.jobs.RunOne());
    EXPECT_EQ(fixture.loads.load(), 1);
    EXPECT_EQ(deleted.load(), 2);
    CPrintDoc* a = document->iGetSubDoc(0, false);
    CPrintDoc* b = document->iGetSubDoc(1, false);
    EXPECT_EQ(a->GetState(), CPrintDoc::kEnded);
    EXPECT_EQ(a->GetPrintModele()->GetModele(), b->GetPrintModele()->GetModele());
    EXPECT_EQ(document->GetMaxPage(), 3);
    EXPECT_FALSE(document->PrintIsDisabled());
    Chaine text;
    EXPECT_EQ(document->GetProgressText(text), 1u);
    EXPECT_EQ(text, Chaine("2"));
    HandOver(document);
}

TEST(CompositeDocGenerate, AModelThatCannotLoadEndsTheRunWithoutPages)
{
    DocFixture fixture;
    CompositeDoc* document = CompositeDoc::GetNew("Lot");
    std::atomic<int> deleted{0};
    SPrintBase* request = Request("3", &deleted, "C:\\M\\missing.zmd");
    request->SetFlags(kPrintExportCsv);
    document->Add(DocFixture::NewRun(request, PagesFromTitle), request);
    EXPECT_EQ(document->ClientCount(), 2) << "a CSV export holds a client while it runs";
    EXPECT_FALSE(fixture.jobs.RunOne());
    CPrintDoc* run = document->iGetSubDoc(0, false);
    EXPECT_EQ(run->GetState(), CPrintDoc::kEnded);
    EXPECT_TRUE(run->IsFinished());
    EXPECT_EQ(run->GetPrintModele(), nullptr);
    EXPECT_EQ(run->GetPageCount(), 0u);
    EXPECT_EQ(deleted.load(), 1);
    EXPECT_EQ(document->ClientCount(), 1);
    EXPECT_TRUE(document->PrintIsDisabled());
    HandOver(document);
}

TEST(CompositeDocThreads, TheCallbackRunsWithNoLockHeld)
{
    DocFixture fixture;
    CompositeDoc* document = CompositeDoc::GetNew("Lot");
    g_lockProbe = document;
    SPrintBase* request = Request("0");
    document->Add(DocFixture::NewRun(request, ReadsFromAnotherThread), request);
    std::thread worker([&] { EXPECT_TRUE(fixture.jobs.RunOne()); });
    worker.join();
    EXPECT_EQ(g_seenFromAnotherThread.load(), 1);
    g_lockProbe = nullptr;
    HandOver(document);
}

TEST(CompositeDocGenerate, AThrowingCallbackStillEndsTheRun)
{
    DocFixture fixture;
    CompositeDoc* document = CompositeDoc::GetNew("Lot");
    std::atomic<int> deleted{0};
    SPrintBase* request = Request("3", &deleted);
    request->SetFlags(kPrintExportCsv);
    document->Add(DocFixture::NewRun(request, Throwing), request);
    EXPECT_TRUE(fixture.jobs.RunOne());
    CPrintDoc* run = document->iGetSubDoc(0, false);
    EXPECT_EQ(run->GetState(), CPrintDoc::kEnded);
    EXPECT_FALSE(run->WaitForPage(0, true)) << "its event is set: no reader waits";
    EXPECT_EQ(deleted.load(), 1);
    EXPECT_EQ(document->ClientCount(), 1) << "the export's client was removed";
    HandOver(document);
}

TEST(CompositeDocGenerate, AnAbortedDocumentCancelsItsRunInsteadOfRunningIt)
{
    DocFixture fixture;
    CompositeDoc* document = CompositeDoc::GetNew("Lot");
    std::atomic<int> deleted{0};
    SPrintBase* request = Request("3", &deleted);
    document->Add(DocFixture::NewRun(request, PagesFromTitle), request);
    // Taken by a worker before the abort could cancel it.
    const FakeJobs::Job job = fixture.jobs.Pop();
    document->Abort();
    EXPECT_FALSE(job.first->GenReport(job.second));
    CompositeDoc::Release(job.first);
    EXPECT_EQ(deleted.load(), 1);
    EXPECT_EQ(fixture.loads.load(), 0);
    EXPECT_EQ(document->iGetSubDoc(0, false)->GetState(), CPrintDoc::kEnded);
    HandOver(document);
}

TEST(CompositeDocThreads, TheModelLoadsOutsideTheLockAndOnceForConcurrentRuns)
{
    DocFixture fixture;
    std::mutex gateLock;
    std::condition_variable gateChanged;
    bool loading = false;
    bool release = false;
    fixture.gate = [&](const Chaine&) {
        std::unique_lock<std::mutex> hold(gateLock);
        loading = true;
        gateChanged.notify_all();
        gateChanged.wait(hold, [&] { return release; });
    };
    CompositeDoc* document = CompositeDoc::GetNew("Lot");
    CExtendedModele* models[2] = {nullptr, nullptr};
    std::thread first([&] { models[0] = document->GetModele("C:\\M\\A.zmd"); });
    {
        std::unique_lock<std::mutex> hold(gateLock);
        gateChanged.wait(hold, [&] { return loading; });
    }
    std::thread second([&] { models[1] = document->GetModele("c:\\m\\a.ZMD"); });
    // The load is under way: the document's lock is free.
    EXPECT_EQ(document->GetMaxPage(), 0);
    EXPECT_EQ(document->Size(), 0u);
    {
        std::lock_guard<std::mutex> hold(gateLock);
        release = true;
    }
    gateChanged.notify_all();
    first.join();
    second.join();
    EXPECT_EQ(fixture.loads.load(), 1);
    ASSERT_NE(models[0], nullptr);
    EXPECT_EQ(models[0], models[1]);
    EXPECT_EQ(models[0]->RefCount(), 3) << "the document's and each caller's";
    models[0]->Release();
    models[1]->Release();
    HandOver(document);
}

TEST(CompositeDocThreads, AWaiterNeverMissesAPageOrARun)
{
    DocFixture fixture;
    for (int round = 0; round < 50; ++round) {
        CompositeDoc* document = CompositeDoc::GetNew("Lot");
        std::thread reader([&] {
            CPrintDoc* run = document->iGetSubDoc(0, true);
            ASSERT_NE(run, nullptr);
            EXPECT_TRUE(run->WaitForPage(1, true));
        });
        CPrintDoc* run = PlainRun(*document, Request("0"));
        run->AppendPageFile("p0");
        run->AppendPageFile("p1");
        reader.join();
        HandOver(document);
    }
}

enum class LastRelease { kHost, kGenerator, kReader };

class CompositeDocFillThreads : public ::testing::TestWithParam<LastRelease> {};

// A worker generates 3 runs (3, 0 and 5 pages) while a reader holding a client walks pages 0
// to 7; the document dies on the thread named by the parameter.
TEST_P(CompositeDocFillThreads, AGeneratorFillsWhileAReaderWalksThePages)
{
    DocFixture fixture;
    const LastRelease last = GetParam();
    std::atomic<std::thread::id> destroyer{};
    std::atomic<int> deleted{0};
    std::mutex lock;
    std::condition_variable changed;
    bool readerDone = false;
    bool workerDone = false;
    auto mark = [&](bool& flag) {
        {
            std::lock_guard<std::mutex> hold(lock);
            flag = true;
        }
        changed.notify_all();
    };
    auto await = [&](bool& flag) {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [&] { return flag; });
    };

    CompositeDoc* document = CompositeDoc::GetNew("Lot");
    auto* message = new ProbeMessage(&destroyer);
    document->SetPrintEndNotification(message);
    message->Release();
    DocClient client(document);

    std::thread::id workerId;
    std::thread worker([&] {
        workerId = std::this_thread::get_id();
        for (int i = 0; i < 3; ++i) {
            const FakeJobs::Job job = fixture.jobs.Pop();
            EXPECT_TRUE(job.first->GenReport(job.second));
            if (i == 2 && last == LastRelease::kGenerator)
                await(readerDone);
            CompositeDoc::Release(job.first);
        }
        mark(workerDone);
    });
    std::thread::id readerId;
    std::thread reader([&, held = std::move(client)]() mutable {
        readerId = std::this_thread::get_id();
        const char* expected[] = {"3-0", "3-1", "3-2", "5-0", "5-1", "5-2", "5-3", "5-4"};
        for (int32_t page = 0; page < 8; ++page) {
            int32_t local = -1;
            CPrintDoc* run = held->iFindDocFromPage(page, &local, nullptr);
            if (!run) {
                ADD_FAILURE() << "no run holds page " << page;
                continue;
            }
            Chaine name;
            EXPECT_TRUE(run->GetPageFileName(static_cast<uint32_t>(local), name));
            EXPECT_EQ(name, Chaine(expected[page])) << page;
        }
        EXPECT_EQ(held->iFindDocFromPage(8, nullptr, nullptr), nullptr);
        EXPECT_TRUE(held->IsEnd());
        if (last == LastRelease::kReader)
            await(workerDone);
        held.Reset();
        mark(readerDone);
    });

    for (const char* pages : {"3", "0", "5"}) {
        SPrintBase* request = Request(pages, &deleted);
        document->Add(DocFixture::NewRun(request, PagesFromTitle), request);
    }
    const bool hostLast = last == LastRelease::kHost;
    EXPECT_FALSE(document->Close());
    if (hostLast) {
        await(readerDone);
        await(workerDone);
    }
    const bool destroyed = document->RemoveClient();
    EXPECT_EQ(destroyed, hostLast);
    if (destroyed)
        CompositeDoc::Destroy(document);
    worker.join();
    reader.join();
    EXPECT_EQ(deleted.load(), 3);
    const std::thread::id expectedId =
        hostLast ? std::this_thread::get_id() : (last == LastRelease::kGenerator ? workerId : readerId);
    EXPECT_EQ(destroyer.load(), expectedId);
    EXPECT_EQ(EngineGlobals::Instance().Documents().documents.Size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(LastRelease, CompositeDocFillThreads,
                         ::testing::Values(LastRelease::kHost, LastRelease::kGenerator, LastRelease::kReader),
                         [](const ::testing::TestParamInfo<LastRelease>& info) {
                             switch (info.param) {
                             case LastRelease::kHost: return "OnTheHost";
                             case LastRelease::kGenerator: return "OnTheGenerator";
                             default: return "OnAThirdThread";
                             }
                         });

} // namespace
