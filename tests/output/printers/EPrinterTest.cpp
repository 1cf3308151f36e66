#include <gtest/gtest.h>

#include <cfenv>
#include <filesystem>
#include <clocale>
#include <memory>
#include <thread>

#include "output/printers/EPrinter.h"
#include "platform/spool/DeclaredPrintSystem.h"
#include "platform/spool/FakePrintSystem.h"
#include "platform/spool/PrinterContext.h"
#include "platform/spool/PrintSystem.h"
#include "foundation/process/AppIdentity.h"
#include "tests/support/EnvOverride.h"
#include "tests/support/ScratchFolder.h"

using spool::FakePrintSystem;

namespace {

// Installs a fake print system for one test and removes it afterwards.
class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_fake = std::make_shared<FakePrintSystem>();
        spool::SetPrintSystem(m_fake);
        EPrinter::iInitEPrinter();
        std::filesystem::create_directories(m_folders.Native("common"));
        std::filesystem::create_directories(m_folders.Native("user"));
    }
    void TearDown() override { spool::SetPrintSystem(nullptr); }

    void Bind(EPrinter& p, const char* name) { ASSERT_TRUE(p.SetPrinterA(name, "", "", nullptr)); }

    std::shared_ptr<FakePrintSystem> m_fake;
    // Binding writes tweak files: into folders of this test only.
    ScratchFolder m_folders;
    EnvOverride m_common{"XDG_DATA_DIRS", m_folders.Native("common")};
    EnvOverride m_user{"XDG_CONFIG_HOME", m_folders.Native("user")};
};

} // namespace

TEST_F(PrinterTest, DefaultsAndReset)
{
    const EPrinter p;
    EXPECT_EQ(p.GetID(), 0xFFFFFFFFu);
    EXPECT_FALSE(p.HasInfos());
    EXPECT_FALSE(p.HasDevMode());
    EXPECT_EQ(p.GetNbCopies(), 1);
    EXPECT_EQ(p.GetNUPColumns(), 1);
    EXPECT_EQ(p.GetNUPRows(), 1);
    double ox, oy, fx, fy;
    p.GetPageCorrec(ox, oy, fx, fy);
    EXPECT_EQ(fx, 1.0);
    EXPECT_EQ(fy, 1.0);
    const PUniqueT<ConvertProtocol> protocols = p.GetConvProtocols();
    ASSERT_EQ(protocols.Size(), 1u);
    EXPECT_EQ(protocols.GetAt(0), ConvNone);
    EXPECT_TRUE(p.GetPrefEncrypted());
}

TEST_F(PrinterTest, DefaultNamesFromTheStringTable)
{
    EPrinter p;
    p.SetID(7, Chaine());
    EXPECT_STREQ(p.GetDisplayName(), "Imprimante n\xB0" "7");
    p.SetID(2, Chaine());
    EXPECT_STREQ(p.GetDisplayName(), "Fax/T\xE9l\xE9" "copie");
    p.SetID(2, "Mon fax");
    EXPECT_STREQ(p.GetDisplayName(), "Mon fax");
    EXPECT_STREQ(EPrinter::iDefaultName(0), "Imprimante Principale");
    EXPECT_STREQ(EPrinter::iDefaultName(4), "Conversion PDF");
}

TEST_F(PrinterTest, PageCorrectionFactorsAreClamped)
{
    EPrinter p;
    p.SetPageCorrec(1.0, -2.0, 0.4, 1.7);
    double ox, oy, fx, fy;
    p.GetPageCorrec(ox, oy, fx, fy);
    EXPECT_EQ(ox, 1.0);
    EXPECT_EQ(oy, -2.0);
    EXPECT_EQ(fx, 0.5);
    EXPECT_EQ(fy, 1.5);
}

TEST_F(PrinterTest, PreferredOutputNameIsNormalised)
{
    EPrinter p;
    p.SetPrefOutputFileName("C:\\Sorties\\Relev\xE9 d'ao\xFBt n\xB0" "3.pdf", false);
    EXPECT_STREQ(p.GetPrefOutputFileName(), "C:\\Sorties\\Relev\xE9 d_ao\xFBt n3.pdf");
    EXPECT_FALSE(p.GetPrefEncrypted());
}

