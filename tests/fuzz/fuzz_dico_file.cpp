// Seeded fuzz loop over dictionary data files: mutants of the sample invoicing dictionary
// are read or refused, never crash, leak or allocate out of proportion; every record a
// read file holds answers its values.
// Usage: fuzz_dico_file SECONDS [SEED]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "dico/DicoFile.h"

namespace {

const char* const kTokens[] = {
    "{", "}", "[", "]", ",", ":", "\"", "\"dim\": 4096", "\"dim\": 0", "\"size\": 32767", "\"type\": \"chaine\"",
    "\"type\": \"blobtext\"", "\"type\": \"guid\"", "\"type\": 40", "\"storage\": \"total\"", "\"formula\": \"((((\"",
    "\"formula\": \"Facture.TotalTTC * 2\"", "\"segments\": [\"Numero\", \"Numero\"]", "null", "true", "-1",
    "18446744073709551616", "1e308", "\"\\u0000\"", "\"\\ud800\"", "\"{6B29FC40-CA47-1067-B31D-00DD010662DA}\"",
};

std::mt19937_64 g_rng;
std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(g_rng() % n); }

void Mutate(std::string& s)
{
    const int edits = 1 + static_cast<int>(Below(6));
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = Below(s.size() + 1);
        switch (Below(4)) {
        case 0: if (!s.empty()) s[Below(s.size())] = static_cast<char>(g_rng()); break;
        case 1: s.insert(at, kTokens[Below(std::size(kTokens))]); break;
        case 2: s.erase(at, Below(32)); break;
        default: s.insert(at, s.substr(Below(s.size() + 1), Below(64))); break;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    using Clock = std::chrono::steady_clock;
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    g_rng.seed(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20240612ULL);
    std::ifstream in(NUV_SAMPLES "/facture.dico.json", std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string sample = buffer.str();
    if (sample.empty()) {
        std::fprintf(stderr, "fuzz_dico_file: no sample dictionary\n");
        return 1;
    }
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    unsigned long read = 0;
    unsigned long refused = 0;
    while (Clock::now() < end) {
        std::string text = sample;
        Mutate(text);
        std::string error;
        const auto file = DicoFile::Parse(text, "fuzz.json", error);
        if (!file) {
            ++refused;
            continue;
        }
        ++read;
        DDico& dico = file->Dico();
        for (int r = 0; r < dico.GetChildCount(); ++r) {
            const DDicoBase* rubric = dico.GetChildAt(r);
            for (void* record : file->Records(rubric->GetDDFName())) {
                for (int v = 0; v < rubric->GetChildCount(); ++v) {
                    const auto* var = dynamic_cast<const DVariable*>(rubric->GetChildAt(v));
                    Chaine out;
                    for (int i = 0; var && i <= var->GetArrayDim(); ++i)
                        var->GetValue(out, record, i);
                }
            }
        }
    }
    std::printf("fuzz_dico_file: %lu read, %lu refused\n", read, refused);
    return 0;
}
