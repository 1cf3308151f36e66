#include "platform/pdfdriver/DriverWriter.h"

#include <jpeglib.h>
#include <tiffio.h>

// Only the newer smart-pointer interface of the PDF library is used.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/qpdf-c.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/gdi/play/CairoContext.h"
#include "platform/gdi/play/EmfPlayer.h"
#include "platform/pdfdriver/PdfDriver.h"
#include "platform/spool/SpoolWriters.h"

namespace pdfdriver {

namespace fs = std::filesystem;

namespace {

// File name options that pick the format; the protocols without one are told by a parameter.
constexpr int32_t kHtmlOption = 0x04000000;
constexpr int32_t kRtfOption = 0x08000000;
constexpr int32_t kJpegOption = 0x10000000;
// The resolutions of the "JPEG Resolution" index; images of other formats use the second.
constexpr int32_t kImageDpi[] = {78, 150, 300, 600};

RECT Printable(const gdi::DeviceCaps& caps) { return {0, 0, caps.horzRes, caps.vertRes}; }

struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgb;
};

Image Render(const gdi::EnhMetaFile& page, const gdi::DeviceCaps& caps, int32_t dpi)
{
    const int32_t w = std::max(1, static_cast<int32_t>(int64_t{caps.horzRes} * dpi / std::max(1, caps.logPixelsX)));
    const int32_t h = std::max(1, static_cast<int32_t>(int64_t{caps.vertRes} * dpi / std::max(1, caps.logPixelsY)));
    gdi::ImageContext image(w, h, dpi);
    gdi::PlayEnhMetaFile(image, page, RECT{0, 0, w, h});
    return {w, h, image.RgbRows()};
}

bool WriteJpeg(const Image& image, int quality, const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(&image.rgb[std::size_t{info.next_scanline} * std::size_t(image.width) * 3]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}

bool WriteTiff(const std::vector<Image>& pages, int32_t dpi, const std::string& path)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff)
        return false;
    bool ok = true;
    for (std::size_t i = 0; i < pages.size() && ok; ++i) {
        const Image& p = pages[i];
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(p.width));
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(p.height));
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 16);
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<float>(dpi));
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<float>(dpi));
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tiff, TIFFTAG_PAGENUMBER, static_cast<uint16_t>(i), static_cast<uint16_t>(pages.size()));
        for (int32_t y = 0; y < p.height && ok; ++y)
            ok = TIFFWriteScanline(tiff, const_cast<uint8_t*>(&p.rgb[std::size_t(y) * std::size_t(p.width) * 3]),
                                   static_cast<uint32_t>(y), 0) == 1;
        ok = ok && TIFFWriteDirectory(tiff) == 1;
    }
    TIFFClose(tiff);
    return ok;
}

bool WritePng(const gdi::EnhMetaFile& page, const gdi::DeviceCaps& caps, int32_t dpi, const std::string& path)
{
    const int32_t w = std::max(1, static_cast<int32_t>(int64_t{caps.horzRes} * dpi / std::max(1, caps.logPixelsX)));
    const int32_t h = std::max(1, static_cast<int32_t>(int64_t{caps.vertRes} * dpi / std::max(1, caps.logPixelsY)));
    gdi::ImageContext image(w, h, dpi);
    gdi::PlayEnhMetaFile(image, page, RECT{0, 0, w, h});
    return image.WritePng(path);
}

// Gathers the text runs drawn on a page, in device units.
class TextCollector final : public gdi::DeviceContext {
public:
    explicit TextCollector(const gdi::DeviceCaps& caps) : DeviceContext(caps) {}

    struct Run {
        int32_t y, x;
        std::string text;
    };
    std::vector<Run> runs;

protected:
    void OnText(const TextRun& run) override
    {
        std::string text(run.ansi);
        if (text.empty())
            for (const char16_t c : run.wide)
                text += c < 0x100 ? static_cast<char>(c) : '?';
        runs.push_back({run.deviceBounds.top, run.deviceBounds.left, std::move(text)});
    }
};