TEST_F(PrinterTest, CopyReopensAndPadsTheDevMode)
{
    m_fake->AddPrinter(FakePrintSystem::Laser("Laser"));
    EPrinter a;
    Bind(a, "Laser");
    a.SetID(0, Chaine());
    a.SetCopies(3);
    a.SetCollate(true);
    a.SetExtCap(NoNup, true);
    const EPrinter b(a);
    EXPECT_TRUE(b.HasInfos());
    EXPECT_EQ(b.GetDevModeSize(), a.GetDevModeSize());
    EXPECT_EQ(b.GetNbCopies(), 3);
    EXPECT_TRUE(b.GetPrinterFlags().Has(NoNup));
    EXPECT_STREQ(b.GetDisplayName(), "Imprimante Principale");
    EXPECT_TRUE(a.IsSamePrinter(b, false));
    EXPECT_NE(b.GetDevMode(), a.GetDevMode());
    EXPECT_EQ(m_fake->Calls("OpenPrinter"), 2); // the copy has a handle of its own
    EPrinter c;
    EPrinter& self = c;
    c = self; // self-assignment changes nothing
    EXPECT_FALSE(c.HasInfos());
}

TEST_F(PrinterTest, ComparisonReadsAbsentFieldsAsDefaults)
{
    m_fake->AddPrinter(FakePrintSystem::Laser("Laser"));
    EPrinter a;
    Bind(a, "Laser");
    EPrinter b(a);
    b.SetCollate(true);
    EXPECT_FALSE(a.IsSamePrinter(b, true)); // collation alone differs
    b.SetCollate(false);
    b.SetPrefOutputFileName("/tmp/x.pdf", true);
    EXPECT_TRUE(a.IsSamePrinter(b, true));
    EXPECT_FALSE(a.IsSamePrinter(b, false));
    // A paper size without its field bit counts as A4, the default.
    EPrinter c(a);
    c.GetDevMode()->dmFields &= ~DM_PAPERSIZE;
    c.GetDevMode()->dmPaperSize = 1;
    EXPECT_TRUE(a.IsSamePrinter(c, true));
    c.GetDevMode()->dmFields |= DM_PAPERSIZE;
    EXPECT_FALSE(a.IsSamePrinter(c, true));
}

