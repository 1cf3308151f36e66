#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/entry/EngineEntry.h"
#include "engine/entry/EngineGlobals.h"
#include "engine/services/EngineServices.h"
#include "engine/request/SPrintBase.h"
#include "dico/LinkEngineFactory.h"

namespace {

// Records the calls of start-up and shut-down into the layers above.
struct Recorder : IOutputServices, IUiServices, IRunningWork {
    void InitEPrinter() override { log.push_back("InitEPrinter"); }
    void SetPrintInteractive(bool interactive) override
    {
        log.push_back(std::string("SetPrintInteractive ") + (interactive ? "1" : "0"));
    }
    void ClearPrinters() override { log.push_back("ClearPrinters"); }
    void DetachDefaultPdfPrinter() override { log.push_back("DetachDefaultPdfPrinter"); }
    bool InitRichEdit() override
    {
        log.push_back("InitRichEdit");
        return richEditWorks;
    }
    bool InitRichEdit2() override
    {
        log.push_back("InitRichEdit2");
        return true;
    }
    bool StopAllThreads(uint32_t) override
    {
        log.push_back("StopAllThreads");
        return true;
    }
    std::vector<std::string> log;
    bool richEditWorks = true;
};

class EngineEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ExitPrn();
        recorder.log.clear();
    }
    void TearDown() override
    {
        ExitPrn();
        InitPrn(true);
        ExitPrn();
    }
    Recorder recorder;
    ScopedEngineServices services{EngineServices{&recorder, &recorder, &recorder, nullptr}};
};

TEST_F(EngineEntryTest, ExitWithoutInitDoesNothing)
{
    ExitPrn();
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_FALSE(NUVPrn::IsInitialised());
}

TEST_F(EngineEntryTest, SecondInitKeepsTheFirstInteractiveFlag)
{
    InitPrn(false);
    InitPrn(true);
    EXPECT_FALSE(NUVPrn::IsInteractive());
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"InitEPrinter", "SetPrintInteractive 0"}))
        << "a non-interactive engine starts no rich edit, and the second call does nothing";
}

TEST_F(EngineEntryTest, InteractiveInitFallsBackToTheSecondRichEdit)
{
    recorder.richEditWorks = false;
    InitPrn(true);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"InitEPrinter", "SetPrintInteractive 1", "InitRichEdit",
                                                      "InitRichEdit2"}));
}

TEST_F(EngineEntryTest, ExitStopsTheWorkersThenEmptiesThePrintersAndKeepsTheFlag)
{
    InitPrn(false);
    recorder.log.clear();
    ExitPrn();
    EXPECT_EQ(recorder.log,
              (std::vector<std::string>{"StopAllThreads", "ClearPrinters", "DetachDefaultPdfPrinter"}));
    EXPECT_FALSE(NUVPrn::IsInitialised());
    EXPECT_FALSE(NUVPrn::IsInteractive()) << "the interactive flag keeps its value";
    InitPrn(true);
    EXPECT_TRUE(NUVPrn::IsInteractive()) << "a later start-up takes a new flag";
}

int HostToolBar(int) { return 1; }
int OtherToolBar(int) { return 2; }

TEST(EngineSwitches, SettersReturnThePreviousValue)
{
    const UseToolBarFunc before = SetUseToolBarFunc(&HostToolBar);
    EXPECT_EQ(SetUseToolBarFunc(&OtherToolBar), &HostToolBar);
    EXPECT_EQ(g_pUseToolBarFunc.load(), &OtherToolBar);
    SetUseToolBarFunc(before);

    const bool initial = NUVPrn::EnableBarCodes(true);
    EXPECT_TRUE(NUVPrn::EnableBarCodes(false));
    EXPECT_FALSE(NUVPrn::AreBarCodesEnabled());
    EXPECT_FALSE(NUVPrn::EnableBarCodes(initial));
}

struct HostFactory : ILinkEngineFactory {
    ILinkEngine* CreateLinkEngine(DDico*) override { return nullptr; }
};

TEST(EngineSwitches, NullLinkEngineFactoryRestoresTheDefault)
{
    ILinkEngineFactory& standard = NUVPrn::GetLinkEngineFactory();
    EXPECT_NE(dynamic_cast<LinkEngineFactorySimple*>(&standard), nullptr);
    EXPECT_EQ(&standard, &EngineGlobals::Instance().DefaultLinkEngineFactory());
    HostFactory host;
    NUVPrn::SetLinkEngineFactory(&host);
    EXPECT_EQ(&NUVPrn::GetLinkEngineFactory(), &host);
    NUVPrn::SetLinkEngineFactory(nullptr);
    EXPECT_EQ(&NUVPrn::GetLinkEngineFactory(), &standard);
}

TEST(EngineRubrics, EntryPointsReachTheRequestsRubrics)
{
    SPrintBase request;
    int record = 0;
    EXPECT_EQ(AddRubricToReport("Client", &record, &request), 1);
    EXPECT_EQ(FindRubricToReport("CLIENT", &request), &record);
    EXPECT_EQ(AddRubricToReport("client", &request, &request), 0);
    EXPECT_EQ(FindRubricToReport("Client", nullptr), nullptr);
}

} // namespace
