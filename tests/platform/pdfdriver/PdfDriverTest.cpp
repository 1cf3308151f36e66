#include <gtest/gtest.h>

#include <jpeglib.h>
#include <tiffio.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/gdi/GdiObjects.h"
#include "platform/pdfdriver/PdfDriver.h"
#include "platform/spool/PrintSystem.h"
#include "platform/spool/PrinterContext.h"
#include "platform/sys/Modules.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/PrintPages.h"

namespace {

using Handle = void*;

// The driver as a caller that knows only its library's name and functions sees it.
class DriverLibrary {
public:
    explicit DriverLibrary(const char* name = "CDIntf.dll") : m_module(sys::LoadLibrary(name)) {}
    ~DriverLibrary()
    {
        if (m_module)
            sys::FreeLibrary(m_module);
    }
    template <typename F>
    F Get(const char* name) const
    {
        return reinterpret_cast<F>(sys::GetProcAddress(m_module, name));
    }
    sys::HMODULE Module() const { return m_module; }

private:
    sys::HMODULE m_module;
};

struct Installed {
    explicit Installed(pdfdriver::InstallOptions options = {}) { EXPECT_TRUE(pdfdriver::Install(options)); }
    ~Installed() { pdfdriver::Uninstall(); }
};

// Two pages of text and a frame on the driver's context.
void PrintTwoPages(gdi::HDC dc)
{
    PrintTextPages(dc, "Bilan", {"Premier feuillet", "Second feuillet"}, RECT{100, 100, 1200, 600}, POINT{200, 300});
}

struct Printer {
    DriverLibrary library;
    Handle handle = nullptr;
    Printer() { handle = library.Get<Handle (*)(const char*)>("DriverInit")("PDF pour nuvprn"); }
    ~Printer()
    {
        if (handle)
            library.Get<int32_t (*)(Handle)>("DriverEnd")(handle);
    }
    void Param(const char* name, int32_t value) const
    {
        library.Get<int32_t (*)(Handle, const char*, int32_t)>("SetPrinterParamInt")(handle, name, value);
    }
    void Options(int32_t bits) const { library.Get<int32_t (*)(Handle, int32_t)>("SetFileNameOptions")(handle, bits); }
    void Output(const std::string& path) const
    {
        library.Get<int32_t (*)(Handle, const char*)>("SetDefaultFileName")(handle, path.c_str());
    }
    void Print() const
    {
        gdi::HDC dc = library.Get<gdi::HDC (*)(Handle)>("CDICreateDC")(handle);
        ASSERT_NE(dc, nullptr);
        PrintTwoPages(dc);
        spool::DeleteDC(dc);
    }
};

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(PdfDriver, LibraryIsRegisteredUnderItsNamesWithItsVersion)
{
    pdfdriver::InstallOptions options;
    options.libraryNames = {"CDIntf250.dll"};
    options.major = 4;
    options.minor = 1;
    options.release = 7;
    options.missing = {"Lock"};
    Installed installed(options);
    EXPECT_EQ(DriverLibrary("CDIntf.dll").Module(), nullptr) << "only the name installed is there";
    DriverLibrary library("C:\\Windows\\System32\\CDIntf250.dll");
    ASSERT_NE(library.Module(), nullptr);
    uint32_t ms = 0, ls = 0;
    ASSERT_TRUE(sys::GetRegisteredVersion(library.Module(), ms, ls));
    EXPECT_EQ(ms, (4u << 16) | 1u);
    EXPECT_EQ(ls, 7u << 16);
    EXPECT_EQ(library.Get<void*>("Lock"), nullptr) << "a function left out is missing";
    EXPECT_NE(library.Get<void*>("Unlock"), nullptr);
    EXPECT_EQ(library.Get<Handle (*)(const char*)>("DriverInit")("Laser 4200"), nullptr) << "not a driver printer";
}

TEST(PdfDriver, PrinterDeclarationIsRecognisedAsTheConverter)
{
    const spool::PrinterDecl p = pdfdriver::PrinterDeclaration("PDF pour nuvprn");
    EXPECT_EQ(p.name, "PDF pour nuvprn");
    EXPECT_NE(p.driver.find("Amyuni"), std::string::npos);
    EXPECT_NE(p.driver.find("Document"), std::string::npos);
    EXPECT_EQ(p.defaults.dmPaperSize, DMPAPER_A4);
}

TEST(PdfDriver, FormatFollowsTheOptionBitsAndParameters)
{
    struct Case {
        const char* intent;
        int32_t options, excel, tiff;
        pdfdriver::Format format;
    } cases[] = {
        {"plain options write a PDF", 0x00200003, 0, 0, pdfdriver::Format::Pdf},
        {"the HTML bit", 0x04200003, 0, 0, pdfdriver::Format::Html},
        {"the RTF bit", 0x08200003, 0, 0, pdfdriver::Format::Rtf},
        {"the JPEG bit", 0x10200003, 0, 0, pdfdriver::Format::Jpeg},
        {"Excel sheets asked for", 0x00200003, 17, 0, pdfdriver::Format::Excel},
        {"TIFF options asked for", 0x00200003, 0, 16, pdfdriver::Format::Tiff},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pdfdriver::FormatOf(c.options, c.excel, c.tiff), c.format) << c.intent;
}

TEST(PdfDriver, MarkerExistsWhileWritingAndPartIsRenamed)
{
    Installed installed;
    ScratchFolder folder;
    const std::string out = folder.Native("bilan.pdf");
    bool markerSeen = false, finalSeenEarly = true;
    pdfdriver::SetWriteObserver([&](const std::string& path) {
        markerSeen = std::filesystem::exists(path + ".cat");
        finalSeenEarly = std::filesystem::exists(path);
    });
    Printer printer;
    ASSERT_NE(printer.handle, nullptr);
    printer.Options(0x00200003);
    printer.Output(folder.Windows("bilan.pdf"));
    printer.Print();
    EXPECT_TRUE(markerSeen) << "the marker exists during the write";
    EXPECT_FALSE(finalSeenEarly) << "the file appears only when complete";
    EXPECT_TRUE(std::filesystem::exists(out));
    EXPECT_FALSE(std::filesystem::exists(out + ".cat"));
    EXPECT_FALSE(std::filesystem::exists(out + ".part"));
    EXPECT_EQ(Read(out).substr(0, 5), "%PDF-");
}

TEST(PdfDriver, JpegGivesOneFilePerPageOfThePagePixelSize)
{
    Installed installed;
    ScratchFolder folder;
    Printer printer;
    printer.Options(0x10200003);
    printer.Param("JPEG Resolution", 0); // 78 dpi
    printer.Param("JPEG Compression", 9);
    printer.Output(folder.Windows("page.jpg"));
    printer.Print();
    // A4 printable at 300 dpi, 2480 × 3508 dots, is 644 × 912 pixels at 78 dpi.
    for (const char* name : {"page.jpg", "page-2.jpg"}) {
        FILE* file = std::fopen(folder.Native(name).c_str(), "rb");
        ASSERT_NE(file, nullptr) << name;
        jpeg_decompress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_stdio_src(&info, file);
        ASSERT_EQ(jpeg_read_header(&info, TRUE), JPEG_HEADER_OK);
        EXPECT_EQ(info.image_width, 644u) << name;
        EXPECT_EQ(info.image_height, 912u) << name;
        jpeg_destroy_decompress(&info);
        std::fclose(file);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Native("page-3.jpg")));
}

