// Reading and writing model files: a generated invoice-like model of 1 and 4 MB (many
// sections, each with texts, fields, lines, rectangles and a small bitmap), so that the
// throughput of both sizes shows whether the cost grows linearly.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "model/document/Modele.h"
#include "model/objects/ObjLocRemplacable.h"
#include "platform/archive/File.h"

namespace {

std::unique_ptr<Section> MakeSection(int n)
{
    auto section = std::make_unique<Section>(static_cast<uint32_t>(n));
    section->name = Chaine("Section") + Chaine().SetLong(n);
    section->height = 120;
    for (int i = 0; i < 8; ++i) {
        auto text = std::make_unique<ObjLocText>();
        text->x = static_cast<uint16_t>(20 + 40 * i);
        text->y = 10;
        text->width = 200;
        text->height = 20;
        text->text = "Montant ${Facture.Montant} pour ${Client.Nom}";
        text->font = std::make_unique<policeClass>();
        text->position = std::make_unique<positionClass>();
        section->objects.Add(std::move(text));
    }
    auto field = std::make_unique<ObjLocChamp>();
    field->fieldName = "Lignes.Montant";
    field->font = std::make_unique<policeClass>();
    field->number = std::make_unique<nombreClass>();
    field->number->mask = "#'##0.00";
    section->objects.Add(std::move(field));
    for (int i = 0; i < 3; ++i) {
        auto line = std::make_unique<ObjLocLine>();
        line->x = 20;
        line->y = static_cast<uint16_t>(30 + i);
        line->width = 600;
        line->border = std::make_unique<contourClass>(1);
        section->objects.Add(std::move(line));
        auto rect = std::make_unique<ObjLocRect>();
        rect->x = 10;
        rect->width = 700;
        rect->height = 100;
        rect->note = "cadre";
        rect->border = std::make_unique<contourClass>(1);
        rect->fill = std::make_unique<motifClass>(1);
        section->objects.Add(std::move(rect));
    }
    if (n % 8 == 0) {
        auto bitmap = std::make_unique<ObjLocBitmap>();
        bitmap->width = bitmap->height = 48;
        bitmap->bitmap = std::make_unique<sys::GlobalBlock>(256);
        section->objects.Add(std::move(bitmap));
    }
    section->fields.Add("Facture.Montant");
    section->fields.Add("Client.Nom");
    return section;
}

std::string Written(Modele& model)
{
    CMemFile file;
    if (!model.Write(file, 0, 0, 30))
        throw std::runtime_error("the generated model could not be written");
    return std::string(file.Bytes().begin(), file.Bytes().end());
}

// A model file of about `megabytes` MB: sections are added at the size the first 64 take.
std::string MakeModelFile(std::size_t megabytes)
{
    Modele model;
    model.family = "Factures";
    model.name = "Generee";
    int n = 0;
    for (; n < 64; ++n)
        model.pageSheet->sections.Add(MakeSection(n));
    const std::size_t perSection = Written(model).size() / 64;
    for (const std::size_t target = (megabytes << 20) / perSection; static_cast<std::size_t>(n) < target; ++n)
        model.pageSheet->sections.Add(MakeSection(n));
    return Written(model);
}

void BM_ReadModelFile(benchmark::State& state)
{
    const std::string bytes = MakeModelFile(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        Modele model;
        const char* cursor = bytes.c_str();
        if (model.Read(cursor, bytes.c_str() + bytes.size(), 0) != 1)
            state.SkipWithError("the generated model did not read");
        benchmark::DoNotOptimize(model.pageSheet->sections.Size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadModelFile)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_WriteModelFile(benchmark::State& state)
{
    const std::string bytes = MakeModelFile(static_cast<std::size_t>(state.range(0)));
    Modele model;
    const char* cursor = bytes.c_str();
    model.Read(cursor, bytes.c_str() + bytes.size(), 0);
    for (auto _ : state) {
        CMemFile file;
        if (!model.Write(file, 0, 0, 30))
            state.SkipWithError("the generated model did not write");
        benchmark::DoNotOptimize(file.GetLength());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_WriteModelFile)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

} // namespace