// The texts of each page, one line per baseline from top to bottom, runs left to right.
std::vector<std::vector<std::string>> PageLines(const spool::SpooledDocument& document)
{
    std::vector<std::vector<std::string>> pages;
    for (const auto& page : document.pages) {
        TextCollector collector(document.caps);
        gdi::PlayEnhMetaFile(collector, *page, Printable(document.caps));
        std::vector<TextCollector::Run>& runs = collector.runs;
        std::stable_sort(runs.begin(), runs.end(),
                         [](const auto& a, const auto& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        std::vector<std::string> lines;
        int32_t lineY = 0;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (i == 0 || runs[i].y != lineY) {
                lines.push_back(runs[i].text);
                lineY = runs[i].y;
            } else {
                lines.back() += " " + runs[i].text;
            }
        }
        pages.push_back(std::move(lines));
    }
    return pages;
}

std::string RtfEscape(const std::string& s)
{
    std::string out;
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
        } else if (u >= 0x80) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

std::string HtmlEscape(const std::string& s)
{
    std::string out;
    for (const char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

// The file of page `index` (0-based) of an output written one file per page: the first
// page has the path itself, the next ones "<stem>-<n><extension>".
std::string PagePath(const std::string& path, std::size_t index)
{
    if (index == 0)
        return path;
    const fs::path p(path);
    return (p.parent_path() / (p.stem().string() + "-" + std::to_string(index + 1) + p.extension().string())).string();
}

// Writes through "<file>.part", renamed over the file once complete.
template <typename Fill>
bool Atomically(const std::string& file, Fill fill)
{
    const std::string part = file + ".part";
    std::error_code ec;
    if (!fill(part)) {
        fs::remove(part, ec);
        return false;
    }
    fs::rename(part, file, ec);
    if (ec) {
        fs::remove(part, ec);
        return false;
    }
    return true;
}

} // namespace

int32_t DriverSettings::Param(const std::string& name, int32_t fallback) const
{
    const auto it = intParams.find(name);
    return it == intParams.end() ? fallback : it->second;
}

Format FormatOf(int32_t fileNameOptions, int32_t excelSheets, int32_t tiffOptions)
{
    if (fileNameOptions & kJpegOption)
        return Format::Jpeg;
    if (fileNameOptions & kHtmlOption)
        return Format::Html;
    if (fileNameOptions & kRtfOption)
        return Format::Rtf;
    if (tiffOptions != 0)
        return Format::Tiff;
    if (excelSheets != 0)
        return Format::Excel;
    return Format::Pdf;
}

DriverWriter::DriverWriter(DriverSettings settings, std::function<void(const std::string&)> observer)
    : m_settings(std::move(settings)), m_observer(std::move(observer))
{
}

std::string DriverWriter::Extension() const
{
    switch (FormatOf(m_settings.fileNameOptions, m_settings.Param("EXCEL MultiSheets", 0),
                     m_settings.Param("TIFF Options", 0))) {
    case Format::Pdf: return "pdf";
    case Format::Html: return "htm";
    case Format::Rtf: return "rtf";
    case Format::Jpeg: return "jpg";
    case Format::Excel: return "xls";
    case Format::Tiff: return "tif";
    }
    return "pdf";
}

bool DriverWriter::Write(const spool::SpooledDocument& document, const std::string& spoolPath, std::string& error)
{
    const std::string path = m_settings.outputPath.empty() ? spoolPath : m_settings.outputPath;
    std::error_code ec;
    if (const fs::path folder = fs::path(path).parent_path(); !folder.empty() && !fs::is_directory(folder, ec)) {
        error = "the folder of " + path + " does not exist";
        return false;
    }
    // The marker tells readers of the folder that the file is not complete yet.
    const std::string marker = path + ".cat";
    if (!WriteText(marker, std::string())) {
        error = "the file " + marker + " cannot be written";
        return false;
    }
    if (m_observer)
        m_observer(path);
    const bool ok = WriteFormat(document, path, error);
    fs::remove(marker, ec);
    return ok;
}

bool DriverWriter::WriteFormat(const spool::SpooledDocument& document, const std::string& path, std::string& error)
{
    const Format format = FormatOf(m_settings.fileNameOptions, m_settings.Param("EXCEL MultiSheets", 0),
                                   m_settings.Param("TIFF Options", 0));
    const gdi::DeviceCaps& caps = document.caps;
    const auto fail = [&](const std::string& file) {
        error = "the file " + file + " cannot be written";
        return false;
    };
    switch (format) {
    case Format::Pdf: {
        spool::PdfDocumentWriter pdf;
        std::string why;
        return Atomically(path, [&](const std::string& part) { return pdf.Write(document, part, why); }) || fail(path);
    }
    case Format::Jpeg: {
        const int32_t index = std::clamp(m_settings.Param("JPEG Resolution", 3), 0, 3);
        const int quality = std::clamp(m_settings.Param("JPEG Compression", 9), 1, 9) * 100 / 9;
        for (std::size_t i = 0; i < document.pages.size(); ++i) {
            const Image image = Render(*document.pages[i], caps, kImageDpi[index]);
            const std::string file = PagePath(path, i);
            if (!Atomically(file, [&](const std::string& part) { return WriteJpeg(image, quality, part); }))
                return fail(file);
        }
        return true;
    }
    case Format::Tiff: {
        std::vector<Image> pages;
        for (const auto& page : document.pages)
            pages.push_back(Render(*page, caps, kImageDpi[1]));
        return Atomically(path, [&](const std::string& part) { return WriteTiff(pages, kImageDpi[1], part); }) ||
               fail(path);
    }
    case Format::Html: {
        // The index beside one PNG per page, in the folder prepared for the conversion.
        std::string index = "<html><head><title>" + HtmlEscape(document.name) + "</title></head><body>\n";
        const std::string stem = fs::path(path).stem().string();
        for (std::size_t i = 0; i < document.pages.size(); ++i) {
            const std::string image = stem + "_" + std::to_string(i + 1) + ".png";
            const std::string file = (fs::path(path).parent_path() / image).string();
            if (!Atomically(file, [&](const std::string& part) { return WritePng(*document.pages[i], caps, kImageDpi[1], part); }))
                return fail(file);
            index += "<p><img src=\"" + HtmlEscape(image) + "\" alt=\"page " + std::to_string(i + 1) + "\"></p>\n";
        }
        index += "</body></html>\n";
        return Atomically(path, [&](const std::string& part) { return WriteText(part, index); }) || fail(path);
    }
    case Format::Rtf: {
        std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\\f0\\fs20\n";
        const auto pages = PageLines(document);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i > 0)
                rtf += "\\page\n";
            for (const std::string& line : pages[i])
                rtf += RtfEscape(line) + "\\par\n";
        }
        rtf += "}\n";
        return Atomically(path, [&](const std::string& part) { return WriteText(part, rtf); }) || fail(path);
    }
    case Format::Excel: {
        // A table per sheet that spreadsheet programs open: one row per line of text.
        const bool oneSheet = m_settings.Param("EXCEL MultiSheets", 0) == 16;
        std::string html = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"></head><body>\n";
        const auto pages = PageLines(document);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i == 0 || !oneSheet)
                html += "<table>\n";
            for (const std::string& line : pages[i])
                html += "<tr><td>" + HtmlEscape(line) + "</td></tr>\n";
            if (i + 1 == pages.size() || !oneSheet)
                html += "</table>\n";
        }
        html += "</body></html>\n";
        return Atomically(path, [&](const std::string& part) { return WriteText(part, html); }) || fail(path);
    }
    }
    return fail(path);
}

