#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "foundation/collections/EAssociative.h"
#include "foundation/containers/PTableau.h"

namespace {

constexpr unsigned kKeys = 100000;
constexpr unsigned kAppends = 1000000;

// Keys 0, 3, 6, ...: every other multiple is looked up, so hits and misses both occur.
FSortedMap<unsigned long, int> SortedMap()
{
    FSortedMap<unsigned long, int> m;
    m.GiveSizeHint(kKeys);
    for (unsigned i = 0; i < kKeys; ++i)
        m.Add(EPair<unsigned long, int>(i * 3ul, static_cast<int>(i)));
    return m;
}

std::map<unsigned long, int> StdMap()
{
    std::map<unsigned long, int> m;
    for (unsigned i = 0; i < kKeys; ++i)
        m.emplace(i * 3ul, static_cast<int>(i));
    return m;
}

std::vector<unsigned long> RandomKeys()
{
    std::mt19937 rng(42);
    std::vector<unsigned long> keys(4096);
    for (unsigned long& k : keys)
        k = (rng() % kKeys) * 3ul;
    return keys;
}

} // namespace

static void BM_FSortedMapFindRandom(benchmark::State& state)
{
    FSortedMap<unsigned long, int> m = SortedMap();
    const std::vector<unsigned long> keys = RandomKeys();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.Find(keys[i]));
        i = (i + 1) & 4095;
    }
}
BENCHMARK(BM_FSortedMapFindRandom);

static void BM_StdMapFindRandom(benchmark::State& state)
{
    const std::map<unsigned long, int> m = StdMap();
    const std::vector<unsigned long> keys = RandomKeys();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.find(keys[i]));
        i = (i + 1) & 4095;
    }
}
BENCHMARK(BM_StdMapFindRandom);

// A walk over every key in ascending order, as reading a sorted input does.
static void BM_FSortedMapFindAscending(benchmark::State& state)
{
    FSortedMap<unsigned long, int> m = SortedMap();
    for (auto _ : state)
        for (unsigned i = 0; i < kKeys; ++i)
            benchmark::DoNotOptimize(m.Find(i * 3ul));
    state.SetItemsProcessed(int64_t{state.iterations()} * kKeys);
}
BENCHMARK(BM_FSortedMapFindAscending)->Unit(benchmark::kMillisecond);

static void BM_StdMapFindAscending(benchmark::State& state)
{
    const std::map<unsigned long, int> m = StdMap();
    for (auto _ : state)
        for (unsigned i = 0; i < kKeys; ++i)
            benchmark::DoNotOptimize(m.find(i * 3ul));
    state.SetItemsProcessed(int64_t{state.iterations()} * kKeys);
}
BENCHMARK(BM_StdMapFindAscending)->Unit(benchmark::kMillisecond);

static void BM_PTableauAddMillion(benchmark::State& state)
{
    for (auto _ : state) {
        PTableau<int> a;
        for (unsigned i = 0; i < kAppends; ++i)
            a.Add(static_cast<int>(i));
        benchmark::DoNotOptimize(a.Storage());
    }
    state.SetItemsProcessed(int64_t{state.iterations()} * kAppends);
}
BENCHMARK(BM_PTableauAddMillion)->Unit(benchmark::kMillisecond);

static void BM_VectorPushBackMillion(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<int> v;
        for (unsigned i = 0; i < kAppends; ++i)
            v.push_back(static_cast<int>(i));
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(int64_t{state.iterations()} * kAppends);
}
BENCHMARK(BM_VectorPushBackMillion)->Unit(benchmark::kMillisecond);

// Texts, the most common element: both sides share the buffer of one string.
static void BM_PTableauAddMillionChaine(benchmark::State& state)
{
    const Chaine text("element");
    for (auto _ : state) {
        PTableau<Chaine> a;
        for (unsigned i = 0; i < kAppends; ++i)
            a.Add(text);
        benchmark::DoNotOptimize(a.Storage());
    }
    state.SetItemsProcessed(int64_t{state.iterations()} * kAppends);
}
BENCHMARK(BM_PTableauAddMillionChaine)->Unit(benchmark::kMillisecond);

static void BM_VectorPushBackMillionChaine(benchmark::State& state)
{
    const Chaine text("element");
    for (auto _ : state) {
        std::vector<Chaine> v;
        for (unsigned i = 0; i < kAppends; ++i)
            v.push_back(text);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(int64_t{state.iterations()} * kAppends);
}
BENCHMARK(BM_VectorPushBackMillionChaine)->Unit(benchmark::kMillisecond);
