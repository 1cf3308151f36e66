#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <string_view>

#include "foundation/strings/Chaine.h"

namespace {

constexpr std::size_t kTextSize = 1 << 20;

// 1 MB of words drawn from a small vocabulary, so short words are frequent.
const std::string& WordText()
{
    static const std::string text = [] {
        static const char* const words[] = {"the", "report", "page", "of", "the", "section", "total",
                                            "and", "the", "printer", "line", "text", "field"};
        std::mt19937 rng(7);
        std::string s;
        s.reserve(kTextSize + 16);
        while (s.size() < kTextSize) {
            s += words[rng() % std::size(words)];
            s += ' ';
        }
        s.resize(kTextSize);
        return s;
    }();
    return text;
}

// The needle occurs once, at the very end, so the whole text is scanned.
constexpr const char* kNeedle = "page of totalXYZ";

const std::string& SearchText()
{
    static const std::string text = [] {
        std::string s = WordText();
        s.replace(s.size() - 16, 16, kNeedle);
        return s;
    }();
    return text;
}

} // namespace

static void BM_ChaineFind16In1MB(benchmark::State& state)
{
    const Chaine text(SearchText().c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(text.Find(kNeedle));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kTextSize));
}
BENCHMARK(BM_ChaineFind16In1MB);

static void BM_StringViewFind16In1MB(benchmark::State& state)
{
    const std::string_view text(SearchText());
    for (auto _ : state)
        benchmark::DoNotOptimize(text.find(kNeedle));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kTextSize));
}
BENCHMARK(BM_StringViewFind16In1MB);

static void BM_ChaineReplaceWordIn1MB(benchmark::State& state)
{
    const Chaine source(WordText().c_str());
    for (auto _ : state) {
        Chaine s(source);
        s.Replace("the", "these");
        benchmark::DoNotOptimize(s.GetString());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kTextSize));
}
BENCHMARK(BM_ChaineReplaceWordIn1MB)->Unit(benchmark::kMicrosecond);

// The hand-written reference: one pass, appending into a reserved std::string.
static void BM_StdStringReplaceWordIn1MB(benchmark::State& state)
{
    const std::string& source = WordText();
    const std::string_view from("the");
    const std::string_view to("these");
    for (auto _ : state) {
        std::string out;
        out.reserve(source.size() + source.size() / 4);
        std::size_t start = 0;
        for (std::size_t at; (at = source.find(from, start)) != std::string::npos; start = at + from.size()) {
            out.append(source, start, at - start);
            out.append(to);
        }
        out.append(source, start);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kTextSize));
}
BENCHMARK(BM_StdStringReplaceWordIn1MB)->Unit(benchmark::kMicrosecond);
