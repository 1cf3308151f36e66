#pragma once
// What the seeded fuzz loops over text files share: the random source, a failing input kept
// in a file for the report, and the edits that make a mutant of a text.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

namespace fuzztext {

inline std::mt19937_64& Rng()
{
    static std::mt19937_64 rng;
    return rng;
}

inline std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(Rng()() % n); }

// Reports the fault, keeps the input in `keptAs` (in the working folder) and aborts.
[[noreturn]] inline void Fail(const char* loop, const char* what, const std::string& input, const char* keptAs)
{
    std::fprintf(stderr, "%s: %s (input of %zu bytes kept in %s)\n", loop, what, input.size(), keptAs);
    if (FILE* f = std::fopen(keptAs, "wb")) {
        std::fwrite(input.data(), 1, input.size(), f);
        std::fclose(f);
    }
    std::abort();
}

// One to six edits: a byte changed, a token inserted, a run erased, the end cut off, or a
// piece of up to `pieceLength` bytes repeated, as long files of many lines are.
template <std::size_t N>
void Mutate(std::string& s, const char* const (&tokens)[N], std::size_t pieceLength)
{
    const int edits = 1 + static_cast<int>(Below(6));
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = Below(s.size() + 1);
        switch (Below(5)) {
        case 0:
            if (!s.empty())
                s[Below(s.size())] = static_cast<char>(Rng()());
            break;
        case 1: {
            const std::string_view token = tokens[Below(N)];
            s.insert(at, token.empty() ? std::string_view("\0", 1) : token);
            break;
        }
        case 2: s.erase(at, Below(32)); break;
        case 3: s.resize(Below(s.size() + 1)); break;
        default:
            for (std::size_t t = 1 + Below(8); t > 0; --t)
                s.insert(std::min(at, s.size()), s.substr(Below(s.size() + 1), Below(pieceLength)));
            break;
        }
    }
}

} // namespace fuzztext
