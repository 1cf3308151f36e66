#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "DocTestSupport.h"
#include "engine/model/CPrintModele.h"
#include "platform/sys/MessageBox.h"
#include "platform/sys/PathMapping.h"
#include "tests/support/EnvOverride.h"
#include "tests/support/ScratchFolder.h"
#include "toolslib/files/TempFolders.h"

using namespace doctest;

namespace {

std::unique_ptr<DocPrinterValue> Printer(uint16_t copies)
{
    auto printer = std::make_unique<DocPrinterValue>(1);
    printer->copies = copies;
    return printer;
}

// Converts to "pdf" (protocol 1) and "rtf" (protocol 2).
std::unique_ptr<DocPrinterValue> Converter()
{
    auto printer = std::make_unique<DocPrinterValue>(4);
    printer->converts = true;
    printer->protocols = {1, 2};
    printer->extensions = {"pdf", "rtf"};
    printer->defaultProtocol = 1;
    return printer;
}

const DocPrinterValue& Value(const CPrintDoc& run)
{
    return dynamic_cast<const DocPrinterValue&>(run.GetPrinter());
}

TEST(PrintDoc, TheRequestsCopiesAndCollationOnThePrintersCopy)
{
    struct Case {
        const char* intent;
        int16_t requested;
        uint16_t printer;
        int collate; // -1 not given
        uint16_t copies;
        bool collated;
    };
    const Case cases[] = {
        {"more copies asked than the printer's", 3, 1, -1, 3, true},
        {"none asked keeps the printer's and collates them", 0, 2, -1, 2, true},
        {"a printer at 0 copies prints one", 1, 0, -1, 1, false},
        {"a collation given wins", 2, 1, 0, 2, false},
        {"fewer asked than the printer's", 1, 4, -1, 4, true},
    };
    for (const Case& c : cases) {
        SPrintBase request;
        request.SetNbCopy(c.requested);
        if (c.collate >= 0)
            request.SetCollate(c.collate != 0);
        CPrintDoc run("Run", &request, Printer(c.printer));
        EXPECT_EQ(run.GetPrinter().GetNbCopies(), c.copies) << c.intent;
        EXPECT_EQ(run.GetPrinter().GetCollate(), c.collated) << c.intent;
    }
}

TEST(PrintDoc, PagesPerSheetDuplexOutputAndProtocolComeFromTheRequest)
{
    SPrintBase request;
    request.SetMultiPage(4);
    request.SetRectoVerso(1, "Tournez");
    request.SetPrefOutputPathName("C:\\Sortie\\Facture.RTF");
    request.SetNoEncrypt(true);
    request.SetFlags(kPrintExportCsv | kPrintOpenOutput);
    request.SetPageStatus(NUVPrn::kProvisional);
    CPrintDoc run("Run", &request, Converter());
    EXPECT_EQ(run.GetPrinter().GetNUP(), 4);
    EXPECT_TRUE(run.GetPrinter().IsDuplex());
    EXPECT_EQ(run.GetPrinter().GetPrefOutputFileName(), Chaine("C:\\Sortie\\Facture.RTF"));
    EXPECT_FALSE(run.GetPrinter().GetPrefEncrypted());
    EXPECT_FALSE(run.GetProtectOutput());
    EXPECT_EQ(run.GetConvProtocol(), 2u) << "from the extension, any case";
    EXPECT_TRUE(run.HoldsClient());
    EXPECT_EQ(run.GetPageStatus(), NUVPrn::kProvisional);
    EXPECT_EQ(run.GetRectoVersoMessage(), Chaine("Tournez"));

    SPrintBase plain;
    plain.SetPrefOutputPathName("C:\\Sortie\\Facture.pdf");
    CPrintDoc printed("Run", &plain, Printer(1));
    EXPECT_EQ(printed.GetConvProtocol(), 0u) << "a printer that does not convert";
    EXPECT_FALSE(printed.HoldsClient());
}

TEST(PrintDoc, TheDeclaredPrinterIsCopiedFromTheOutputLayer)
{
    DocFixture fixture;
    DocPrinterValue declared(12);
    declared.copies = 5;
    fixture.output.printers = {{12, declared}};
    SPrintBase request;
    request.SetPrinterId(12);
    CPrintDoc run("Run", &request);
    EXPECT_EQ(Value(run).id, 12);
    EXPECT_EQ(run.GetPrinter().GetNbCopies(), 5);
    EXPECT_EQ(fixture.output.printers.at(12).collate, false) << "only the copy changes";
}

TEST(PrintDoc, TheGeneratorIsAttachedOnlyOnce)
{
    SPrintBase request;
    CPrintDoc run("Run", &request, Printer(1));
    auto callback = [](SReport*) -> uint32_t { return 0; };
    EXPECT_TRUE(run.SetGenerator(callback, nullptr, nullptr));
    EXPECT_EQ(run.GetState(), CPrintDoc::kGenerator);
    EXPECT_FALSE(run.SetGenerator(nullptr, nullptr, nullptr));
    EXPECT_EQ(run.GetCallback(), static_cast<ReportCallback>(callback));
    run.SetState(CPrintDoc::kQueued);
    EXPECT_FALSE(run.SetGenerator(callback, nullptr, nullptr));
}

TEST(PrintDoc, WaitForPageOnAnEndedRunAndOnAMissingPage)
{
    SPrintBase request;
    CPrintDoc run("Run", &request, Printer(1));
    EXPECT_FALSE(run.WaitForPage(0, false)) << "missing, not waited for";
    for (const char* page : {"a", "b", "c"})
        run.AppendPageFile(page);
    EXPECT_TRUE(run.WaitForPage(2, true));
    run.MarkEnded();
    run.End(nullptr);
    EXPECT_FALSE(run.WaitForPage(5, true)) << "the run has ended: no wait";
    Chaine name("x");
    EXPECT_FALSE(run.GetPageFileName(5, name));
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_EQ(run.GetEnhMetaFile(1), nullptr) << "no such file";
}

TEST(PrintDocThreads, AWaiterWakesOnEachPageAndOnTheAbort)
{
    SPrintBase request;
    CPrintDoc run("Run", &request, Printer(1));
    bool second = false;
    bool beyond = true;
    std::thread reader([&] {
        second = run.WaitForPage(1, true);
        beyond = run.WaitForPage(2, true);
    });
    run.AppendPageFile("a");
    run.AppendPageFile("b");
    run.MarkAborted();
    reader.join();
    EXPECT_TRUE(second);
    EXPECT_FALSE(beyond);
    EXPECT_TRUE(run.IsFinished());
}

TEST(PrintDoc, TheProgressTextStepsOnceForARepeatedText)
{
    SPrintBase request;
    CPrintDoc run("Run", &request, Printer(1));
    Chaine text;
    EXPECT_EQ(run.GetProgressText(text), 0u);
    run.SetProgressText("Lecture");
    run.SetProgressText("Lecture");
    EXPECT_EQ(run.GetProgressTextStep(), 1u);
    run.SetProgressText("Impression");
    EXPECT_EQ(run.GetProgressText(text), 2u);
    EXPECT_EQ(text, Chaine("Impression"));
    run.SetProgressText("");
    EXPECT_EQ(run.GetProgressText(text), 0u);
    EXPECT_TRUE(text.IsEmpty());
    run.SetProgressMax(10);
    run.SetProgressPosition(4);
    int32_t maximum = 0;
    EXPECT_EQ(run.GetProgressPosition(&maximum), 4);
    EXPECT_EQ(maximum, 10);
}

class ApplyModelPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_model = new CExtendedModele;
        auto holder = std::make_unique<CPrintModele>();
        holder->SetModele(m_model);
        m_request.SetWysisyg(true);
        m_run = std::make_unique<CPrintDoc>("Run", &m_request, Printer(1));
        m_run->SetPrintModele(std::move(holder));
    }
    void TearDown() override
    {
        m_run.reset();
        m_model->Release();
    }

    CExtendedModele* m_model = nullptr;
    SPrintBase m_request;
    std::unique_ptr<CPrintDoc> m_run;
};