TEST_F(PrinterTest, DriverGuardRestoresLocaleAndRounding)
{
    EPrinter::iInitEPrinter();
    std::fesetround(FE_UPWARD);
    std::setlocale(LC_NUMERIC, "C.UTF-8");
    EPrinter::iAfterDriverLoading();
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST_F(PrinterTest, ConversionExtensions)
{
    EXPECT_EQ(ConvertProtocolFromExtension("JPEG"), ConvJPEG);
    EXPECT_EQ(ConvertProtocolFromExtension("Htm"), ConvHTML);
    EXPECT_EQ(ConvertProtocolFromExtension("html"), ConvHTML);
    EXPECT_EQ(ConvertProtocolFromExtension("TIFF"), ConvTIFF);
    EXPECT_EQ(ConvertProtocolFromExtension("txt"), ConvNone);
    EXPECT_STREQ(DefaultExtension(ConvExcel), "xls");
    EXPECT_TRUE(DefaultExtension(ConvNone).IsEmpty());
}

// Detection on fake drivers: each row a driver and port, and what detection answers.
TEST_F(PrinterTest, DetectionTable)
{
    struct Case {
        const char* intent;
        const char* driver;
        const char* port;
        DriverCapsFlags cap;
        bool expected;
        FaxProtocol fax;
        unsigned protocols;
    };
    const Case cases[] = {
        {"Delrina by name", "WinFax DelFax", "LPT1:", UseFaxProtocol, true, FaxDelrina, 1},
        {"Delrina wins over a fax port", "DelrinaFax 8", "SHRFAX:", UseFaxProtocol, true, FaxDelrina, 1},
        {"shared fax port", "Some Driver", "SHRFAX:", UseFaxProtocol, true, FaxMS, 1},
        {"NT fax driver", "Windows NT Fax Driver", "LPT1:", UseFaxProtocol, true, FaxMS, 1},
        {"Olitec is a fax not driven", "Olitec Fax", "LPT1:", UseFaxProtocol, false, FaxOlitec, 1},
        {"plain laser", "Laser", "LPT1:", UseFaxProtocol, false, FaxNone, 1},
        {"PDF driver", "Amyuni Document Converter", "LPT1:", UseConvProtocol, true, FaxNone, 6},
        {"PDF driver flag", "AMYUNI pdf", "LPT1:", IsAmyuni, true, FaxNone, 6},
        {"maker name alone", "Amyuni Tools", "LPT1:", IsAmyuni, false, FaxNone, 1},
        {"always emulated N-up", "Laser", "LPT1:", NoNup, true, FaxNone, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "P" + std::to_string(n++);
        spool::PrinterDecl decl = FakePrintSystem::Laser(name, c.driver);
        decl.port = c.port;
        m_fake->AddPrinter(decl);
        // A complete tweak file with a fax protocol that detection would not give and the
        // RTF converter: asking must leave both as the file said.
        const FaxProtocol other = static_cast<FaxProtocol>((c.fax + 1) % 4);
        const char* const faxNames[] = {"", "Delrina", "MS", "Olitec"};
        std::string body = "<tweaks>";
        for (const char* cap : {"DontUseDriverForEMF", "DontPrintEMF", "RotateExtent", "NoDuplex", "NoCollate", "NoNup",
                                "UseFaxProtocol", "UseConvProtocol", "IsCharPrinter", "DontHandlePaper", "IsAmyuni"})
            body += std::string("<tweak name=\"") + cap + "\" val=\"false\"/>";
        body += std::string("<tweak name=\"FaxProtocol\" val=\"") + faxNames[other] + "\"/>";
        body += "<tweak name=\"ConvProtocols\" val=\"RTF\"/></tweaks>";
        m_folders.Write("common/" + std::string(GetAppSocietyID().GetString()) + "/Printers/" + c.driver + ".xml", body);
        EPrinter p;
        Bind(p, name.c_str());
        ASSERT_EQ(p.GetFaxProtocol(), other) << c.intent;
        EXPECT_EQ(p.HasExtCap(c.cap, true), c.expected) << c.intent;
        // Asking changes nothing; applying takes what was found.
        EXPECT_EQ(p.GetFaxProtocol(), other) << c.intent;
        ASSERT_EQ(p.GetConvProtocols().Size(), 1u) << c.intent;
        EXPECT_EQ(p.GetConvProtocols().GetAt(0), ConvRTF) << c.intent;
        p.ApplyDetectedProtocols();
        EXPECT_EQ(p.GetFaxProtocol(), c.fax) << c.intent;
        EXPECT_EQ(p.GetConvProtocols().Size(), c.protocols) << c.intent;
        if (c.protocols == 6) {
            EXPECT_EQ(p.GetDefaultConvProtocol(), ConvPDF) << c.intent;
        }
        EXPECT_EQ(p.FaxAllowMultipleDests(), c.fax == FaxNone || c.fax == FaxDelrina) << c.intent;
    }
}

TEST_F(PrinterTest, DetectionFromDeviceAnswers)
{
    spool::PrinterDecl laser = FakePrintSystem::Laser("Laser");
    m_fake->AddPrinter(laser);
    spool::PrinterDecl turned = FakePrintSystem::Laser("Turned");
    turned.rotatedExtents = true;
    m_fake->AddPrinter(turned);
    m_fake->AddPrinter(FakePrintSystem::CharPrinter("Text"));
    EPrinter p;
    Bind(p, "Laser");
    EXPECT_FALSE(p.HasExtCap(NoDuplex, true));
    EXPECT_FALSE(p.HasExtCap(NoCollate, true));
    EXPECT_FALSE(p.HasExtCap(RotateExtent, true));
    EXPECT_FALSE(p.HasExtCap(IsCharPrinter, true));
    m_fake->SetCapability("Laser", spool::DC_DUPLEX, 0);
    EXPECT_TRUE(p.HasExtCap(NoDuplex, true));
    EPrinter q;
    Bind(q, "Turned");
    EXPECT_TRUE(q.HasExtCap(RotateExtent, true));
    EPrinter t;
    Bind(t, "Text");
    EXPECT_TRUE(t.HasExtCap(IsCharPrinter, true)); // technology 4
    EXPECT_TRUE(t.HasExtCap(NoCollate, true));
    const EPrinter unbound;
    EXPECT_EQ(unbound.Capabilities(spool::DC_DUPLEX, nullptr), 0xFFFFFFFFu);
    EXPECT_FALSE(p.SetExtCap(NoCollate, true));
    EXPECT_TRUE(p.SetExtCap(NoCollate, true));
}

TEST_F(PrinterTest, DriverCopiesAreKeptInRange)
{
    const struct {
        int32_t answer;
        uint16_t expected;
    } cases[] = {{0, 1}, {-1, 1}, {70000, 65535}, {99, 99}};
    for (const auto& c : cases) {
        m_fake->SetCapability("Laser", spool::DC_COPIES, c.answer);
        m_fake->AddPrinter(FakePrintSystem::Laser("Laser"));
        EPrinter p;
        Bind(p, "Laser");
        EXPECT_EQ(p.GetMaxDriverCopies(), c.expected) << c.answer;
        m_fake->SetPrinters({});
    }
}

// The merged DEVMODE for the engine's copies, collation, duplex and pages per sheet.
TEST_F(PrinterTest, BuildDevModeCases)
{
    struct Case {
        const char* intent;
        int32_t driverCopies;
        uint16_t copies;
        bool collate;
        bool noDuplex, noNup;
        bool duplex;
        uint16_t nup;
        int16_t settingsCopies; // 0: no settings
        int16_t wantCopies, wantCollate, wantDuplex, wantOrientation;
    };
    const Case cases[] = {
        {"engine repeats the document", 1, 3, true, false, false, false, 1, 0, 1, 1, DMDUP_SIMPLEX, 1},
        {"driver makes collated copies", 99, 3, true, false, false, false, 1, 0, 3, 1, DMDUP_SIMPLEX, 1},
        {"settings of 1 copy do not override", 99, 3, false, false, false, false, 1, 1, 3, 0, DMDUP_SIMPLEX, 1},
        {"settings of 5 copies override", 99, 3, false, false, false, false, 1, 5, 5, 0, DMDUP_SIMPLEX, 1},
        {"duplex asked of the driver", 99, 1, false, false, false, true, 1, 0, 1, 0, DMDUP_VERTICAL, 1},
        {"duplex left to the driver's field", 99, 1, false, true, false, true, 1, 0, 1, 0, DMDUP_SIMPLEX, 1},
        {"two pages per sheet turn the sheet", 99, 1, false, false, false, false, 2, 0, 1, 0, DMDUP_SIMPLEX, 2},
        {"emulated N-up keeps the sheet", 99, 1, false, false, true, false, 2, 0, 1, 0, DMDUP_SIMPLEX, 1},
    };
    for (const Case& c : cases) {
        m_fake->SetPrinters({});
        m_fake->SetCapability("Laser", spool::DC_COPIES, c.driverCopies);
        m_fake->AddPrinter(FakePrintSystem::Laser("Laser"));
        EPrinter p;
        Bind(p, "Laser");
        p.SetCopies(c.copies);
        p.SetCollate(c.collate);
        p.SetExtCap(NoDuplex, c.noDuplex);
        p.SetExtCap(NoNup, c.noNup);
        p.SetDuplex(c.duplex);
        p.SetNUP(c.nup);
        DEVMODEA settings{};
        settings.dmSize = sizeof settings;
        settings.dmFields = DM_COPIES;
        settings.dmCopies = c.settingsCopies;
        const DevModePtr d = p.BuildDevMode(c.settingsCopies ? &settings : nullptr, true);
        ASSERT_TRUE(d) << c.intent;
        EXPECT_EQ(d->dmCopies, c.wantCopies) << c.intent;
        EXPECT_EQ(d->dmCollate, c.wantCollate) << c.intent;
        EXPECT_EQ(d->dmDuplex, c.wantDuplex) << c.intent;
        EXPECT_EQ(d->dmOrientation, c.wantOrientation) << c.intent;
    }
}

TEST_F(PrinterTest, HorizontalDuplexSetsTheField)
{
    m_fake->AddPrinter(FakePrintSystem::Laser("Laser"));
    EPrinter p;
    Bind(p, "Laser");
    DEVMODEA settings{};
    settings.dmFields = DM_DUPLEX;
    settings.dmDuplex = DMDUP_HORIZONTAL;
    const DevModePtr d = p.BuildDevMode(&settings, false);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->dmDuplex, DMDUP_HORIZONTAL);
    EXPECT_TRUE(d->dmFields & DM_DUPLEX);
}

TEST_F(PrinterTest, DeviceContextErrorTexts)
{
    // No printer at all.
    EPrinter p;
    EXPECT_EQ(p.GetDC(nullptr), nullptr);
    EXPECT_EQ(p.LastError(), 1u);
    EXPECT_STREQ(p.GetErrorMsg(), "Imprimante non d\xE9" "finie.");
    EPrinter q;
    EXPECT_EQ(q.GetNUPDC(nullptr), nullptr);
    EXPECT_EQ(q.LastError(), 0u); // left as it was
    EXPECT_STREQ(q.GetErrorMsg(), "Imprimante non d\xE9" "finie.");

    m_fake->AddPrinter(FakePrintSystem::Laser("Laser"));
    m_fake->SetDefaultPrinter("Laser");
    EPrinter r;
    gdi::HDC dc = r.GetDC(nullptr); // bound to the default printer on the way
    ASSERT_NE(dc, nullptr);
    EXPECT_TRUE(r.IsDefaultPrinter());
    EXPECT_EQ(r.LastError(), 0u);
    spool::DeleteDC(dc);

    m_fake->FailCreateDC("Laser", 1801);
    EXPECT_EQ(r.GetDC(nullptr), nullptr);
    EXPECT_EQ(r.LastError(), 1801u);
    EXPECT_STREQ(r.GetErrorMsg(), "Echec de l'ouverture de l'imprimante Laser : The printer name is invalid.\r\n\n");
    m_fake->FailCreateIC("Laser", 6);
    EXPECT_EQ(r.GetIC(nullptr), nullptr);
    EXPECT_STREQ(r.GetErrorMsg(),
                 "Echec de la demande de configuration de l'imprimante Laser : The handle is invalid.\r\n\n");
}

TEST_F(PrinterTest, RefusedMergeIsRecordedNotLost)
{
    m_fake->AddPrinter(FakePrintSystem::Laser("Laser"));
    EPrinter p;
    Bind(p, "Laser");
    m_fake->FailDocumentProperties("Laser", false);
    gdi::HDC dc = p.GetDC(nullptr);
    ASSERT_NE(dc, nullptr); // made with the driver's defaults
    EXPECT_EQ(p.LastError(), 87u);
    spool::DeleteDC(dc);
}

// A declared printer of the sample printers file, printed to through its own context.
TEST(EPrinterOnDeclaredPrinters, PrintsThroughTheSpooler)
{
    const ScratchFolder folders;
    const EnvOverride common("XDG_DATA_DIRS", folders.Native("common"));
    const EnvOverride user("XDG_CONFIG_HOME", folders.Native("user"));
    const auto folder = std::filesystem::temp_directory_path() / "nuv-eprinter-spool";
    std::filesystem::remove_all(folder);
    auto ps = std::make_shared<spool::DeclaredPrintSystem>(std::make_shared<spool::Spooler>(folder.string()));
    std::string error;
    ASSERT_TRUE(ps->Load(std::string(NUV_SAMPLES) + "/printers.xml", error)) << error;
    spool::SetPrintSystem(ps);
    EPrinter p;
    ASSERT_TRUE(p.CopyDefaultPrinter());
    EXPECT_STREQ(p.GetDeviceName(), "Laser 4200");
    EXPECT_STREQ(p.GetInternalDriverName(), "Laser 4200 PCL");
    EXPECT_EQ(p.GetMaxDriverCopies(), 99);
    EPrinter text;
    ASSERT_TRUE(text.SetPrinterA("Ticket 40", "", "", nullptr));
    EXPECT_STREQ(text.GetPortName(), "COM1:");
    EXPECT_TRUE(text.HasExtCap(IsCharPrinter, true));
    EXPECT_FALSE(p.IsSamePrinter(text, true));
    const EPrinter copy(p);
    EXPECT_TRUE(copy.IsSamePrinter(p, false));

    p.SetExtCap(NoNup, false); // detected as emulated; this driver lays out the pages itself
    p.SetNUP(2);
    gdi::HDC dc = p.GetNUPDC(nullptr); // two pages per sheet by the driver: landscape
    ASSERT_NE(dc, nullptr);
    EXPECT_GT(dc->GetDeviceCaps(PHYSICALWIDTH), dc->GetDeviceCaps(PHYSICALHEIGHT));
    DOCINFOA info{sizeof(DOCINFOA), "Paysage", nullptr, nullptr, 0};
    EXPECT_GT(spool::StartDocA(dc, &info), 0);
    EXPECT_GT(spool::StartPage(dc), 0);
    dc->ExtTextOutA(100, 100, 0, nullptr, "Paysage", nullptr);
    EXPECT_GT(spool::EndPage(dc), 0);
    EXPECT_GT(spool::EndDoc(dc), 0);
    spool::DeleteDC(dc);
    EPrinter::iAfterDriverLoading();
    const std::vector<spool::JobRecord> jobs = ps->GetSpooler().Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].state, spool::JobState::Printed) << jobs[0].error;
    EXPECT_TRUE(std::filesystem::exists(jobs[0].output));
    spool::SetPrintSystem(nullptr);
    std::filesystem::remove_all(folder);
}

