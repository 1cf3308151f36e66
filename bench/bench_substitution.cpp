#include <benchmark/benchmark.h>

#include <string>

#include "fields/substitution/RemplEngine.h"

namespace {

// Ten variables whose values never change: the cost measured is the engine's own.
class FixedProvider : public VFieldAccess {
public:
    Handle FindField(const Chaine& name) override { return static_cast<Handle>(name.GetLength() + 1); }
    void ReleaseField(Handle) override {}
    Chaine GetFieldText(Handle, void*, uint32_t) override { return m_value; }

private:
    const Chaine m_value{"1234,50"};
};

const char kText[] =
    "Facture ${Facture.Numero} du ${Facture.Date}, client ${Client.Numero} ${Client.Nom}, "
    "${Client.Rue}, ${Client.NPA} ${Client.Localite}. Montant ${Facture.Montant,T:10,A:D}, "
    "TVA ${Facture.TVA,P:2}, total ${Facture.TotalTTC,P:2}.";

} // namespace

static void BM_RenderTenVariables(benchmark::State& state)
{
    FixedProvider provider;
    RemplEngine engine;
    engine.SetProvider(&provider);
    engine.Parse(kText, "${*}");
    Chaine out;
    for (auto _ : state) {
        engine.Render(out, nullptr);
        benchmark::DoNotOptimize(out.GetString());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderTenVariables);

static void BM_ParseTenVariables(benchmark::State& state)
{
    FixedProvider provider;
    RemplEngine engine;
    engine.SetProvider(&provider);
    for (auto _ : state) {
        engine.Parse(kText, "${*}");
        benchmark::DoNotOptimize(engine.GetItems().Size());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseTenVariables);

// Openers never closed: the parse must grow with the text, not with its square.
static void BM_ParseUnclosedOpeners(benchmark::State& state)
{
    std::string text;
    for (int64_t i = 0; i < state.range(0); ++i)
        text += "${";
    const Chaine source(text.c_str());
    RemplEngine engine;
    for (auto _ : state) {
        engine.Parse(source, "${*}");
        benchmark::DoNotOptimize(engine.GetItems().Size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseUnclosedOpeners)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();
