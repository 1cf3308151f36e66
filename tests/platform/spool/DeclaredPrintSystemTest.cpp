#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/spool/DeclaredPrintSystem.h"
#include "platform/spool/PrinterContext.h"
#include "platform/win/LastError.h"

using namespace spool;

namespace {

std::string Sample() { return std::string(NUV_SAMPLES) + "/printers.xml"; }

std::unique_ptr<DeclaredPrintSystem> LoadedSample()
{
    auto ps = std::make_unique<DeclaredPrintSystem>();
    std::string error;
    EXPECT_TRUE(ps->Load(Sample(), error)) << error;
    return ps;
}

std::string Hex(const std::vector<uint8_t>& bytes)
{
    std::string s;
    char b[3];
    for (const uint8_t v : bytes) {
        std::snprintf(b, sizeof b, "%02x", v);
        s += b;
    }
    return s;
}

std::string PrinterWith(const std::string& attributes, const std::string& body)
{
    return "<printers><printer name=\"P\" driver=\"D\" driverVersion=\"0x0200\" " + attributes + ">" +
           "<paper id=\"9\" name=\"A4\" width=\"2100\" height=\"2970\" margins=\"50 50 50 50\"/>" + body +
           "</printer></printers>";
}

} // namespace

TEST(DeclaredPrintSystem, SampleFileEnumeratesBothPrinters)
{
    auto owned = LoadedSample();
    DeclaredPrintSystem& ps = *owned;
    uint32_t needed = 0, count = 0;
    // The size first, as callers ask it.
    EXPECT_FALSE(ps.EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count));
    EXPECT_EQ(win::GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    ASSERT_GT(needed, 2 * sizeof(PRINTER_INFO_2A));
    std::vector<uint8_t> buffer(needed);
    ASSERT_TRUE(ps.EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), needed, &needed, &count));
    ASSERT_EQ(count, 2u);
    const auto* info = reinterpret_cast<const PRINTER_INFO_2A*>(buffer.data());
    EXPECT_STREQ(info[0].pPrinterName, "Laser 4200");
    EXPECT_STREQ(info[0].pPortName, "LPT1:");
    EXPECT_STREQ(info[0].pDriverName, "Laser 4200 PCL");
    EXPECT_TRUE(info[0].Attributes & PRINTER_ATTRIBUTE_DEFAULT);
    EXPECT_STREQ(info[1].pPrinterName, "Ticket 40");
    EXPECT_FALSE(info[1].Attributes & PRINTER_ATTRIBUTE_DEFAULT);
    ASSERT_NE(info[0].pDevMode, nullptr);
    EXPECT_EQ(info[0].pDevMode->dmPaperSize, DMPAPER_A4);
    EXPECT_EQ(info[0].pDevMode->dmDriverVersion, 0x0300);
}