TEST_F(PrinterTest, InjectedDriverFailures)
{
    m_fake->AddPrinter(FakePrintSystem::Laser("Laser"));
    {
        // A printer that cannot be opened leaves the declared printer unbound.
        m_fake->FailOpen("Laser");
        EPrinter p;
        EXPECT_FALSE(p.SetPrinterA("Laser", "", "", nullptr));
        EXPECT_FALSE(p.HasInfos());
        m_fake->FailOpen("Laser", false);
    }
    {
        // A driver that cannot say its DEVMODE size: bound, without settings; contexts are
        // made with the driver's defaults.
        m_fake->FailDocumentProperties("Laser", true);
        EPrinter p;
        EXPECT_TRUE(p.SetPrinterA("Laser", "", "", nullptr));
        EXPECT_TRUE(p.HasInfos());
        EXPECT_FALSE(p.HasDevMode());
        EXPECT_FALSE(p.BuildDevMode(nullptr, false));
        gdi::HDC dc = p.GetDC(nullptr);
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(dc->GetDeviceCaps(PHYSICALWIDTH), 2480);
        spool::DeleteDC(dc);
        m_fake->FailDocumentProperties("Laser", true, false);
    }
    {
        // A driver that refuses to write its settings: false, bound without a DEVMODE.
        m_fake->FailDocumentProperties("Laser", false);
        EPrinter p;
        EXPECT_FALSE(p.SetPrinterA("Laser", "", "", nullptr));
        EXPECT_TRUE(p.HasInfos());
        EXPECT_FALSE(p.HasDevMode());
        m_fake->FailDocumentProperties("Laser", false, false);
    }
    {
        // The spooler refusing its level-2 information: the names given are kept, the
        // driver model is unknown.
        m_fake->FailGetPrinter("Laser", 5);
        EPrinter p;
        EXPECT_TRUE(p.SetPrinterA("Laser", "Given", "LPT2:", nullptr));
        EXPECT_STREQ(p.GetDriverName(), "Given");
        EXPECT_TRUE(p.GetInternalDriverName().IsEmpty());
        m_fake->FailGetPrinter("Laser", 0);
    }
    {
        // No default printer: unbound, and still marked as following the default.
        EPrinter p;
        EXPECT_FALSE(p.CopyDefaultPrinter());
        EXPECT_FALSE(p.HasInfos());
        EXPECT_TRUE(p.IsDefaultPrinter());
    }
}

