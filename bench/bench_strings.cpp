#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/memory/BlockStorage.h"
#include "foundation/strings/Chaine.h"

static void BM_ChaineCopyShared(benchmark::State& state)
{
    const Chaine source(std::string(64, 'x').c_str());
    for (auto _ : state) {
        Chaine copy(source);
        benchmark::DoNotOptimize(copy.GetString());
    }
}
BENCHMARK(BM_ChaineCopyShared);

static void BM_StdStringCopy64(benchmark::State& state)
{
    const std::string source(64, 'x');
    for (auto _ : state) {
        std::string copy(source);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_StdStringCopy64);

static void BM_ChaineAppendMillion(benchmark::State& state)
{
    for (auto _ : state) {
        Chaine s;
        for (int i = 0; i < 1000000; ++i)
            s += "piece";
        benchmark::DoNotOptimize(s.GetString());
    }
}
BENCHMARK(BM_ChaineAppendMillion)->Unit(benchmark::kMillisecond);

static void BM_StdStringAppendMillion(benchmark::State& state)
{
    for (auto _ : state) {
        std::string s;
        for (int i = 0; i < 1000000; ++i)
            s += "piece";
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_StdStringAppendMillion)->Unit(benchmark::kMillisecond);

static void BM_PoolAllocFree64(benchmark::State& state)
{
    BlockStorage& pool = BlockStorage::Instance();
    std::vector<StringBlock*> blocks(64);
    for (auto _ : state) {
        for (auto& b : blocks)
            b = pool.Alloc(64);
        for (auto* b : blocks)
            pool.Free(b);
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_PoolAllocFree64);

static void BM_MallocFree64(benchmark::State& state)
{
    std::vector<void*> blocks(64);
    for (auto _ : state) {
        for (auto& b : blocks) {
            b = std::malloc(64 + 12);
            benchmark::DoNotOptimize(b);
        }
        for (auto* b : blocks)
            std::free(b);
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_MallocFree64);