TEST(DeclaredPrintSystem, OpenGetPrinterAndCapabilities)
{
    auto owned = LoadedSample();
    DeclaredPrintSystem& ps = *owned;
    PrinterHandle h = 0;
    EXPECT_FALSE(ps.OpenPrinterA("No such printer", &h));
    EXPECT_EQ(h, kInvalidPrinter);
    EXPECT_EQ(win::GetLastError(), ERROR_INVALID_PRINTER_NAME);
    ASSERT_TRUE(ps.OpenPrinterA("laser 4200", &h)); // names compare without case
    uint32_t needed = 0;
    EXPECT_FALSE(ps.GetPrinterA(h, 2, nullptr, 0, &needed));
    EXPECT_EQ(win::GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    std::vector<uint8_t> buffer(needed);
    ASSERT_TRUE(ps.GetPrinterA(h, 2, buffer.data(), needed, &needed));
    EXPECT_STREQ(reinterpret_cast<const PRINTER_INFO_2A*>(buffer.data())->pDriverName, "Laser 4200 PCL");

    EXPECT_EQ(ps.DeviceCapabilitiesA("Laser 4200", "", DC_COPIES, nullptr, nullptr), 99);
    EXPECT_EQ(ps.DeviceCapabilitiesA("Laser 4200", "", DC_DUPLEX, nullptr, nullptr), 1);
    EXPECT_EQ(ps.DeviceCapabilitiesA("Ticket 40", "", DC_COLLATE, nullptr, nullptr), 0);
    ASSERT_EQ(ps.DeviceCapabilitiesA("Laser 4200", "", DC_PAPERS, nullptr, nullptr), 3);
    int16_t ids[3];
    ps.DeviceCapabilitiesA("Laser 4200", "", DC_PAPERS, reinterpret_cast<char*>(ids), nullptr);
    EXPECT_EQ(ids[2], 11);
    POINT sizes[3];
    ps.DeviceCapabilitiesA("Laser 4200", "", DC_PAPERSIZE, reinterpret_cast<char*>(sizes), nullptr);
    EXPECT_EQ(sizes[1].x, 2159);
    EXPECT_EQ(ps.DeviceCapabilitiesA("Nobody", "", DC_COPIES, nullptr, nullptr), -1);

    uint32_t count = 0;
    EXPECT_FALSE(ps.EnumFormsA(h, 1, nullptr, 0, &needed, &count));
    buffer.assign(needed, 0);
    ASSERT_TRUE(ps.EnumFormsA(h, 1, buffer.data(), needed, &needed, &count));
    ASSERT_EQ(count, 3u);
    const auto* forms = reinterpret_cast<const FORM_INFO_1A*>(buffer.data());
    EXPECT_STREQ(forms[1].pName, "Letter");
    EXPECT_EQ(forms[0].Size.cx, 210000); // thousandths of a millimetre
    EXPECT_TRUE(ps.ClosePrinter(h));
    EXPECT_FALSE(ps.ClosePrinter(h));
    EXPECT_EQ(win::GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(DeclaredPrintSystem, DocumentPropertiesMergesValidSettingsOnly)
{
    auto owned = LoadedSample();
    DeclaredPrintSystem& ps = *owned;
    PrinterHandle h = 0;
    ASSERT_TRUE(ps.OpenPrinterA("Laser 4200", &h));
    const int32_t size = ps.DocumentPropertiesA(h, "Laser 4200", nullptr, nullptr, 0);
    ASSERT_GE(size, static_cast<int32_t>(sizeof(DEVMODEA) + kMinPrivateSize));
    std::vector<uint8_t> in(static_cast<std::size_t>(size)), out(static_cast<std::size_t>(size));
    ASSERT_EQ(ps.DocumentPropertiesA(h, "Laser 4200", reinterpret_cast<DEVMODEA*>(in.data()), nullptr, DM_OUT_BUFFER), IDOK);
    auto* d = reinterpret_cast<DEVMODEA*>(in.data());
    d->dmOrientation = DMORIENT_LANDSCAPE;
    d->dmPaperSize = 11;
    d->dmCopies = 500;     // above what the driver makes: clamped
    d->dmDuplex = 7;       // no such value: ignored
    // A damaged private part is replaced by the driver's own.
    in[sizeof(DEVMODEA) + 2] ^= 0xFF;
    ASSERT_EQ(ps.DocumentPropertiesA(h, "Laser 4200", reinterpret_cast<DEVMODEA*>(out.data()), d,
                                     DM_IN_BUFFER | DM_OUT_BUFFER), IDOK);
    const auto* m = reinterpret_cast<const DEVMODEA*>(out.data());
    EXPECT_EQ(m->dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(m->dmPaperSize, 11);
    EXPECT_EQ(m->dmPaperWidth, 1480);
    EXPECT_EQ(m->dmCopies, 99);
    EXPECT_EQ(m->dmDuplex, DMDUP_SIMPLEX);
    EXPECT_FALSE(CheckPrivatePart(out.data() + sizeof(DEVMODEA), m->dmDriverExtra, 0x0300).has_value());
    EXPECT_EQ(ps.DocumentPropertiesA(kInvalidPrinter, "Laser 4200", nullptr, nullptr, 0), -1);
}

TEST(DeclaredPrintSystem, ContextCapsFollowPaperOrientationResolutionAndMargins)
{
    auto owned = LoadedSample();
    DeclaredPrintSystem& ps = *owned;
    const std::unique_ptr<gdi::DeviceContext> portrait = ps.CreateICA("", "Laser 4200", nullptr, nullptr);
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->GetDeviceCaps(PHYSICALWIDTH), 2480); // 210 mm at 300 dpi
    EXPECT_EQ(portrait->GetDeviceCaps(PHYSICALHEIGHT), 3508);
    EXPECT_EQ(portrait->GetDeviceCaps(PHYSICALOFFSETX), 50); // 4.2 mm
    EXPECT_EQ(portrait->GetDeviceCaps(HORZRES), 2480 - 100);
    EXPECT_EQ(portrait->GetDeviceCaps(LOGPIXELSX), 300);
    EXPECT_EQ(portrait->GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);

    DEVMODEA settings{};
    settings.dmSize = sizeof settings;
    settings.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
    settings.dmOrientation = DMORIENT_LANDSCAPE;
    settings.dmPaperSize = 11; // A5
    const std::unique_ptr<gdi::DeviceContext> landscape = ps.CreateDCA("", "Laser 4200", nullptr, &settings);
    ASSERT_TRUE(landscape);
    EXPECT_EQ(landscape->GetDeviceCaps(PHYSICALWIDTH), 2480);
    EXPECT_EQ(landscape->GetDeviceCaps(PHYSICALHEIGHT), 1748);
    const std::unique_ptr<gdi::DeviceContext> text = ps.CreateDCA("", "Ticket 40", nullptr, nullptr);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetDeviceCaps(TECHNOLOGY), DT_CHARSTREAM);
    EXPECT_FALSE(ps.CreateDCA("", "Nobody", nullptr, nullptr));
    EXPECT_EQ(win::GetLastError(), ERROR_INVALID_PRINTER_NAME);
}

TEST(DeclaredPrintSystem, DefaultPrinterAndItsAbsence)
{
    auto owned = LoadedSample();
    DeclaredPrintSystem& ps = *owned;
    DefaultPrinter def;
    uint32_t dialogError = 1;
    ASSERT_TRUE(ps.GetDefaultPrinter(def, dialogError));
    EXPECT_EQ(def.device, "Laser 4200");
    EXPECT_EQ(def.port, "LPT1:");
    EXPECT_GE(def.devmode.size(), sizeof(DEVMODEA));
    PrinterSet set = ps.Printers();
    set.defaultPrinter.clear();
    ps.SetPrinters(set);
    EXPECT_FALSE(ps.GetDefaultPrinter(def, dialogError));
    EXPECT_EQ(dialogError, PDERR_NODEFAULTPRN);
}

// Damaged files: each gives an error that says what is wrong, and the printers stay.
TEST(DeclaredPrintSystem, DamagedFilesChangeNothing)
{
    const std::vector<uint8_t> goodPrivate = MakePrivatePart(0x0200, {1, 2, 3});
    std::vector<uint8_t> badSum = goodPrivate;
    badSum[5] ^= 1;
    const std::vector<uint8_t> otherVersion = MakePrivatePart(0x0100, {1, 2, 3});
    struct Case {
        const char* intent;
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {"not XML", "<printers><printer", "not well-formed"},
        {"another root", "<machines/>", "no <printers>"},
        {"absurd paper width", PrinterWith("", "").replace(PrinterWith("", "").find("2100"), 4, "900000"), "width"},
        {"absurd resolution", PrinterWith("dpi=\"100000\"", ""), "dpi"},
        {"garbage number", PrinterWith("maxCopies=\"lots\"", ""), "not a number"},
        {"margins eat the paper", PrinterWith("", "<paper id=\"1\" width=\"100\" height=\"100\" margins=\"60 0 60 0\"/>"),
         "margins"},
        {"wrong checksum", PrinterWith("", "<devmode><private bytes=\"" + Hex(badSum) + "\"/></devmode>"), "checksum"},
        {"other driver version", PrinterWith("", "<devmode><private bytes=\"" + Hex(otherVersion) + "\"/></devmode>"),
         "version"},
        {"truncated private part", PrinterWith("", "<devmode><private bytes=\"0800\"/></devmode>"), "private part"},
        {"unknown default", "<printers default=\"X\"/>", "not declared"},
        {"unknown technology", PrinterWith("technology=\"laser\"", ""), "technology"},
    };
    for (const Case& c : cases) {
        auto owned = LoadedSample();
    DeclaredPrintSystem& ps = *owned;
        std::string error;
        EXPECT_FALSE(ps.LoadText(c.text, error)) << c.intent;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.intent << ": " << error;
        EXPECT_EQ(ps.Printers().printers.size(), 2u) << c.intent;
    }
    DeclaredPrintSystem ps;
    std::string error;
    EXPECT_TRUE(ps.LoadText(PrinterWith("", "<devmode><private bytes=\"" + Hex(goodPrivate) + "\"/></devmode>"), error))
        << error;
    EXPECT_EQ(ps.Printers().printers[0].privatePart, goodPrivate);
}

TEST(PrinterContext, DocumentCallsFollowWin32Order)
{
    const auto folder = std::filesystem::temp_directory_path() / "nuv-spool-order";
    std::filesystem::remove_all(folder);
    DeclaredPrintSystem ps(std::make_shared<Spooler>(folder.string()));
    std::string error;
    ASSERT_TRUE(ps.Load(Sample(), error));
    std::unique_ptr<gdi::DeviceContext> dc = ps.CreateDCA("", "Laser 4200", nullptr, nullptr);
    EXPECT_EQ(StartPage(dc.get()), SP_ERROR); // no document yet
    DOCINFOA info{sizeof(DOCINFOA), "Order", nullptr, nullptr, 0};
    const int32_t job = StartDocA(dc.get(), &info);
    EXPECT_GT(job, 0);
    EXPECT_EQ(StartDocA(dc.get(), &info), SP_ERROR); // one document at a time
    EXPECT_GT(StartPage(dc.get()), 0);
    dc->Rectangle(10, 10, 100, 100);
    EXPECT_GT(EndPage(dc.get()), 0);
    EXPECT_GT(AbortDoc(dc.get()), 0);
    EXPECT_EQ(EndDoc(dc.get()), SP_ERROR);
    const std::vector<JobRecord> jobs = ps.GetSpooler().Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].state, JobState::Aborted);
    EXPECT_EQ(jobs[0].document, "Order");
    gdi::InformationContext ic(gdi::DeviceCaps::Display(10, 10, 96));
    EXPECT_EQ(StartDocA(&ic, &info), SP_ERROR);
    EXPECT_EQ(win::GetLastError(), ERROR_INVALID_HANDLE);
    std::filesystem::remove_all(folder);
}
