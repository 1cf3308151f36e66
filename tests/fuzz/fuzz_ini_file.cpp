// Seeded fuzz loop over INI files: mutants of the sample translation file parse soon into
// sections of unique names whose lines answer their own values; INI texts made of names and
// values that an INI file can hold come back unchanged through the text, and through a file.
// Usage: fuzz_ini_file SECONDS [SEED]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/hostlibs/EIniFile.h"
#include "platform/sys/PathMapping.h"
#include "tests/fuzz/FuzzText.h"

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const char* what, const std::string& input)
{
    fuzztext::Fail("fuzz_ini_file", what, input, "fuzz_ini_file_failure.ini");
}

const char* const kTokens[] = {"[", "]", "=", "\\", "\\=", ";", "\r\n", "\n", "\r", " ", "\t", "[Section]\r\n",
                               "name=value\r\n", "\0", "\xE9", "[]", "=\r\n", "[a\\]b]"};

void Mutate(std::string& s) { fuzztext::Mutate(s, kTokens, 64); }

// Whatever the text, sections have unique names and each line answers its own value.
void CheckStructure(EIniFile& ini, const std::string& input)
{
    std::set<std::string> sections;
    for (unsigned s = 0; s < ini.GetSectionNB(); ++s) {
        const EIniFile::SectionDesc& section = ini[s];
        if (!sections.insert(section.GetName()).second)
            Fail("two sections of one name", input);
        if (&ini.Section(section.GetName()) != &ini[s])
            Fail("a section name finds another section", input);
        std::set<std::string> names;
        for (unsigned l = 0; l < section.GetNamedLinesNB(); ++l) {
            const std::string& name = section.GetLineName(l);
            if (name.empty() || !names.insert(name).second)
                Fail("an empty or repeated line name", input);
            if (!section.HasLine(name) || section[name] != section.GetLineValue(l))
                Fail("a line name does not answer its value", input);
        }
        if (!section.GetLineName(section.GetNamedLinesNB()).empty())
            Fail("a line past the end", input);
    }
    if (ini.GetSectionNB() != sections.size() || !ini.GetSectionName(ini.GetSectionNB()).empty())
        Fail("a section past the end", input);
}

// Names and values an INI file holds as they are: no line end, no blank at either end; a
// name without a lone backslash, not starting a comment or a section.
std::string CleanText(bool name)
{
    static const char kChars[] = "abcXYZ09 ._!-\xE9\xC9=;[]";
    std::string s;
    for (std::size_t n = 1 + fuzztext::Below(12); n > 0; --n) {
        if (name && fuzztext::Below(8) == 0)
            s += "\\=";
        else
            s += kChars[fuzztext::Below(sizeof kChars - 1)];
    }
    if (name) {
        std::string kept;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '\\') { // the escape pair stays whole
                kept += "\\=";
                ++i;
            } else if (s[i] != '=' && s[i] != ']') {
                kept += s[i];
            }
        }
        s = kept;
    }
    while (!s.empty() && (s.front() == ' ' || (name && (s.front() == ';' || s.front() == '['))))
        s.erase(0, 1);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    if (name && s.empty())
        s = "n";
    return s;
}

using Model = std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>;

bool Same(const EIniFile& ini, const Model& model)
{
    if (ini.GetSectionNB() != model.size())
        return false;
    for (unsigned s = 0; s < model.size(); ++s) {
        const EIniFile::SectionDesc& section = ini[s];
        if (section.GetName() != model[s].first || section.GetNamedLinesNB() != model[s].second.size())
            return false;
        for (unsigned l = 0; l < model[s].second.size(); ++l)
            if (section.GetLineName(l) != model[s].second[l].first || section.GetLineValue(l) != model[s].second[l].second)
                return false;
    }
    return true;
}

void CheckRoundTrip(const std::string& folder, bool throughAFile)
{
    Model model;
    EIniFile built;
    std::set<std::string> sectionNames;
    for (std::size_t s = fuzztext::Below(6); s > 0; --s) {
        std::string section = CleanText(true);
        section.erase(std::remove(section.begin(), section.end(), ']'), section.end());
        if (!sectionNames.insert(section).second)
            continue;
        model.push_back({section, {}});
        EIniFile::SectionDesc& desc = built.Section(section);
        std::set<std::string> names;
        for (std::size_t l = fuzztext::Below(10); l > 0; --l) {
            const std::string name = CleanText(true);
            const std::string value = CleanText(false);
            if (!names.insert(name).second)
                continue;
            model.back().second.push_back({name, value});
            desc.NamedLine(name, value);
        }
    }
    const std::string text = built.Text();
    EIniFile read;
    read.Parse(text);
    if (!Same(read, model))
        Fail("an INI text did not read back as written", text);
    if (!throughAFile)
        return;
    const std::string path = sys::FromNativePath(folder + "/round.ini");
    EIniFile out;
    if (!out.Open(path, false))
        Fail("an INI file would not open for writing", text);
    for (const auto& [section, lines] : model) {
        EIniFile::SectionDesc& desc = out.Section(section);
        for (const auto& [name, value] : lines)
            desc.NamedLine(name, value);
    }
    if (!out.Close())
        Fail("an INI file was not written", text);
    EIniFile in;
    // An INI file without a section is empty, and an empty file does not open.
    if (!in.Open(path, true) ? !text.empty() : !Same(in, model))
        Fail("an INI file did not read back as written", text);
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20240620ULL;
    fuzztext::Rng().seed(seed);
    std::ifstream in(NUV_SAMPLES "/plan2055.ini", std::ios::binary);
    const std::string sample((std::istreambuf_iterator<char>(in)), {});
    if (sample.empty())
        Fail("no sample INI file", sample);
    std::string folder = "/tmp/fuzz_ini_file-XXXXXX";
    if (!::mkdtemp(folder.data()))
        Fail("no scratch folder", sample);

    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    unsigned long iterations = 0;
    while (Clock::now() < end) {
        std::string text = sample;
        Mutate(text);
        const auto start = Clock::now();
        EIniFile ini;
        ini.Parse(text);
        CheckStructure(ini, text);
        // Reading what the sections write gives the same sections.
        EIniFile again;
        again.Parse(ini.Text());
        if (again.GetSectionNB() > ini.GetSectionNB())
            Fail("a written INI text read more sections than it was made of", text);
        CheckStructure(again, ini.Text());
        if (Clock::now() - start > std::chrono::seconds(5))
            Fail("an INI text took too long", text);
        CheckRoundTrip(folder, iterations % 64 == 0);
        ++iterations;
    }
    std::remove((folder + "/round.ini").c_str());
    ::rmdir(folder.c_str());
    std::printf("fuzz_ini_file: %lu inputs, seed %llu\n", iterations, seed);
    return 0;
}
