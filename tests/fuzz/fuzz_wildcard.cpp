// Seeded fuzz loop: random patterns (sets, ranges, escapes and stars cut off anywhere) over
// random texts. A match must lie inside the text, and what the stars captured must fit in it.
// Patterns of plain one-character elements are also checked against a backtracking search
// that tries every star's runs shortest first, which is what the matcher promises.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundation/containers/PTableau.h"
#include "foundation/strings/Chaine.h"
#include "foundation/strings/Wildcard.h"

namespace {

bool ElementMatches(char element, char c, bool noCase)
{
    const char text[2] = {c, 0};
    const char pattern[2] = {element, 0};
    return WildcardMatch(text, pattern, noCase, true, nullptr) == 1;
}

// Exponential, so only for short patterns; captures in pattern order as (offset, length).
int Reference(const std::string& t, std::size_t ti, const std::string& p, std::size_t pi, bool noCase, bool whole,
              std::vector<std::pair<std::size_t, std::size_t>>& runs)
{
    int count = 0;
    while (ti < t.size() && pi < p.size()) {
        if (p[pi] != '*') {
            if (!ElementMatches(p[pi++], t[ti++], noCase))
                return 0;
            ++count;
            continue;
        }
        while (pi < p.size() && p[pi] == '*')
            ++pi;
        if (pi == p.size()) {
            runs.emplace_back(ti, t.size() - ti);
            return count + static_cast<int>(t.size() - ti);
        }
        for (std::size_t i = 0; ti + i < t.size(); ++i) {
            std::vector<std::pair<std::size_t, std::size_t>> inner;
            if (const int rest = Reference(t, ti + i, p, pi, noCase, whole, inner); rest > 0) {
                runs.emplace_back(ti, i);
                runs.insert(runs.end(), inner.begin(), inner.end());
                return count + static_cast<int>(i) + rest;
            }
        }
        return 0;
    }
    std::size_t q = pi;
    while (q < p.size() && p[q] == '*')
        ++q;
    if (q != pi && q == p.size())
        return count;
    if (pi == p.size() && (!whole || ti == t.size()))
        return count;
    return 0;
}

bool SameAsReference(const std::string& text, const std::string& pattern, bool noCase, bool whole)
{
    PTableau<Chaine> captures;
    const int got = WildcardMatch(text.c_str(), pattern.c_str(), noCase, whole, &captures);
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    const int want = Reference(text, 0, pattern, 0, noCase, whole, runs);
    if (got != want || (want > 0 && captures.Size() != runs.size()))
        return false;
    for (std::size_t i = 0; want > 0 && i < runs.size(); ++i)
        if (!(captures.GetAt(static_cast<unsigned>(i)) == text.substr(runs[i].first, runs[i].second).c_str()))
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::mt19937 rng(99);
    static const char patternChars[] = "*?#[]!-`abAB0\xE9";
    static const char textChars[] = "abAB01-]*`\xE9\xC9";
    long rounds = 0;
    while (std::chrono::steady_clock::now() < until) {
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
        static const char plainChars[] = "*?#abA";
        std::string plain(rng() % 8, ' ');
        for (char& c : plain)
            c = plainChars[rng() % (sizeof plainChars - 1)];
        if (!SameAsReference(text, plain, noCase, rng() % 2)) {
            std::fprintf(stderr, "wildcard differs from the reference: pattern \"%s\" text \"%s\"\n", plain.c_str(),
                         text.c_str());
            return 1;
        }
        ++rounds;
    }
    std::printf("fuzz_wildcard: %ld rounds\n", rounds);
    return 0;
}
