#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "DocTestSupport.h"
#include "platform/hostlibs/Publication.h"

using namespace doctest;

namespace {

// Records what the documents ask of the print queue; queued jobs hold a client.
class FakePrintQueue : public IPrintQueue {
public:
    bool QueuePrint(CompositeDoc* document, int32_t first, int32_t last, PrintPostAction action) override
    {
        queued.push_back(DocClient(document));
        ranges.push_back({first, last});
        actions.push_back(action);
        return accept;
    }
    bool PrintDirect(CompositeDoc*, int32_t first, int32_t last, IDocPrinter* printer, ConvProtocolId protocol,
                     bool) override
    {
        ranges.push_back({first, last});
        direct = printer ? dynamic_cast<DocPrinterValue*>(printer->Clone().release()) : nullptr;
        directProtocol = protocol;
        return true;
    }
    bool RemoveDocJobs(CompositeDoc* document) override
    {
        removals.push_back(document);
        return true;
    }
    ~FakePrintQueue() override { delete direct; }

    bool accept = true;
    std::vector<DocClient> queued;
    std::vector<std::pair<int32_t, int32_t>> ranges;
    std::vector<PrintPostAction> actions;
    std::vector<CompositeDoc*> removals;
    DocPrinterValue* direct = nullptr;
    ConvProtocolId directProtocol = 0;
};

class DocOutput : public ::testing::Test {
protected:
    DocOutput() : m_scope(Services()) {}

    EngineServices Services()
    {
        EngineServices services = InstallEngineServices({});
        InstallEngineServices(services);
        services.print = &queue;
        return services;
    }

    DocFixture fixture;
    FakePrintQueue queue;

private:
    ScopedEngineServices m_scope;
};

TEST_F(DocOutput, StartNewPrintsThenHandsTheDocumentToThePrintJob)
{
    CompositeDoc* document = CompositeDoc::StartNew("Lot", nullptr, true);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(queue.queued.size(), 1u);
    EXPECT_EQ(queue.ranges[0], (std::pair<int32_t, int32_t>{0, -1}));
    EXPECT_EQ(queue.actions[0], kPostNothing);
    EXPECT_EQ(document->ClientCount(), 1) << "the creator's client went to the job";
    EXPECT_FALSE(document->Close());
    queue.queued.clear();
    EXPECT_TRUE(queue.removals.size() == 1 && queue.removals[0] == document) << "the last client aborted it";
}

TEST_F(DocOutput, StartNewWithoutAnyReaderKeepsTheCreatorsClient)
{
    CompositeDoc* document = CompositeDoc::StartNew("Lot", nullptr, false, false);
    EXPECT_EQ(document->ClientCount(), 1);
    if (!document->Close() && document->RemoveClient())
        CompositeDoc::Destroy(document);
}

TEST_F(DocOutput, ExportGoesToTheConversionPrinterWhenItOffersTheProtocol)
{
    DocPrinterValue converter(4);
    converter.converts = true;
    converter.protocols = {1, 3};
    fixture.output.printers = {{4, converter}};
    CompositeDoc* document = CompositeDoc::GetNew("Lot");
    SPrintBase* request = new SPrintBase;
    request->SetNoEncrypt(false);
    document->Add(new CPrintDoc("Run", request), request);
    EXPECT_FALSE(document->GetNoEncrypt());

    EXPECT_FALSE(document->Export("C:\\out\\a.xls", 2)) << "protocol not offered";
    EXPECT_EQ(queue.direct, nullptr);
    EXPECT_TRUE(document->Export("C:\\out\\a.pdf", 3));
    ASSERT_NE(queue.direct, nullptr);
    EXPECT_EQ(queue.direct->id, 4);
    EXPECT_EQ(queue.direct->prefOutput, Chaine("C:\\out\\a.pdf"));
    EXPECT_TRUE(queue.direct->prefEncrypted);
    EXPECT_EQ(queue.directProtocol, 3u);
    EXPECT_EQ(queue.ranges.back(), (std::pair<int32_t, int32_t>{0, -1}));
    if (!document->Close() && document->RemoveClient())
        CompositeDoc::Destroy(document);
}

TEST_F(DocOutput, PageStatusAndPublicationFiles)
{
    CompositeDoc* document = CompositeDoc::GetNew("Lot");
    SPrintBase* request = new SPrintBase;
    request->SetPageStatus(NUVPrn::kNonApproved);
    CPrintDoc* run = new CPrintDoc("Run", request);
    document->Add(run, request);
    run->AppendPageFile("p0");
    run->MarkEnded();
    EXPECT_EQ(document->GetPageBridle(0), NUVPrn::kNonApproved);
    EXPECT_FALSE(document->Close());
    EXPECT_EQ(document->GetPageBridle(1), 0u) << "closed: no run will hold it";
    EXPECT_TRUE(document->RemoveClient());
    CompositeDoc::Destroy(document);

    EPVSPublicationFiles* files = CompositeDoc::SetPVS({"Relances", "web"});
    const std::vector<EPVSPublicationFiles*> pending = EPVSPublicationQueue::Default().Pending();
    EXPECT_NE(std::find(pending.begin(), pending.end(), files), pending.end());
    EXPECT_EQ(files->GetHeader().title, "Relances");
    EPVSPublicationQueue::Default().Clear();
}

} // namespace
