// Seeded fuzz loop: random bytes, options and separators through ETokenizer. Every token
// request must advance or end, stay inside the text, and never count lines backwards.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "foundation/files/ETokenizer.h"

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::mt19937 rng(2024);
    static const char interesting[] = " \t\r\n\"\\(){}[]=,;#<>:a\x01\x80\xFF";
    long rounds = 0;
    while (std::chrono::steady_clock::now() < until) {
        std::string text(rng() % 64, ' ');
        for (char& c : text)
            c = (rng() % 4) ? interesting[rng() % (sizeof interesting - 1)] : static_cast<char>(rng());
        std::string separators(rng() % 4, ' ');
        for (char& c : separators)
            c = interesting[rng() % (sizeof interesting - 1)];

        ETokenizer t(Chaine(text.data(), static_cast<int>(text.size())));
        t.SetOptions(rng() % 256);
        t.SetSeparators(Chaine(separators.c_str()));
        int lastLine = 0;
        for (int steps = 0;; ++steps) {
            Chaine token;
            const int before = t.GetPosition();
            const int code = (rng() % 8) ? t.NextToken(token) : t.SkipLine();
            const bool bad = code < 0 || code > 10 || t.GetPosition() < before ||
                             t.GetPosition() > static_cast<int>(text.size()) || t.GetLineNumber() < lastLine ||
                             (code != ETokenizer::kEndOfBuffer && t.GetPosition() == before) ||
                             steps > static_cast<int>(text.size()) + 2;
            if (bad) {
                std::fprintf(stderr, "tokenizer fault after %ld rounds (code %d)\n", rounds, code);
                return 1;
            }
            lastLine = t.GetLineNumber();
            if (code == ETokenizer::kEndOfBuffer)
                break;
        }
        ++rounds;
    }
    std::printf("fuzz_tokenizer: %ld rounds\n", rounds);
    return 0;
}
