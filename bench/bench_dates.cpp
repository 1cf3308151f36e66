#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

#include "foundation/time/EDateTimeFormat.h"
#include "foundation/time/bdDate.h"

// Writing and reading 1,000,000 dates with "dd.MM.yyyy", beside strftime and strptime with
// "%d.%m.%Y" on the same dates.

namespace {

constexpr int kDates = 1'000'000;

const std::vector<bdDate>& Dates()
{
    static const std::vector<bdDate> dates = [] {
        std::vector<bdDate> v(kDates);
        bdDate d;
        d.day = 1;
        d.month = 1;
        d.year = 1900;
        for (bdDate& slot : v) {
            slot = d;
            d.AddDays(1);
        }
        return v;
    }();
    return dates;
}

std::tm TmOf(const bdDate& d)
{
    std::tm tm{};
    tm.tm_mday = d.day;
    tm.tm_mon = d.month - 1;
    tm.tm_year = d.year - 1900;
    return tm;
}

const std::vector<Chaine>& Texts()
{
    static const std::vector<Chaine> texts = [] {
        std::vector<Chaine> v;
        v.reserve(kDates);
        for (const bdDate& d : Dates()) {
            const std::tm tm = TmOf(d);
            char text[32];
            std::strftime(text, sizeof text, "%d.%m.%Y", &tm);
            v.emplace_back(text);
        }
        return v;
    }();
    return texts;
}

EDateTimeFormat Pattern()
{
    EDateTimeFormat pattern;
    pattern.Compile("dd.MM.yyyy", -1, false);
    return pattern;
}

void BM_FormatPattern(benchmark::State& state)
{
    const EDateTimeFormat pattern = Pattern();
    const std::vector<bdDate>& dates = Dates();
    for (auto _ : state)
        for (const bdDate& d : dates) {
            const Chaine text = d.Format(pattern);
            benchmark::DoNotOptimize(text.GetString());
        }
    state.SetItemsProcessed(state.iterations() * kDates);
}
BENCHMARK(BM_FormatPattern)->Unit(benchmark::kMillisecond);

void BM_FormatStrftime(benchmark::State& state)
{
    std::vector<std::tm> tms;
    for (const bdDate& d : Dates())
        tms.push_back(TmOf(d));
    for (auto _ : state)
        for (const std::tm& tm : tms) {
            char text[32];
            benchmark::DoNotOptimize(std::strftime(text, sizeof text, "%d.%m.%Y", &tm));
            benchmark::DoNotOptimize(text);
        }
    state.SetItemsProcessed(state.iterations() * kDates);
}
BENCHMARK(BM_FormatStrftime)->Unit(benchmark::kMillisecond);

void BM_ParsePattern(benchmark::State& state)
{
    const EDateTimeFormat pattern = Pattern();
    const std::vector<Chaine>& texts = Texts();
    bdDate d;
    DateTimeFields fields;
    for (auto _ : state)
        for (const Chaine& text : texts) {
            Chaine rest(text);
            pattern.Parse(rest, fields);
            benchmark::DoNotOptimize(d.SetFields(fields));
        }
    state.SetItemsProcessed(state.iterations() * kDates);
}
BENCHMARK(BM_ParsePattern)->Unit(benchmark::kMillisecond);

void BM_ParseStrptime(benchmark::State& state)
{
    const std::vector<Chaine>& texts = Texts();
    for (auto _ : state)
        for (const Chaine& text : texts) {
            std::tm tm{};
            benchmark::DoNotOptimize(strptime(text, "%d.%m.%Y", &tm));
            benchmark::DoNotOptimize(tm);
        }
    state.SetItemsProcessed(state.iterations() * kDates);
}
BENCHMARK(BM_ParseStrptime)->Unit(benchmark::kMillisecond);

} // namespace
