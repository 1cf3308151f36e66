// Number text against the C library: FromDouble/SetDouble against snprintf("%.2f"), and
// ParseDoubleEx against strtod, each over the same 1,000,000 values.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "foundation/numbers/NumberText.h"
#include "foundation/strings/Chaine.h"

namespace {

constexpr int kValues = 1000000;

// Amounts as reports print them: magnitudes from cents to millions, both signs.
const std::vector<double>& Values()
{
    static const std::vector<double> values = [] {
        std::mt19937_64 random(7);
        std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
        std::uniform_int_distribution<int> magnitude(0, 7);
        std::vector<double> v(kValues);
        for (double& x : v) {
            double scale = 1;
            for (int i = magnitude(random); i > 0; --i)
                scale *= 10;
            x = mantissa(random) * scale;
        }
        return v;
    }();
    return values;
}

const std::vector<std::string>& Texts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        t.reserve(kValues);
        char buffer[64];
        for (const double v : Values()) {
            std::snprintf(buffer, sizeof buffer, "%.2f", v);
            t.emplace_back(buffer);
        }
        return t;
    }();
    return texts;
}

void BM_Snprintf2f(benchmark::State& state)
{
    const std::vector<double>& values = Values();
    char buffer[64];
    for (auto _ : state)
        for (const double v : values) {
            std::snprintf(buffer, sizeof buffer, "%.2f", v);
            benchmark::DoNotOptimize(buffer);
        }
    state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_FromDouble2(benchmark::State& state)
{
    const std::vector<double>& values = Values();
    for (auto _ : state)
        for (const double v : values) {
            Chaine s = Chaine::FromDouble(v, 2, 32, ".", false);
            benchmark::DoNotOptimize(s.GetString());
        }
    state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_SetDouble2(benchmark::State& state)
{
    const std::vector<double>& values = Values();
    Chaine s;
    for (auto _ : state)
        for (const double v : values) {
            s.SetDouble(v, 2);
            benchmark::DoNotOptimize(s.GetString());
        }
    state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_Strtod(benchmark::State& state)
{
    const std::vector<std::string>& texts = Texts();
    for (auto _ : state)
        for (const std::string& t : texts)
            benchmark::DoNotOptimize(std::strtod(t.c_str(), nullptr));
    state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_ParseDoubleEx(benchmark::State& state)
{
    const std::vector<std::string>& texts = Texts();
    for (auto _ : state)
        for (const std::string& t : texts)
            benchmark::DoNotOptimize(ParseDoubleEx(t.c_str(), ".,", nullptr));
    state.SetItemsProcessed(state.iterations() * kValues);
}

} // namespace

BENCHMARK(BM_Snprintf2f)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromDouble2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetDouble2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Strtod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseDoubleEx)->Unit(benchmark::kMillisecond);
