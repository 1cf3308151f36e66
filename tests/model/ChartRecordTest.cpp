#include <gtest/gtest.h>

#include <string>

#include "model/records/AttributeRecords.h"
#include "model/records/CTextBinFile.h"
#include "platform/chart/SRGraphTitle.h"

namespace {

std::string Text(const CMemFile& file) { return std::string(file.Bytes().begin(), file.Bytes().end()); }

TEST(CTextBinFile, BytesAsUpperCaseHexadecimal)
{
    CMemFile text;
    CTextBinFile file(text);
    const unsigned char bytes[] = {0x00, 0xAB, 0xFF};
    file.Write(bytes, 3);
    EXPECT_EQ(Text(text), "00ABFF");
    EXPECT_EQ(file.GetLength(), 3u);
    EXPECT_EQ(file.GetPosition(), 3u);

    EXPECT_EQ(file.Seek(1, CFile::begin), 1u);
    EXPECT_EQ(text.GetPosition(), 2u);
    unsigned char back[4] = {9, 9, 9, 9};
    EXPECT_EQ(file.Read(back, 2), 2u);
    EXPECT_EQ(back[0], 0xAB);
    EXPECT_EQ(back[1], 0xFF);

    file.Seek(0, CFile::begin);
    EXPECT_EQ(file.Read(back, 3), 3u);
    EXPECT_EQ(back[0], 0x00);
    EXPECT_EQ(back[1], 0xAB);
    EXPECT_EQ(back[2], 0xFF);

    // Asking for more than the text holds: what there is, the rest of the buffer zeroed.
    file.Seek(0, CFile::begin);
    back[3] = 9;
    EXPECT_EQ(file.Read(back, 4), 3u);
    EXPECT_EQ(back[3], 0);
    EXPECT_EQ(file.Read(back, 1), 0u);

    file.SetLength(1);
    EXPECT_EQ(Text(text), "00");
}

TEST(CTextBinFile, ReadsLowerCaseAndOddTexts)
{
    CMemFile text("abf", 3);
    CTextBinFile file(text);
    unsigned char back[2] = {};
    EXPECT_EQ(file.Read(back, 2), 1u) << "a lone last digit is no byte";
    EXPECT_EQ(back[0], 0xAB);
}

// A chart of a background and a titled title, and its archive as hexadecimal text.
struct TitledChart {
    chartClass record;
    std::string hex;

    TitledChart()
    {
        auto title = std::make_unique<SRGraphTitle>();
        title->texts = {"Ventes", "2024"};
        record.Chart().AddComponent(std::make_unique<SRGraphBackground>());
        record.Chart().AddComponent(std::move(title));
        CMemFile archive;
        EXPECT_TRUE(record.Chart().SaveToArchive(&archive, false, false));
        static const char digits[] = "0123456789ABCDEF";
        for (const unsigned char b : archive.Bytes()) {
            hex += digits[b >> 4];
            hex += digits[b & 15];
        }
    }
};

TEST(ChartRecord, WritesTheArchiveAsHexadecimalThenTab)
{
    const TitledChart chart;
    CMemFile file;
    chart.record.Write(file);
    EXPECT_EQ(Text(file), chart.hex + "\t");
}

TEST(ChartRecord, ReadsUpToTheTab)
{
    const TitledChart chart;
    struct Case {
        const char* intent;
        std::string text;
        std::size_t rest;   // characters left after the read
    };
    const Case cases[] = {
        {"a chart followed by more fields", chart.hex + "\t1\t0\t", 4},
        {"a chart at the end of the text takes the rest", chart.hex, 0},
    };
    for (const Case& c : cases) {
        chartClass record;
        const char* cursor = c.text.c_str();
        record.Read(cursor, 30);
        EXPECT_EQ(std::string(cursor).size(), c.rest) << c.intent;
        ASSERT_EQ(record.Chart().Components().size(), 2u) << c.intent;
        const auto& title = static_cast<const SRGraphTitle&>(*record.Chart().Components()[1]);
        EXPECT_EQ(title.texts[0], "Ventes") << c.intent;
    }
}

TEST(ChartRecord, ADamagedChartDoesNotStopTheReading)
{
    const TitledChart chart;
    // Nothing, digits that are no hexadecimal, half of the chart.
    const std::string damagedTexts[] = {"", "ZZZZ", chart.hex.substr(0, chart.hex.size() / 2)};
    for (const std::string& damaged : damagedTexts) {
        chartClass record;
        record.Chart().AddComponent(std::make_unique<SRGraphBackground>());
        const std::string text = damaged + "\tnext";
        const char* cursor = text.c_str();
        record.Read(cursor, 30);
        EXPECT_STREQ(cursor, "next") << damaged;
        EXPECT_TRUE(record.Chart().Components().empty()) << damaged;
    }
}

} // namespace
