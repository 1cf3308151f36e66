// Seeded fuzz loop over charts from hostile archives and hostile model-file fields: every
// load ends soon and within its bytes, what loads writes back the same after a second load,
// and every field a writer accepts reads back as it was.
// Usage: fuzz_model_fields SECONDS [SEED]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "model/charts/CZTSRGraph.h"
#include "model/lexer/ModelField.h"
#include "platform/chart/SRGCompoundComponent.h"
#include "platform/chart/SRGraphLabel.h"
#include "platform/chart/SRGraphTitle.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Clock = std::chrono::steady_clock;

std::mt19937_64 g_rng;

std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(g_rng() % n); }

[[noreturn]] void Fail(const char* what, const Bytes& input)
{
    std::fprintf(stderr, "fuzz_model_fields: %s (input of %zu bytes kept in fuzz_model_fields_failure.bin)\n", what,
                 input.size());
    if (FILE* f = std::fopen("fuzz_model_fields_failure.bin", "wb")) {
        std::fwrite(input.data(), 1, input.size(), f);
        std::fclose(f);
    }
    std::abort();
}

Bytes Save(const CZTSRGraph& chart, bool full, bool texts)
{
    CMemFile file;
    if (!chart.SaveToArchive(&file, full, texts))
        Fail("a chart did not save", {});
    return file.Bytes();
}

bool Load(CZTSRGraph& chart, const Bytes& bytes, bool texts)
{
    CMemFile file(bytes.data(), bytes.size());
    return chart.LoadFromArchive(&file, texts);
}

std::vector<Bytes> ChartSeeds()
{
    CZTSRGraph chart;
    chart.AddComponent(std::make_unique<SRGraphBackground>());
    auto title = std::make_unique<SRGraphTitle>();
    title->texts = {"Title", "Sub"};
    chart.AddComponent(std::move(title));
    auto compound = std::make_unique<SRGCompoundDisplay>();
    auto display = std::make_unique<SRGraphDisplay>();
    display->typeCode = SRGraph::kDisplayTypeCode;
    compound->components.push_back(std::move(display));
    auto scale = std::make_unique<SRGIndexScale>();
    scale->labels.push_back(std::make_unique<SRGraphLabel>());
    scale->annotations.items.push_back(std::make_unique<SRGraphAnnotation>());
    compound->components.push_back(std::move(scale));
    chart.AddComponent(std::move(compound));
    auto axes = std::make_unique<SRGAxisManager>();
    axes->components.push_back(std::make_unique<SRGDataWatcher>());
    chart.AddComponent(std::move(axes));
    chart.AddComponent(std::make_unique<SRGTextPanel>());
    chart.AddComponent(std::make_unique<SRGraphLegend>());
    chart.AddComponent(std::make_unique<SRGTickMarks>());
    SRGraphDataList series;
    auto dynamic = std::make_unique<SRGraphDynamicData>();
    dynamic->dynamicWords = {0, 1, 1, 0, 0, 0};
    dynamic->samples.resize(3);
    series.items.push_back(std::move(dynamic));
    series.items.push_back(std::make_unique<SRGraphData>());
    chart.dataManager.series.push_back(std::move(series));
    return {Save(chart, false, false), Save(chart, true, true), Save(chart, false, true)};
}