// Two workers print at once on their own copies of one declared printer.
TEST(EPrinterOnDeclaredPrinters, CopiesPrintOnTwoThreadsAtOnce)
{
    const ScratchFolder folders;
    const EnvOverride common("XDG_DATA_DIRS", folders.Native("common"));
    const EnvOverride user("XDG_CONFIG_HOME", folders.Native("user"));
    const auto folder = std::filesystem::temp_directory_path() / "nuv-eprinter-threads";
    std::filesystem::remove_all(folder);
    auto ps = std::make_shared<spool::DeclaredPrintSystem>(std::make_shared<spool::Spooler>(folder.string()));
    std::string error;
    ASSERT_TRUE(ps->Load(std::string(NUV_SAMPLES) + "/printers.xml", error)) << error;
    spool::SetPrintSystem(ps);
    EPrinter::iInitEPrinter();
    EPrinter declared;
    ASSERT_TRUE(declared.SetPrinterA("Laser 4200", "", "", nullptr));
    const auto work = [&declared](const char* name) {
        EPrinter mine(declared);
        gdi::HDC dc = mine.GetDC(nullptr);
        ASSERT_NE(dc, nullptr);
        DOCINFOA info{sizeof(DOCINFOA), name, nullptr, nullptr, 0};
        EXPECT_GT(spool::StartDocA(dc, &info), 0);
        EXPECT_GT(spool::StartPage(dc), 0);
        dc->ExtTextOutA(100, 100, 0, nullptr, name, nullptr);
        EXPECT_GT(spool::EndPage(dc), 0);
        EXPECT_GT(spool::EndDoc(dc), 0);
        spool::DeleteDC(dc);
    };
    std::thread a(work, "A");
    std::thread b(work, "B");
    a.join();
    b.join();
    const std::vector<spool::JobRecord> jobs = ps->GetSpooler().Jobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].state, spool::JobState::Printed);
    EXPECT_EQ(jobs[1].state, spool::JobState::Printed);
    EXPECT_NE(jobs[0].output, jobs[1].output);
    spool::SetPrintSystem(nullptr);
    std::filesystem::remove_all(folder);
}
