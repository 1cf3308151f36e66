#include <gtest/gtest.h>

#define POINTERHOLDER_TRANSITION 4
#include <qpdf/qpdf-c.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/process/GlobalDico.h"
#include "output/printers/EAmyuniCDIPrinter.h"
#include "output/printers/EPrinter.h"
#include "output/services/EOutputServices.h"
#include "platform/spool/DeclaredPrintSystem.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/pdfdriver/PdfDriver.h"
#include "platform/spool/PrintSystem.h"
#include "platform/spool/PrinterContext.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/PrintPages.h"

namespace {

constexpr const char* kPrinter = "PDF pour nuvprn";

struct Installed {
    explicit Installed(pdfdriver::InstallOptions options = {}) { EXPECT_TRUE(pdfdriver::Install(options)); }
    ~Installed() { pdfdriver::Uninstall(); }
};

pdfdriver::InstallOptions Version(uint16_t major, uint16_t minor, uint16_t release)
{
    pdfdriver::InstallOptions o;
    o.major = major;
    o.minor = minor;
    o.release = release;
    return o;
}

std::string RunCommand(const std::string& command, const ScratchFolder& folder)
{
    const std::string out = folder.Native("command.txt");
    if (std::system((command + " > '" + out + "' 2>&1").c_str()) != 0)
        return {};
    std::ifstream in(out, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

void PrintTwoPages(gdi::HDC dc)
{
    PrintTextPages(dc, "Relev\xE9", {"Premier feuillet converti", "Second feuillet converti"}, RECT{150, 150, 2300, 900},
                   POINT{300, 400});
}

} // namespace

TEST(EAmyuniCDI, LibraryNamesAreTriedInOrder)
{
    struct Case {
        const char* intent;
        std::vector<std::string> present;
        const char* loaded;
    } cases[] = {
        {"the newest name first", {"CDIntf.dll", "CDIntf250.dll"}, "CDIntf.dll"},
        {"the second name after one failure", {"CDIntf400.dll", "CDIntf300.dll"}, "CDIntf400.dll"},
        {"only the oldest name, after four failures", {"CDIntf250.dll"}, "CDIntf250.dll"},
    };
    for (const Case& c : cases) {
        pdfdriver::InstallOptions options;
        options.libraryNames = c.present;
        Installed installed(options);
        EAmyuniCDI loader;
        EXPECT_TRUE(loader.HasLibrary()) << c.intent;
        EXPECT_STREQ(loader.LibraryName().GetString(), c.loaded) << c.intent;
        EAmyuniCDIPrinter printer(kPrinter, &loader);
        EXPECT_TRUE(printer.IsAttached()) << c.intent;
    }
    pdfdriver::InstallOptions other;
    other.libraryNames = {"CDIntf200.dll"};
    Installed installed(other);
    EXPECT_FALSE(EAmyuniCDI().HasLibrary()) << "a name outside the five is not tried";
}

TEST(EAmyuniCDI, VersionsBelowFourAndFourZeroZeroAreRefused)
{
    struct Case {
        uint16_t major, minor, release;
        bool accepted;
    } cases[] = {
        {4, 0, 0, false}, {4, 0, 1, true}, {4, 1, 0, true}, {5, 0, 0, true}, {3, 9, 0, false}, {3, 99, 9, false},
    };
    for (const Case& c : cases) {
        Installed installed(Version(c.major, c.minor, c.release));
        EAmyuniCDI loader;
        const std::string version = std::to_string(c.major) + "." + std::to_string(c.minor) + "." + std::to_string(c.release);
        EXPECT_EQ(loader.HasLibrary(), c.accepted) << version;
        EAmyuniCDIPrinter printer(&loader);
        EXPECT_EQ(printer.Attach(kPrinter), c.accepted) << version;
        EXPECT_STREQ(printer.GetPrinterName(), kPrinter) << "the name is kept either way";
        if (!c.accepted) {
            EXPECT_EQ(printer.CDICreateDC(), nullptr) << version;
            EXPECT_EQ(Joined(pdfdriver::CallLog()), "") << "a refused library is never called";
        }
    }
}

TEST(EAmyuniCDIPrinter, MissingFunctionAnswersZeroAndOthersWork)
{
    pdfdriver::InstallOptions options;
    options.missing = {"Lock", "GetLastErrorMsg"};
    Installed installed(options);
    EAmyuniCDIPrinter printer(kPrinter, nullptr);
    ASSERT_TRUE(printer.IsAttached());
    EXPECT_EQ(printer.Lock("NUV_prn"), 0);
    EXPECT_EQ(printer.Unlock("NUV_prn", 1000), 0) << "Unlock is there, but nothing is locked";
    EXPECT_EQ(printer.SetPrinterParamInt("JPEG Resolution", 2), 1);
    EXPECT_EQ(printer.GetPrinterParamInt("JPEG Resolution"), 2);
    EXPECT_EQ(printer.SetWatermark("x", "Arial", 10, 0, 0, 0, 0, 0), 0) << "a function the library lacks";
    char message[8];
    printer.GetLastErrorMsg(message, sizeof message);
    EXPECT_STREQ(message, "CDIIntf") << "the fallback text is cut to the buffer";
}

TEST(EAmyuniCDIPrinter, WithoutLibraryEverythingAnswersZero)
{
    pdfdriver::Uninstall();
    EAmyuniCDIPrinter printer(kPrinter, nullptr);
    EXPECT_FALSE(printer.IsAttached());
    EXPECT_EQ(printer.SetOrientation(1), 0);
    EXPECT_EQ(printer.EncryptPDFDocument("C:\\x.pdf", "o", "", 0xFFFFFFF4u), 0);
    printer.SetOwnerPassword("secret");
    char message[64];
    printer.GetLastErrorMsg(message, sizeof message);
    EXPECT_STREQ(message, "CDIIntf not found");
    EXPECT_TRUE(printer.Detach()) << "detaching a printer never attached";
}

TEST(EAmyuniCDIPrinter, HandleFromElsewhereIsNotEnded)
{
    Installed installed;
    {
        EAmyuniCDIPrinter owner(kPrinter, nullptr);
        ASSERT_TRUE(owner.IsAttached());
    }
    EXPECT_NE(Joined(pdfdriver::CallLog()).find("DriverEnd()"), std::string::npos)
        << "the printer that attached ends its handle";
    {
        // Any handle the driver gave someone else.
        EAmyuniCDIPrinter borrowed(reinterpret_cast<void*>(1), nullptr, "autre");
        EXPECT_TRUE(borrowed.IsAttached());
        EXPECT_STREQ(borrowed.GetPrinterName(), "autre");
        const std::size_t before = pdfdriver::CallLog().size();
        EXPECT_TRUE(borrowed.Detach());
        EXPECT_FALSE(borrowed.IsAttached());
        EXPECT_EQ(pdfdriver::CallLog().size(), before) << "no DriverEnd for a borrowed handle";
    }
}

TEST(EAmyuniCDIPrinter, AttachingAgainEndsTheFormerHandle)
{
    Installed installed;
    EAmyuniCDIPrinter printer(kPrinter, nullptr);
    ASSERT_TRUE(printer.Attach(kPrinter));
    EXPECT_EQ(Joined(pdfdriver::CallLog()), "DriverInit(\"PDF pour nuvprn\")\nDriverEnd()\nDriverInit(\"PDF pour nuvprn\")\n");
    EXPECT_FALSE(printer.Attach("Laser 4200"));
    EXPECT_FALSE(printer.IsAttached());
}

TEST(EAmyuniCDIPrinter, LongNameIsCutTo259)
{
    Installed installed;
    const std::string name(300, 'P');
    EAmyuniCDIPrinter printer(name.c_str(), nullptr);
    EXPECT_FALSE(printer.IsAttached());
    EXPECT_EQ(std::string(printer.GetPrinterName()), name.substr(0, 259));
}

TEST(EAmyuniCDIPrinter, DefaultNameAndDefaultPrinter)
{
    struct Case {
        const char* intent;
        const char* appName;
        const char* expected;
    } cases[] = {
        {"the application's name follows", "Facturation", "PDF pour Facturation"},
        {"cut to 31 characters", "Gestion commerciale integree", "PDF pour Gestion commerciale in"},
        {"a blank at the cut is trimmed", "Gestion de la paie et RH", "PDF pour Gestion de la paie et"},
        {"without a name, no trailing blank", "", "PDF pour"},
    };
    for (const Case& c : cases) {
        GlobalDico::Instance().Set("App.Name", c.appName);
        EXPECT_STREQ(EAmyuniPDFPrinter::DefaultName().GetString(), c.expected) << c.intent;
    }
    GlobalDico::Instance().Remove("App.Name");
    // The shared printer keeps the loader of its first request: the library must be there.
    Installed installed;
    EAmyuniCDIPrinter* shared = EAmyuniCDIPrinter::DefaultPDFPrinter();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(EAmyuniCDIPrinter::DefaultPDFPrinter(), shared);
    EXPECT_FALSE(shared->IsAttached()) << "made without attaching";
}

TEST(EAmyuniCDIPrinter, EventDecodersOnBothSystemFamilies)
{
    const uintptr_t wParam = 0x00070003;
    const intptr_t lParam = 0x12345678;
    EXPECT_EQ(AmyuniDocEvent(wParam, lParam), 3);
    EXPECT_EQ(AmyuniHDCOn(true, wParam, lParam), reinterpret_cast<gdi::HDC>(uintptr_t{0x12345678}));
    EXPECT_EQ(AmyuniHDCOn(false, wParam, lParam), reinterpret_cast<gdi::HDC>(uintptr_t{0x1234}));
    EXPECT_EQ(AmyuniJobIDOn(true, wParam, lParam), 7);
    EXPECT_EQ(AmyuniJobIDOn(false, wParam, lParam), 0x5678);
    EXPECT_EQ(AmyuniJobID(wParam, lParam), 7) << "this system is of the NT family";
    EXPECT_FALSE(NeedAmyuniDriver(ConvNone));
    for (uint32_t p = 1; p <= 6; ++p)
        EXPECT_TRUE(NeedAmyuniDriver(static_cast<ConvertProtocol>(p))) << p;
}

TEST(EAmyuniCDIPrinter, ConversionGivesAPdfThatIsThenEncrypted)
{
    Installed installed;
    ScratchFolder folder;
    const std::string pdf = folder.Native("releve.pdf");
    EAmyuniPDFPrinter printer(kPrinter);
    ASSERT_TRUE(printer.IsAttached());
    EXPECT_EQ(printer.Lock("NUV_prn"), 1);
    EXPECT_EQ(printer.SetPrinterParamInt("EXCEL MultiSheets", 0), 1);
    EXPECT_EQ(printer.SetPrinterParamInt("TIFF Options", 0), 1);
    printer.SetOwnerPassword("Proprio-42");
    EXPECT_EQ(printer.SetFileNameOptions(0x00200003), 1);
    EXPECT_EQ(printer.SetDefaultFileName(folder.Windows("releve.pdf").c_str()), 1);
    EXPECT_EQ(printer.SetOrientation(DMORIENT_PORTRAIT), 1);
    gdi::HDC dc = printer.CDICreateDC();
    ASSERT_NE(dc, nullptr);
    PrintTwoPages(dc);
    spool::DeleteDC(dc);
    EXPECT_EQ(printer.Unlock("NUV_prn", 1000), 1);

    const std::string info = RunCommand("pdfinfo '" + pdf + "'", folder);
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Encrypted: +no"))) << info;
    const std::string text = RunCommand("pdftotext '" + pdf + "' -", folder);
    EXPECT_NE(text.find("Premier feuillet converti"), std::string::npos) << text;
    EXPECT_LT(text.find("Premier"), text.find("Second feuillet converti"));
    if (const char* look = std::getenv("NUV_LOOK"))
        std::system(("pdftoppm -png -r 50 -f 1 -l 1 '" + pdf + "' '" + std::string(look) + "/converted'").c_str());

    printer.SetPermissions(-12);
    EXPECT_EQ(printer.EncryptPDFDocument(folder.Windows("releve.pdf").c_str(), "Proprio-42", "", 0xFFFFFFF4u), 1);
    const std::string encrypted = RunCommand("pdfinfo '" + pdf + "'", folder);
    EXPECT_TRUE(std::regex_search(encrypted, std::regex("Encrypted: +yes"))) << encrypted;
    EXPECT_TRUE(std::regex_search(encrypted, std::regex("Pages: +2\n"))) << "an empty user password still opens it";
    EXPECT_NE(encrypted.find("print:yes"), std::string::npos) << encrypted;
    EXPECT_NE(encrypted.find("change:no"), std::string::npos) << encrypted;
    EXPECT_NE(RunCommand("pdftotext '" + pdf + "' -", folder).find("Second feuillet"), std::string::npos);
    {
        // The library's own structure check, as its command line runs it.
        qpdf_data check = qpdf_init();
        EXPECT_EQ(qpdf_read(check, pdf.c_str(), "Proprio-42") & QPDF_ERRORS, 0);
        EXPECT_EQ(qpdf_check_pdf(check) & QPDF_ERRORS, 0);
        EXPECT_EQ(qpdf_is_encrypted(check), QPDF_TRUE);
        qpdf_cleanup(&check);
    }
    const std::string log = Joined(pdfdriver::CallLog());
    EXPECT_EQ(log.find("Proprio-42"), std::string::npos) << log;
    EXPECT_NE(log.find("SetOwnerPassword(\"<redacted>\")"), std::string::npos) << log;
    EXPECT_NE(log.find("SetDefaultFileName("), std::string::npos) << "paths are logged";
    EXPECT_EQ(printer.EncryptPDFDocument(folder.Windows("absent.pdf").c_str(), "x", "", 0), 0);
    char message[128];
    printer.GetLastErrorMsg(message, sizeof message);
    EXPECT_NE(std::string(message).find("absent.pdf"), std::string::npos) << message;
}

TEST(EAmyuniCDIPrinter, ConvertingPrinterContextComesFromTheDriver)
{
    Installed installed;
    ScratchFolder folder;
    auto ps = std::make_shared<spool::DeclaredPrintSystem>(std::make_shared<spool::Spooler>(folder.Native("spool")));
    ps->SetPrinters({{pdfdriver::PrinterDeclaration(kPrinter)}, kPrinter});
    spool::SetPrintSystem(ps);
    EPrinter::iInitEPrinter();
    EPrinter printer;
    ASSERT_TRUE(printer.SetPrinterA(kPrinter, "", "", nullptr));
    ASSERT_TRUE(printer.HasExtCap(IsAmyuni, true)) << "the driver's name is recognised";
    printer.SetExtCap(IsAmyuni, true);
    EAmyuniCDIPrinter* pdf = EAmyuniCDIPrinter::DefaultPDFPrinter();
    ASSERT_TRUE(pdf->Attach(kPrinter));
    pdf->SetFileNameOptions(0x00200003);
    pdf->SetDefaultFileName(folder.Windows("paysage.pdf").c_str());
    DEVMODEA landscape{};
    landscape.dmSize = sizeof landscape;
    landscape.dmFields = DM_ORIENTATION;
    landscape.dmOrientation = DMORIENT_LANDSCAPE;
    gdi::HDC dc = printer.GetDC(&landscape);
    ASSERT_NE(dc, nullptr);
    PrintTwoPages(dc);
    spool::DeleteDC(dc);
    pdf->Detach();
    spool::SetPrintSystem(nullptr);
    EXPECT_NE(Joined(pdfdriver::CallLog()).find("SetOrientation(2)\nCDICreateDC()"), std::string::npos)
        << Joined(pdfdriver::CallLog());
    const std::string info = RunCommand("pdfinfo '" + folder.Native("paysage.pdf") + "'", folder);
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +841.92 x 595.2 pts"))) << info;
    EXPECT_TRUE(ps->GetSpooler().Jobs().empty()) << "nothing went through the ordinary spooler";
}

TEST(EAmyuniCDIPrinter, EngineExitDetachesTheDefaultPrinter)
{
    Installed installed;
    EOutputServices services;
    ScopedEngineServices scope(EngineServices{&services, nullptr, nullptr, nullptr});
    EAmyuniCDIPrinter* pdf = EAmyuniCDIPrinter::DefaultPDFPrinter();
    ASSERT_TRUE(pdf->Attach(kPrinter));
    OutputServices().DetachDefaultPdfPrinter();
    EXPECT_FALSE(pdf->IsAttached());
    EXPECT_NE(Joined(pdfdriver::CallLog()).find("DriverEnd()"), std::string::npos);
    EXPECT_TRUE(pdf->Attach(kPrinter)) << "the next search attaches it again";
    pdf->Detach();
}

TEST(EAmyuniCDIPrinter, ThreadsShareTheDefaultPrinterAndFillSlotsTogether)
{
    Installed installed;
    EAmyuniCDI loader;
    EAmyuniCDIPrinter printer(kPrinter, &loader);
    ASSERT_TRUE(printer.IsAttached());
    std::vector<EAmyuniCDIPrinter*> seen(4, nullptr);
    std::vector<int32_t> results(4, -1);
    {
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < 4; ++i)
            threads.emplace_back([&, i] {
                seen[i] = EAmyuniCDIPrinter::DefaultPDFPrinter();
                // The first calls of every thread race to fill the same slot.
                results[i] = printer.GetPrinterParamInt("TIFF Options") + printer.GetOrientation();
            });
        for (std::thread& t : threads)
            t.join();
    }
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(seen[i], seen[0]) << "one shared printer";
        EXPECT_EQ(results[i], 0);
    }
}