void PutU32(Bytes& b, std::size_t at, uint32_t v)
{
    for (int i = 0; i < 4 && at + i < b.size(); ++i)
        b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

void Mutate(Bytes& b, const std::vector<Bytes>& seeds)
{
    const int edits = 1 + static_cast<int>(Below(6));
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = Below(b.size() + 1);
        switch (Below(6)) {
        case 0:
            if (!b.empty())
                b[Below(b.size())] = static_cast<unsigned char>(g_rng());
            break;
        case 1: {   // counts, lengths, tags and versions that are large, small or all ones
            const uint32_t values[] = {0, 1, 2, 0xFFFF, 0x7FFF, 0x8001, 0xFFFFFFFF, 0x80000003, 0x40000000,
                                       static_cast<uint32_t>(g_rng())};
            PutU32(b, at, values[Below(std::size(values))]);
            break;
        }
        case 2:
            b.resize(Below(b.size() + 1));
            break;
        case 3: {   // a piece of a seed somewhere else: nesting, repeated classes
            const Bytes& other = seeds[Below(seeds.size())];
            const std::size_t from = Below(other.size());
            const std::size_t n = Below(std::min<std::size_t>(other.size() - from, 2048) + 1);
            const std::size_t times = 1 + Below(Below(8) == 0 ? 64 : 2);
            for (std::size_t t = 0; t < times; ++t)
                b.insert(b.begin() + static_cast<long>(std::min(at, b.size())), other.begin() + static_cast<long>(from),
                         other.begin() + static_cast<long>(from + n));
            break;
        }
        case 4:
            if (!b.empty())
                b.erase(b.begin() + static_cast<long>(std::min(at, b.size() - 1)),
                        b.begin() + static_cast<long>(std::min(b.size(), at + Below(32))));
            break;
        default:
            b.insert(b.begin() + static_cast<long>(std::min(at, b.size())), static_cast<unsigned char>(g_rng()));
            break;
        }
    }
}

void CheckChart(const Bytes& bytes)
{
    const auto start = Clock::now();
    const bool texts = Below(2) == 0;
    CZTSRGraph chart;
    if (!Load(chart, bytes, texts)) {
        if (!chart.Components().empty())
            Fail("a failed load kept components", bytes);
        return;
    }
    // What loaded writes back; writing that back again changes nothing.
    for (const bool full : {false, true}) {
        const Bytes once = Save(chart, full, texts);
        CZTSRGraph again;
        if (!Load(again, once, texts))
            Fail("a written chart did not load", bytes);
        if (Save(again, full, texts) != once)
            Fail("a written chart did not write back the same", bytes);
    }
    if (Clock::now() - start > std::chrono::seconds(5))
        Fail("chart load too slow", bytes);
}

void CheckFields(const std::string& text)
{
    const int version = Below(2) == 0 ? 30 : 29;
    const char* cursor = text.c_str();
    const char* const end = cursor + std::strlen(cursor);
    Chaine field;
    // Every field consumes at least one character until the end.
    for (std::size_t n = 0; *cursor; ++n) {
        const char* before = cursor;
        ReadModelField(field, cursor, version);
        if (cursor <= before || cursor > end || n > text.size())
            Fail("the field reader did not move on within the text", Bytes(text.begin(), text.end()));
    }
    const Chaine value(text.data(), static_cast<int>(text.size()));
    for (const bool quoted : {false, true}) {
        Chaine line;
        if (!(quoted ? AppendModelQuoted(line, value) : AppendModelText(line, value)))
            continue;
        line += "\t";
        const char* p = line.GetString();
        ReadModelField(field, p, 30);
        if (!(field == value) || *p)
            Fail("an accepted field did not read back", Bytes(text.begin(), text.end()));
    }
}

std::string RandomText(std::size_t n)
{
    const char alphabet[] = "@\\\t\r\n<zttag>/ab0";
    std::string s(n, ' ');
    for (char& c : s)
        c = Below(8) == 0 ? static_cast<char>(1 + Below(255)) : alphabet[Below(sizeof alphabet - 1)];
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20240615ULL;
    g_rng.seed(seed);
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));

    const std::vector<Bytes> seeds = ChartSeeds();
    for (const Bytes& s : seeds)
        CheckChart(s);
    unsigned long iterations = 0;
    while (Clock::now() < end) {
        Bytes input = seeds[Below(seeds.size())];
        Mutate(input, seeds);
        CheckChart(input);
        CheckFields(RandomText(Below(64)));
        ++iterations;
    }
    std::printf("fuzz_model_fields: %lu inputs, seed %llu\n", iterations, seed);
    return 0;
}
