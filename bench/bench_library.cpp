// Opening a model library of 2,000 generated model files (their headers only), and
// refreshing a watched library in which nothing changed.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "model/document/Modele.h"
#include "model/library/CZTLibrary.h"
#include "platform/archive/File.h"
#include "platform/sys/PathMapping.h"

namespace fs = std::filesystem;

namespace {

constexpr int kModels = 2000;

// A folder of generated models, removed at the end of the run.
class ModelFolder {
public:
    ModelFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "nuvbench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            return;
        m_root = pattern;
        fs::create_directories(m_root / "master");
        fs::create_directories(m_root / "models");
        std::ofstream(m_root / "master" / "plan.rvq", std::ios::binary)
            << "{Factures\r\n\t> EnTete\r\n\t> Body\r\n\t> Total\r\n}\r\n{Clients\r\n\t> Adresse\r\n}\r\n";
        for (int i = 0; i < kModels; ++i)
            Write(i);
    }
    ~ModelFolder()
    {
        std::error_code ignored;
        if (!m_root.empty())
            fs::remove_all(m_root, ignored);
    }
    ModelFolder(const ModelFolder&) = delete;
    ModelFolder& operator=(const ModelFolder&) = delete;

    std::string Windows(const char* sub) const { return sys::FromNativePath((m_root / sub).string()); }

private:
    // Half of them without identifier, so that their MUID comes from the file title; a few
    // sections with objects, so that a header is a small part of each file.
    void Write(int i) const
    {
        Modele model;
        model.family = i % 3 ? "Factures" : "Clients";
        model.name = ("Modele " + std::to_string(i)).c_str();
        model.modelId = i % 2 ? 1000000 + static_cast<uint64_t>(i) : 0;
        model.annotation = "Mod\xE8le de d\xE9monstration g\xE9n\xE9r\xE9";
        for (unsigned s = 0; s < 8; ++s) {
            auto section = std::make_unique<Section>(s);
            section->name = ("Section" + std::to_string(s)).c_str();
            section->height = 40;
            for (unsigned k = 0; k < 6; ++k) {
                auto line = std::make_unique<ObjLocLine>();
                line->x = static_cast<uint16_t>(10 * k);
                line->width = 50;
                section->objects.Add(std::move(line));
            }
            model.pageSheet->sections.Add(std::move(section));
            model.sectionMap.Add(static_cast<int32_t>(s));
        }
        CMemFile bytes;
        if (!model.Write(bytes, 0, 0, 30))
            throw std::runtime_error("the generated model could not be written");
        const std::string name = "Modele " + std::to_string(i) + (i % 5 ? ".zmd" : ".zmn");
        std::ofstream(m_root / "models" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.Bytes().data()), static_cast<std::streamsize>(bytes.Bytes().size()));
    }

    fs::path m_root;
};

const ModelFolder& Folder()
{
    static const ModelFolder folder;
    return folder;
}

void AddDirs(CZTLibrary& library)
{
    library.AddDir(CZTLibrary::kMasterDir, Folder().Windows("master").c_str());
    library.AddDir(CZTLibrary::kModelsDir, Folder().Windows("models").c_str());
}

} // namespace

static void BM_OpenLibrary2000Headers(benchmark::State& state)
{
    for (auto _ : state) {
        CZTLibrary library;
        AddDirs(library);
        if (!library.OpenLib(nullptr, CZTLibrary::kWatchFolders) || library.GetModelesCount() != kModels)
            state.SkipWithError("not every generated model was accepted");
        benchmark::DoNotOptimize(library.GetModele(0));
    }
    state.counters["models"] = kModels;
}
BENCHMARK(BM_OpenLibrary2000Headers)->Unit(benchmark::kMillisecond);

static void BM_RefreshWatchedUnchanged(benchmark::State& state)
{
    CZTLibrary library;
    AddDirs(library);
    if (!library.OpenLib(nullptr, CZTLibrary::kWatchFolders))
        state.SkipWithError("the library did not open");
    const CZTLibraryEntry* first = library.GetModele(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(library.Refresh(0));
    // A rescan would have replaced every entry.
    if (library.GetModele(0) != first)
        state.SkipWithError("an unchanged refresh rescanned");
}
BENCHMARK(BM_RefreshWatchedUnchanged)->Unit(benchmark::kMicrosecond);

static void BM_RefreshUnwatched(benchmark::State& state)
{
    CZTLibrary library;
    AddDirs(library);
    if (!library.OpenLib(nullptr, 0))
        state.SkipWithError("the library did not open");
    for (auto _ : state)
        benchmark::DoNotOptimize(library.Refresh(0));
}
BENCHMARK(BM_RefreshUnwatched)->Unit(benchmark::kMillisecond);
