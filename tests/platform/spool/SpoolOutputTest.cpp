#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/gdi/GdiObjects.h"
#include "platform/spool/DeclaredPrintSystem.h"
#include "platform/spool/PrinterContext.h"
#include "tests/support/ScratchFolder.h"

using namespace spool;

namespace {

std::string RunAndRead(const std::string& command, const std::string& output)
{
    if (std::system((command + " > '" + output + "' 2>&1").c_str()) != 0)
        return {};
    std::ifstream in(output, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

gdi::HFONT Arial(int32_t height)
{
    LOGFONTA f{};
    f.lfHeight = height;
    f.lfWeight = FW_NORMAL;
    std::strcpy(f.lfFaceName, "Arial");
    return gdi::CreateFontIndirectA(f);
}

// Prints one document of the given lines, each page's lines at (x, y) in device units.
struct Line {
    int page;
    int32_t x, y;
    const char* text;
};

// `cell` 0 draws in a proportional font; otherwise every character advances by `cell`.
JobRecord Print(DeclaredPrintSystem& ps, const char* printer, const std::vector<Line>& lines, int pages,
                int32_t cell = 0)
{
    std::unique_ptr<gdi::DeviceContext> dc = ps.CreateDCA("", printer, nullptr, nullptr);
    EXPECT_TRUE(dc);
    const gdi::HFONT font = Arial(cell ? -cell : -60);
    const std::vector<int32_t> advances(64, cell);
    const gdi::HGDIOBJ previous = dc->SelectObject(font);
    DOCINFOA info{sizeof(DOCINFOA), "Relev\xE9", nullptr, nullptr, 0};
    EXPECT_GT(StartDocA(dc.get(), &info), 0);
    for (int page = 0; page < pages; ++page) {
        EXPECT_GT(StartPage(dc.get()), 0);
        if (page == 0 && !cell) {
            // The printable area's frame, under the text.
            const gdi::HGDIOBJ brush = dc->SelectObject(gdi::GetStockObject(NULL_BRUSH));
            dc->Rectangle(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
            dc->SelectObject(brush);
        }
        for (const Line& l : lines)
            if (l.page == page)
                dc->ExtTextOutA(l.x, l.y, 0, nullptr, l.text, cell ? advances.data() : nullptr);
        EXPECT_GT(EndPage(dc.get()), 0);
    }
    EXPECT_GT(EndDoc(dc.get()), 0);
    dc->SelectObject(previous);
    gdi::DeleteObject(font);
    return ps.GetSpooler().Jobs().back();
}

} // namespace

TEST(SpoolOutput, TwoPagesOnTheLaserGiveAPdfOfThePaperSize)
{
    ScratchFolder folder;
    DeclaredPrintSystem ps(std::make_shared<Spooler>(folder.Native("")));
    std::string error;
    ASSERT_TRUE(ps.Load(std::string(NUV_SAMPLES) + "/printers.xml", error)) << error;
    const JobRecord job = Print(ps, "Laser 4200",
                                {{0, 200, 300, "Premier feuillet du releve"}, {1, 200, 300, "Second feuillet"}}, 2);
    ASSERT_EQ(job.state, JobState::Printed) << job.error;
    EXPECT_EQ(job.pages, 2u);
    const std::string info = RunAndRead("pdfinfo '" + job.output + "'", folder.Native("info.txt"));
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;
    // A4 at 300 dpi: 2480 × 3508 dots are 595.2 × 841.92 points.
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +595.2 x 841.92 pts"))) << info;
    const std::string text = RunAndRead("pdftotext '" + job.output + "' -", folder.Native("text.txt"));
    EXPECT_NE(text.find("Premier feuillet du releve"), std::string::npos) << text;
    EXPECT_NE(text.find("Second feuillet"), std::string::npos) << text;
    EXPECT_LT(text.find("Premier"), text.find("Second"));
    if (const char* look = std::getenv("NUV_LOOK"))
        std::system(("pdftoppm -png -r 60 '" + job.output + "' '" + std::string(look) + "/spooled'").c_str());
    // The log keeps the job.
    std::ifstream log(ps.GetSpooler().LogPath());
    std::stringstream logged;
    logged << log.rdbuf();
    EXPECT_NE(logged.str().find("printed\tLaser 4200"), std::string::npos) << logged.str();
}

TEST(SpoolOutput, CharacterPrinterWritesLinesAtTheirColumns)
{
    ScratchFolder folder;
    DeclaredPrintSystem ps(std::make_shared<Spooler>(folder.Native("")));
    std::string error;
    ASSERT_TRUE(ps.Load(std::string(NUV_SAMPLES) + "/printers.xml", error)) << error;
    // 120 × 72 dpi at 10 characters and 6 lines per inch: cells of 12 × 12 dots.
    const JobRecord job = Print(ps, "Ticket 40", {{0, 0, 0, "TICKET"}, {0, 120, 24, "TOTAL 12,50"}}, 1, 12);
    ASSERT_EQ(job.state, JobState::Printed) << job.error;
    EXPECT_EQ(job.output.substr(job.output.size() - 4), ".txt");
    std::ifstream in(job.output, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const std::size_t first = s.find("\r\n");
    ASSERT_NE(first, std::string::npos) << s;
    EXPECT_EQ(s.substr(0, 6), "TICKET");
    // Line 3 (y 24 is row 2), column 10 (x 120).
    std::istringstream lines(s);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line))
        all.push_back(line);
    ASSERT_GE(all.size(), 3u) << s;
    EXPECT_EQ(all[2].substr(0, 21), std::string(10, ' ') + "TOTAL 12,50") << s;
    EXPECT_NE(s.find('\f'), std::string::npos);
}

namespace {

// Keeps the record types of each spooled page instead of writing a file.
class RecordTypes : public DocumentWriter {
public:
    std::string Extension() const override { return "emf"; }
    bool Write(const SpooledDocument& document, const std::string&, std::string&) override
    {
        for (const auto& page : document.pages) {
            const std::vector<uint8_t>& bits = page->Bits();
            for (std::size_t at = 0; at + 8 <= bits.size();) {
                uint32_t type = 0, size = 0;
                std::memcpy(&type, &bits[at], 4);
                std::memcpy(&size, &bits[at + 4], 4);
                types.push_back(type);
                if (size < 8)
                    break;
                at += size;
            }
        }
        return true;
    }
    std::vector<uint32_t> types;
};

} // namespace

// Every drawing call on a printer's context reaches the spooled page as its own record.
TEST(SpoolOutput, EveryPrimitiveReachesTheSpooledPage)
{
    ScratchFolder folder;
    auto spooler = std::make_shared<Spooler>(folder.Native(""));
    auto writer = std::make_shared<RecordTypes>();
    spooler->SetWriter(false, writer);
    DeclaredPrintSystem ps(spooler);
    std::string error;
    ASSERT_TRUE(ps.Load(std::string(NUV_SAMPLES) + "/printers.xml", error)) << error;
    std::unique_ptr<gdi::DeviceContext> dc = ps.CreateDCA("", "Laser 4200", nullptr, nullptr);
    ASSERT_TRUE(dc);
    DOCINFOA info{sizeof(DOCINFOA), "Formes", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(dc.get(), &info), 0);
    ASSERT_GT(StartPage(dc.get()), 0);
    const POINT points[3] = {{10, 10}, {200, 40}, {60, 300}};
    dc->MoveToEx(0, 0);
    dc->LineTo(100, 100);
    dc->Rectangle(10, 10, 90, 90);
    dc->RoundRect(10, 10, 90, 90, 8, 8);
    dc->Ellipse(10, 10, 90, 90);
    dc->Polyline(points, 3);
    dc->Polygon(points, 3);
    dc->ExtTextOutA(20, 20, 0, nullptr, "Texte", nullptr);
    ASSERT_GT(EndPage(dc.get()), 0);
    ASSERT_GT(EndDoc(dc.get()), 0);

    const struct {
        const char* call;
        uint32_t record;
    } expected[] = {
        {"LineTo", 54}, {"Rectangle", 43}, {"RoundRect", 44}, {"Ellipse", 42},
        {"Polyline", 87}, {"Polygon", 86}, {"ExtTextOut", 84},
    };
    for (const auto& e : expected)
        EXPECT_NE(std::find(writer->types.begin(), writer->types.end(), e.record), writer->types.end()) << e.call;
}