bool EncryptPdf(const std::string& path, const std::string& owner, const std::string& user, uint32_t permissions,
                std::string& error)
{
    // Permission bits of the PDF encryption dictionary.
    const auto allowed = [permissions](uint32_t bit) { return (permissions & bit) != 0; };
    // The library's C interface: its C++ headers do not compile with every compiler we build with.
    qpdf_data pdf = qpdf_init();
    qpdf_set_suppress_warnings(pdf, QPDF_TRUE);
    const std::string part = path + ".part";
    bool written = (qpdf_read(pdf, path.c_str(), nullptr) & QPDF_ERRORS) == 0;
    if (written)
        written = (qpdf_init_write(pdf, part.c_str()) & QPDF_ERRORS) == 0;
    if (written) {
        qpdf_set_r6_encryption_parameters2(pdf, user.c_str(), owner.c_str(), allowed(0x200), allowed(0x10),
                                           allowed(0x400), allowed(0x20), allowed(0x100), allowed(0x8),
                                           allowed(0x4) ? qpdf_r3p_full : qpdf_r3p_none, QPDF_TRUE);
        written = (qpdf_write(pdf) & QPDF_ERRORS) == 0;
    }
    qpdf_cleanup(&pdf);
    std::error_code ec;
    if (!written) {
        fs::remove(part, ec);
        error = "the file " + path + " is not a readable PDF file";
        return false;
    }
    fs::rename(part, path, ec);
    if (ec) {
        fs::remove(part, ec);
        error = "the file " + path + " cannot be replaced";
        return false;
    }
    return true;
}

} // namespace pdfdriver
