// Seeded fuzz loop over text substitution: texts built from the pieces of references, in
// both syntaxes, must parse and render without fault, give back every character as their
// source, and give back every field handle exactly once.
// Usage: fuzz_substitution SECONDS [SEED]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

#include "fields/substitution/RemplEngine.h"

namespace {

const char* const kTokens[] = {
    "${", "}", "$", "\\{", "\\}", "$\\{", "\\par", "\\par ", "\\'e9", "\\\r\n", "\r", "\n", ",", ":", ".", ">", "->",
    "A:C", "A:D", "T:", "T:3", "T:-1", "T:99999999999", "P:", "P:2", "P:300", "S:0", "L:1", "*", " ", "Nom",
    "Client.Nom", "x", "{", "\\", "&eacute;", "&#", "<!--html-->", "\xE9", "\x01",
};

std::mt19937_64 g_rng;
std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(g_rng() % n); }

class Counting : public VFieldAccess {
public:
    Handle FindField(const Chaine& name) override
    {
        if (name.GetLength() % 3 == 0)
            return 0;   // some names are unknown
        const Handle h = next++;
        given[h] = 0;
        return h;
    }
    void ReleaseField(Handle h) override
    {
        if (h != 0 && ++given.at(h) > 1)
            fault = "a handle given back twice";
    }
    Chaine GetFieldText(Handle h, void*, uint32_t) override
    {
        if (given.count(h) == 0)
            fault = "a value asked for a handle never handed out";
        static const char* const kValues[] = {"12,5", "a{b}\\", "l1\nl2", "<!--html--><b>", "", "3.14159", "\xE9"};
        return kValues[h % 7];
    }

    std::map<Handle, int> given;
    Handle next = 1;
    const char* fault = nullptr;
};

[[noreturn]] void Fail(const char* what, const std::string& input)
{
    std::fprintf(stderr, "fuzz_substitution: %s (input kept in fuzz_substitution_failure.txt)\n", what);
    if (FILE* f = std::fopen("fuzz_substitution_failure.txt", "wb")) {
        std::fwrite(input.data(), 1, input.size(), f);
        std::fclose(f);
    }
    std::abort();
}

} // namespace

int main(int argc, char** argv)
{
    using Clock = std::chrono::steady_clock;
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    g_rng.seed(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20240611ULL);
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    unsigned long iterations = 0;
    while (Clock::now() < end) {
        std::string text;
        const std::size_t pieces = Below(Below(8) == 0 ? 400 : 24);
        for (std::size_t i = 0; i < pieces; ++i)
            text += Below(6) == 0 ? std::string(1, static_cast<char>(1 + Below(255))) : kTokens[Below(std::size(kTokens))];
        Counting provider;
        {
            RemplEngine engine;
            engine.SetProvider(&provider);
            engine.SetParseOptions(static_cast<uint8_t>(Below(8) | 0xF8 * Below(2)));
            engine.Parse(Chaine(text.data(), static_cast<int>(text.size())), "${*}");
            Chaine out;
            engine.Render(out, nullptr);
            engine.RenderSource(out);
            if (std::string(out.GetString(), static_cast<std::size_t>(out.GetLength())) != text)
                Fail("the source does not give back the text", text);
        }
        for (const auto& [handle, count] : provider.given) {
            if (count != 1)
                Fail("a handle not given back", text);
        }
        if (provider.fault)
            Fail(provider.fault, text);
        ++iterations;
    }
    std::printf("fuzz_substitution: %lu texts\n", iterations);
    return 0;
}