TEST_F(ApplyModelPage, TheModelsPageGoesToThePrinterInTenthsOfAMillimetre)
{
    struct Case {
        const char* intent;
        uint16_t orientation;
        uint32_t width;
        uint32_t height;
        uint16_t label;
        int32_t paperWidth;
        int32_t paperHeight;
        uint16_t paperId;
    };
    const Case cases[] = {
        {"landscape is laid out across: exchanged", 2, 29700, 21000, 0, 2100, 2970, 9},
        {"portrait is kept", 1, 21000, 29700, 0, 2100, 2970, 9},
        {"a label model has no paper code", 1, 21000, 29700, 1, 2100, 2970, 0},
    };
    for (const Case& c : cases) {
        m_model->orientation = c.orientation;
        m_model->pageWidth = c.width;
        m_model->pageHeight = c.height;
        m_model->labelFlag = c.label;
        m_model->paperCode = 9;
        m_model->adjustSize = 0;
        DocPrinterValue printer(1);
        printer.hasDevMode = true;
        EXPECT_TRUE(m_run->ApplyModelPage(&printer)) << c.intent;
        EXPECT_EQ(printer.paper.width, c.paperWidth) << c.intent;
        EXPECT_EQ(printer.paper.height, c.paperHeight) << c.intent;
        EXPECT_EQ(printer.paper.id, c.paperId) << c.intent;
        EXPECT_TRUE(printer.paper.name.IsEmpty()) << c.intent;
        EXPECT_EQ(printer.devMode.dmOrientation, static_cast<int16_t>(c.orientation)) << c.intent;
        EXPECT_EQ(printer.devMode.dmFields & (DM_ORIENTATION | DM_TTOPTION), DM_ORIENTATION | DM_TTOPTION)
            << c.intent;
        EXPECT_EQ(printer.devMode.dmTTOption, 1) << c.intent;
        EXPECT_FALSE(printer.adjustSize) << c.intent;
    }
}

