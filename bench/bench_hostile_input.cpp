// Outside data that once took quadratic or worse time, at two sizes each so that the
// growth shows: dictionary files of many rubrics, formulas of many names, registry keys of
// many values, and calculations that name each other many times.
#include <benchmark/benchmark.h>

#include <string>

#include "dico/DicoBuilder.h"
#include "dico/DicoFile.h"
#include "dico/DicoValue.h"
#include "platform/registry/RegistryTree.h"

namespace {

std::string RubricsFile(int rubrics)
{
    std::string text = R"({"rubrics": [)";
    for (int i = 0; i < rubrics; ++i)
        text += (i ? ", " : "") + std::string(R"({"name": "R)") + std::to_string(i) +
                R"(", "variables": [{"name": "N", "type": "int32"}]})";
    text += R"(], "records": {)";
    for (int i = 0; i < rubrics; i += 7)
        text += (i ? ", " : "") + std::string(R"("r)") + std::to_string(i) + R"(": [{"N": 1}])";
    return text + "}}";
}

std::string RegistryText(int values)
{
    std::string text = "NUVREG 1\n[\"Key\"]\n";
    for (int i = 0; i < values; ++i)
        text += "\"Value" + std::to_string(i) + "\"=number:" + std::to_string(i) + "\n";
    return text;
}

} // namespace

static void BM_DicoFileOfManyRubrics(benchmark::State& state)
{
    const std::string text = RubricsFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string error;
        auto file = DicoFile::Parse(text, "", error);
        benchmark::DoNotOptimize(file);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DicoFileOfManyRubrics)->Arg(12500)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

static void BM_FormulaOfManyNames(benchmark::State& state)
{
    const int names = static_cast<int>(state.range(0));
    DicoBuilder b;
    auto rubric = b.AddRubric("R");
    std::string sum;
    for (int i = 0; i < names; ++i) {
        rubric.Var(("V" + std::to_string(i)).c_str(), dico::kInt32);
        sum += (i ? "+R.V" : "R.V") + std::to_string(i);
    }
    rubric.Calc("Sum", dico::kDouble, sum.c_str());
    const auto dico = b.Finish();
    void* record = dico->NewRubricBuffer("R", 0);
    const DVariable* total = dico->FindVariable("R.Sum");
    for (auto _ : state)
        benchmark::DoNotOptimize(total->GetFieldAdr(record));
    dico->DeleteRubricBuffer("R", record);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FormulaOfManyNames)->Arg(12500)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

static void BM_CalculationsNamingEachOther(benchmark::State& state)
{
    // Each level names the one below four times.
    const int levels = static_cast<int>(state.range(0));
    DicoBuilder b;
    auto rubric = b.AddRubric("R");
    rubric.Calc("L0", dico::kDouble, "1");
    for (int level = 1; level < levels; ++level) {
        const std::string below = "L" + std::to_string(level - 1);
        rubric.Calc(("L" + std::to_string(level)).c_str(), dico::kDouble,
                    (below + "+" + below + "+" + below + "+" + below).c_str());
    }
    const auto dico = b.Finish();
    void* record = dico->NewRubricBuffer("R", 0);
    const DVariable* top = dico->FindVariable(("R.L" + std::to_string(levels - 1)).c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(top->GetFieldAdr(record));
    dico->DeleteRubricBuffer("R", record);
}
BENCHMARK(BM_CalculationsNamingEachOther)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

static void BM_RegistryKeyOfManyValues(benchmark::State& state)
{
    const std::string text = RegistryText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        reg::RegistryTree tree;
        benchmark::DoNotOptimize(tree.Parse(text));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RegistryKeyOfManyValues)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
