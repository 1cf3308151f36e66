// Seeded fuzz loop: random patterns (sets, ranges, escapes and stars cut off anywhere) over
// random texts. A match must lie inside the text, and what the stars captured must fit in it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "foundation/containers/PTableau.h"
#include "foundation/strings/Chaine.h"
#include "foundation/strings/Wildcard.h"

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::mt19937 rng(99);
    static const char patternChars[] = "*?#[]!-`abAB0\xE9";
    static const char textChars[] = "abAB01-]*`\xE9\xC9";
    long rounds = 0;
    while (std::chrono::steady_clock::now() < until) {
        // Short enough that the backtracking of several stars stays quick.
        std::string pattern(rng() % 10, ' ');
        for (char& c : pattern)
            c = patternChars[rng() % (sizeof patternChars - 1)];
        std::string text(rng() % 20, ' ');
        for (char& c : text)
            c = textChars[rng() % (sizeof textChars - 1)];

        const Chaine subject(text.c_str());
        Chaine result;
        int position = 0;
        PTableau<Chaine> captures;
        const bool noCase = rng() % 2;
        const bool found = subject.FindWildcard(result, pattern.c_str(), position, &captures, 0, noCase);
        int captured = 0;
        for (unsigned i = 0; i < captures.Size(); ++i)
            captured += captures.GetAt(i).GetLength();
        const bool bad = found ? (position < 0 || position + result.GetLength() > subject.GetLength() ||
                                  result.IsEmpty() || captured > result.GetLength() ||
                                  std::strncmp(subject.GetString() + position, result.GetString(),
                                               static_cast<std::size_t>(result.GetLength())) != 0)
                               : (position != -1 || !result.IsEmpty() || captures.Size() != 0);
        const int whole = WildcardMatch(text.c_str(), pattern.c_str(), noCase, true, nullptr);
        if (bad || whole < 0 || whole > static_cast<int>(text.size()) || (whole > 0 && whole != static_cast<int>(text.size()))) {
            std::fprintf(stderr, "wildcard fault after %ld rounds: pattern \"%s\" text \"%s\"\n", rounds,
                         pattern.c_str(), text.c_str());
            return 1;
        }
        ++rounds;
    }
    std::printf("fuzz_wildcard: %ld rounds\n", rounds);
    return 0;
}