TEST_F(ApplyModelPage, APrinterWithoutSettingsOnlyTakesTheAdjustSize)
{
    m_model->orientation = 2;
    m_model->pageWidth = 29700;
    m_model->pageHeight = 21000;
    m_model->adjustSize = 1;
    DocPrinterValue printer(1);
    printer.adjustSize = false;
    EXPECT_TRUE(m_run->ApplyModelPage(&printer));
    EXPECT_EQ(printer.paper.width, 0);
    EXPECT_TRUE(printer.adjustSize);
    EXPECT_EQ(m_run->GetPrinterDC(), nullptr) << "the plain printer has no device";
}

class OutputPath : public ::testing::Test {
protected:
    void TearDown() override { CPrintDoc::SetExportChooser({}); }

    static bool Exists(const Chaine& path) { return std::filesystem::exists(sys::ResolvePath(path.GetString())); }

    ScratchFolder m_scratch;
    EnvOverride m_tmp{"TMPDIR", m_scratch.Native()};
};

TEST_F(OutputPath, AMailTriesTheNameThenNumberedNamesInThePrivateFolder)
{
    SPrintBase request;
    CPrintDoc run("Facture", &request, Converter());
    const Chaine folder = GetTempAppDirectory();
    ASSERT_FALSE(folder.IsEmpty());
    Chaine first;
    Chaine second;
    Chaine third;
    run.GetOutputPathName(first, false, true, 0);
    run.GetOutputPathName(second, false, true, 0);
    run.GetOutputPathName(third, false, true, 2);
    EXPECT_EQ(first, folder + "Facture.pdf");
    EXPECT_EQ(second, folder + "Facture1.pdf");
    EXPECT_EQ(third, folder + "Facture.rtf");
    EXPECT_TRUE(Exists(second)) << "each name is taken by creating it";
    const auto mode = std::filesystem::status(sys::ResolvePath(folder.GetString())).permissions();
    EXPECT_EQ(mode & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    Chaine fourth;
    run.GetOutputPathName(fourth, false, true, 0);
    EXPECT_EQ(fourth, folder + "Facture2.pdf");
}

TEST_F(OutputPath, AMailNameStaysInsideTheFolder)
{
    SPrintBase request;
    CPrintDoc run("..\\..\\etc\\Facture", &request, Converter());
    Chaine out;
    run.GetOutputPathName(out, false, true, 1);
    const Chaine folder = GetTempAppDirectory();
    ASSERT_GT(out.GetLength(), folder.GetLength());
    EXPECT_EQ(out.Left(folder.GetLength()), folder);
    EXPECT_LT(out.Mid(folder.GetLength()).FindChar('\\'), 0) << out.GetString();
}

TEST_F(OutputPath, APreferredPathIsKeptAndAnExistingFileDeleted)
{
    m_scratch.Write("Vente.pdf", "old");
    SPrintBase request;
    request.SetPrefOutputPathName(m_scratch.Windows("Vente.pdf").c_str());
    CPrintDoc run("Facture", &request, Converter());
    Chaine out;
    run.GetOutputPathName(out, true, false, 0);
    EXPECT_EQ(out, Chaine(m_scratch.Windows("Vente.pdf").c_str()));
    EXPECT_FALSE(std::filesystem::exists(m_scratch.Native("Vente.pdf")));
}

TEST_F(OutputPath, AFileThatCannotBeDeletedGivesNoOutput)
{
    m_scratch.Write("Vente.pdf", "old");
    std::filesystem::permissions(m_scratch.Native("Vente.pdf"), std::filesystem::perms::owner_read);
    SPrintBase request;
    request.SetPrefOutputPathName(m_scratch.Windows("Vente.pdf").c_str());
    CPrintDoc run("Facture", &request, Converter());
    Chaine out;
    EXPECT_TRUE(run.GetOutputPathName(out, true, false, 0).IsEmpty());
    EXPECT_TRUE(std::filesystem::exists(m_scratch.Native("Vente.pdf")));
}

// Boxes shown on this thread as the host's interface thread, for one test.
class ShownBoxes {
public:
    ShownBoxes() : m_previous(sys::SetMessageSink(m_sink)) { sys::SetInteractive(true); }
    ~ShownBoxes()
    {
        sys::SetInteractive(false);
        sys::SetMessageSink(m_previous);
    }
    std::vector<sys::ScriptedMessageSink::Shown> Boxes() const { return m_sink->Boxes(); }

private:
    std::shared_ptr<sys::ScriptedMessageSink> m_sink = std::make_shared<sys::ScriptedMessageSink>();
    std::shared_ptr<sys::MessageSink> m_previous;
};

TEST_F(OutputPath, AnUndeletableFileIsReportedOnlyWhenTheUserWasAsked)
{
    m_scratch.Write("Vente.pdf", "old");
    std::filesystem::permissions(m_scratch.Native("Vente.pdf"), std::filesystem::perms::owner_read);
    SPrintBase request;
    request.SetPrefOutputPathName(m_scratch.Windows("Vente.pdf").c_str());
    CPrintDoc run("Facture", &request, Converter());
    ShownBoxes shown;
    Chaine out;
    run.GetOutputPathName(out, false, false, 0);
    EXPECT_TRUE(shown.Boxes().empty());
    run.GetOutputPathName(out, true, false, 0);
    ASSERT_EQ(shown.Boxes().size(), 1u);
    EXPECT_EQ(shown.Boxes()[0].text, "Impossible de supprimer le fichier existant !");
}

TEST(PrintDoc, AMissingPrinterContextShowsThePrintersError)
{
    SPrintBase request;
    auto printer = Printer(1);
    printer->errorMsg = "Imprimante absente";
    CPrintDoc run("Run", &request, std::move(printer));
    ShownBoxes shown;
    EXPECT_EQ(run.GetPrinterDC(), nullptr);
    ASSERT_EQ(shown.Boxes().size(), 1u);
    EXPECT_EQ(shown.Boxes()[0].text, "Imprimante absente");
}

TEST_F(OutputPath, TheChooserIsOfferedTheProtocolsAndMayCancel)
{
    SPrintBase request;
    CPrintDoc run("Facture", &request, Converter());
    Chaine out("x");
    EXPECT_TRUE(run.GetOutputPathName(out, true, false, 0).IsEmpty()) << "no chooser: cancelled";

    std::vector<ConvProtocolId> offered;
    Chaine shown;
    const Chaine chosen(m_scratch.Windows("Choisi.pdf").c_str());
    CPrintDoc::SetExportChooser([&](Chaine& path, const std::vector<ConvProtocolId>& protocols, ConvProtocolId&) {
        shown = path;
        offered = protocols;
        path = chosen;
        return true;
    });
    run.GetOutputPathName(out, true, false, 0);
    EXPECT_EQ(shown, Chaine("Facture"));
    EXPECT_EQ(offered, (std::vector<ConvProtocolId>{1, 2}));
    EXPECT_EQ(out, chosen);
    run.GetOutputPathName(out, true, false, 2);
    EXPECT_EQ(offered, (std::vector<ConvProtocolId>{2}));

    Chaine plain;
    run.GetOutputPathName(plain, false, false, 2);
    EXPECT_EQ(plain, Chaine("Facture.rtf"));
}

TEST_F(OutputPath, PageFilesAreNamedInThePrivateFolderAndDeletedWithTheRun)
{
    Chaine base;
    EXPECT_TRUE(CPrintDoc::NewPageFileBase(base));
    EXPECT_EQ(base.Left(GetTempAppDirectory().GetLength()), GetTempAppDirectory());
    const Chaine page = base + "1.emf";
    ScratchFolder::WriteNative(sys::ResolvePath(page.GetString()), "page");
    {
        SPrintBase request;
        CPrintDoc run("Run", &request, Printer(1));
        run.AppendPageFile(page);
        EXPECT_TRUE(Exists(page));
    }
    EXPECT_FALSE(Exists(page));
}

} // namespace
