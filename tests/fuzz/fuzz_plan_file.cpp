// Seeded fuzz loop over plan files: mutants of the sample plan (and of its translation file)
// read soon, the same way twice, into families whose sections, countries and names answer
// within what was read; with the capture of translations on, the translation file written
// reads back.
// Usage: fuzz_plan_file SECONDS [SEED]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/plan/CZTPlan.h"
#include "platform/hostlibs/NUVOptions.h"
#include "platform/sys/PathMapping.h"
#include "tests/fuzz/FuzzText.h"

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const char* what, const std::string& input)
{
    fuzztext::Fail("fuzz_plan_file", what, input, "fuzz_plan_file_failure.rvq");
}

std::string ReadWhole(const std::string& native)
{
    std::ifstream in(native, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

void WriteWhole(const std::string& native, const std::string& bytes)
{
    std::ofstream(native, std::ios::binary | std::ios::trunc) << bytes;
}

const char* const kTokens[] = {
    "{", "}", ">", "#", "<", ":", "[", "]", ",", "\n", "\r\n", "\t", " ", "!", "\"", "`", "*", "\\",
    "{Famille [CH, FR]\n\t> Body [DE]\n\t> body\n}\n", "<Alias:Factures>\n", "<:>\n", "< : Factures>\n",
    "# UpdateZT:RenameFamily(\"Old\", \"New\")\n", "# updatezt:renamefamily(\"\",\"\")\n", "[*]", "[,,]",
    "[CH,CH,ch]", "> > >", "{\n}\n", "Groupe!Famille", "=", "\\=", "[Factures]\r\nBody=Corps\r\n",
};

void Mutate(std::string& s) { fuzztext::Mutate(s, kTokens, 96); }

std::vector<std::string> Families(const CZTPlan& plan, const std::string& input)
{
    std::vector<std::string> ids;
    for (unsigned i = 0; const char* id = plan.GetFamilyID(i); ++i) {
        ids.emplace_back(id);
        if (ids.size() > input.size())
            Fail("more families than bytes", input);
    }
    return ids;
}

void CheckFamily(CZTPlan& plan, const std::string& id, const std::string& input)
{
    const Chaine family(id.c_str());
    if (!plan.FamilyIDExists(family) || id.empty())
        Fail("a listed family is not found", input);
    if (!plan.IsFamilyForCountry(family, ""))
        Fail("a family is not for every country when none is asked", input);
    const unsigned count = plan.GetSectionCount(family);
    for (unsigned i = 0; i < count; ++i) {
        const char* section = plan.GetSectionID(family, i);
        if (!section || !*section)
            Fail("a section within the count has no name", input);
        if (plan.GetSectionIndex(family, section) != static_cast<int>(i))
            Fail("a section's name finds another index", input);
        if (!plan.IsSectionForCountry(family, section, ""))
            Fail("a section is not for every country when none is asked", input);
        (void)plan.GetSectionName(family, section, 2055);
    }
    if (plan.GetSectionID(family, count))
        Fail("a section past the count", input);
    if (const char* master = plan.GetMasterFamilyID(family); master && !*master)
        Fail("an empty master family", input);
    (void)plan.GetFamilyName(family, false, 2055);
    (void)plan.GetFamilyName(family, true, 1036);
}

void Check(const std::string& native, const std::string& plan, const std::string& ini, bool capture)
{
    const auto start = Clock::now();
    WriteWhole(native + "/plan.rvq", plan);
    WriteWhole(native + "/plan2055.ini", ini);
    std::remove((native + "/plan1036.ini").c_str());
    const Chaine folder(sys::FromNativePath(native).c_str());
    SetNUVOptions(capture ? 0x4 : 0);
    CZTPlan first;
    const bool read = first.Read(folder);
    SetNUVOptions(0);
    const std::vector<std::string> ids = Families(first, plan);
    if (read != !ids.empty())
        Fail("a plan read without families, or refused with some", plan);
    for (const std::string& id : ids)
        CheckFamily(first, id, plan);
    FDictionnary<Chaine> renames;
    first.GetNewFamilyNames(renames);
    for (unsigned i = 0; i < renames.Size(); ++i)
        if (!(renames.KeyAt(i) == Chaine(renames.KeyAt(i)).MakeUpper()))
            Fail("a rename not keyed in upper case", plan);
    for (unsigned i = 0; i < first.GetCommentCount(); ++i)
        (void)first.GetComment(i);

    CZTPlan second;
    if (second.Read(folder) != read || Families(second, plan) != ids)
        Fail("a plan read twice gave two plans", plan);
    if (capture && read) {
        // The captured translations were written, and read back as a translator's table.
        CZTPlan::CTranslator written(folder.GetCombinedPath("plan1036.ini"), 1036);
        if (!written.Load() && !ReadWhole(native + "/plan1036.ini").empty())
            Fail("captured translations were written but do not read", plan);
    }
    if (Clock::now() - start > std::chrono::seconds(5))
        Fail("a plan took too long", plan);
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20240621ULL;
    fuzztext::Rng().seed(seed);
    const std::string plan = ReadWhole(NUV_SAMPLES "/plan.rvq");
    const std::string ini = ReadWhole(NUV_SAMPLES "/plan2055.ini");
    if (plan.empty() || ini.empty())
        Fail("no sample plan", plan);
    std::string folder = "/tmp/fuzz_plan_file-XXXXXX";
    if (!::mkdtemp(folder.data()))
        Fail("no scratch folder", plan);

    Check(folder, plan, ini, true);
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    unsigned long iterations = 0;
    while (Clock::now() < end) {
        std::string planText = plan;
        Mutate(planText);
        std::string iniText = ini;
        if (fuzztext::Below(4) == 0)
            Mutate(iniText);
        Check(folder, planText, iniText, fuzztext::Below(8) == 0);
        ++iterations;
    }
    for (const char* name : {"/plan.rvq", "/plan2055.ini", "/plan1036.ini"})
        std::remove((folder + name).c_str());
    ::rmdir(folder.c_str());
    std::printf("fuzz_plan_file: %lu inputs, seed %llu\n", iterations, seed);
    return 0;
}