TEST(PdfDriver, TiffHoldsEveryPageWithDarkTextOnIt)
{
    Installed installed;
    ScratchFolder folder;
    Printer printer;
    printer.Options(0x00200003);
    printer.Param("TIFF Options", 16);
    printer.Output(folder.Windows("pages.tif"));
    printer.Print();
    TIFF* tiff = TIFFOpen(folder.Native("pages.tif").c_str(), "r");
    ASSERT_NE(tiff, nullptr);
    EXPECT_EQ(TIFFNumberOfDirectories(tiff), 2);
    uint32_t w = 0, h = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &h);
    // 150 dpi: half the 300-dpi printable size.
    EXPECT_EQ(w, 1240u);
    EXPECT_EQ(h, 1754u);
    // The frame's top edge, at y = 100 dots (50 pixels), is drawn dark.
    std::vector<uint8_t> row(TIFFScanlineSize(tiff));
    for (uint32_t y = 0; y <= 50; ++y)
        ASSERT_EQ(TIFFReadScanline(tiff, row.data(), y, 0), 1);
    EXPECT_LT(row[300 * 3], 128);
    TIFFClose(tiff);
}

TEST(PdfDriver, TextFormatsKeepThePagesTexts)
{
    Installed installed;
    ScratchFolder folder;
    Printer printer;
    printer.Options(0x08200003);
    printer.Output(folder.Windows("bilan.rtf"));
    printer.Print();
    const std::string rtf = Read(folder.Native("bilan.rtf"));
    EXPECT_EQ(rtf.substr(0, 6), "{\\rtf1");
    EXPECT_NE(rtf.find("Premier"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\page"), std::string::npos);
    printer.Options(0x00200003);
    printer.Param("EXCEL MultiSheets", 17);
    printer.Output(folder.Windows("bilan.xls"));
    printer.Print();
    const std::string xls = Read(folder.Native("bilan.xls"));
    EXPECT_NE(xls.find("<td>"), std::string::npos) << xls;
    EXPECT_NE(xls.find("Second"), std::string::npos) << xls;
}

TEST(PdfDriver, HtmlIndexNamesOnePngPerPage)
{
    Installed installed;
    ScratchFolder folder;
    Printer printer;
    printer.Options(0x04200003);
    printer.Output(folder.Windows("liste.htm"));
    printer.Print();
    const std::string index = Read(folder.Native("liste.htm"));
    EXPECT_NE(index.find("src=\"liste_1.png\""), std::string::npos) << index;
    EXPECT_NE(index.find("src=\"liste_2.png\""), std::string::npos) << index;
    EXPECT_EQ(Read(folder.Native("liste_2.png")).substr(1, 3), "PNG");
}

TEST(PdfDriver, OutputIntoAMissingFolderFails)
{
    Installed installed;
    ScratchFolder folder;
    Printer printer;
    printer.Output(folder.Windows("absent/bilan.pdf"));
    gdi::HDC dc = printer.library.Get<gdi::HDC (*)(Handle)>("CDICreateDC")(printer.handle);
    DOCINFOA info{sizeof(DOCINFOA), "Bilan", nullptr, nullptr, 0};
    ASSERT_GT(spool::StartDocA(dc, &info), 0);
    ASSERT_GT(spool::StartPage(dc), 0);
    ASSERT_GT(spool::EndPage(dc), 0);
    EXPECT_LE(spool::EndDoc(dc), 0);
    spool::DeleteDC(dc);
}

TEST(PdfDriver, LockByTitleIsHeldUntilUnlocked)
{
    Installed installed;
    pdfdriver::SetLockTimeout(0);
    DriverLibrary library;
    const auto lock = library.Get<int32_t (*)(Handle, const char*)>("Lock");
    const auto unlock = library.Get<int32_t (*)(Handle, const char*, int32_t)>("Unlock");
    EXPECT_EQ(lock(nullptr, "NUV_prn"), 1);
    EXPECT_EQ(lock(nullptr, "NUV_prn"), 0) << "held: a second lock times out";
    EXPECT_EQ(lock(nullptr, "NUV_autre"), 1) << "another title is free";
    EXPECT_EQ(unlock(nullptr, "NUV_prn", 1000), 1);
    EXPECT_EQ(unlock(nullptr, "NUV_prn", 1000), 0) << "not held any more";
    EXPECT_EQ(lock(nullptr, "NUV_prn"), 1);
}
