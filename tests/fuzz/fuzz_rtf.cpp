// Seeded fuzz loop over the rich-text and HTML conversions: random and mutated rich texts
// must end quickly, stay in proportion to their input, and plain texts must read back.
// Usage: fuzz_rtf SECONDS [SEED]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/strings/Chaine.h"

namespace {

const char* const kSamples[] = {
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
    "\\f0\\fs20 Hello\\par World \\'e9\\'20\\'0d\\u233?\\par }",
    "{\\rtf1{\\header Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}}{\\footer Bottom}"
    "Body with a note{\\footnote The note\\par}.\\par More{\\footnote Second}}",
    "{\\rtf1\\trowd\\cellx1440\\cellx2880\\cellx4320\\intbl A long cell text that wraps\\cell B\\cell C\\line D\\cell\\row"
    "\\intbl x\\cell y\\cell z\\cell\\row\\pard after}",
    "{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"http://example.org/\"}{\\fldrslt here}} and "
    "{\\object{\\*\\objdata 0102}{\\result R}}{\\pict\\bin4 {}}\\}}",
    "{\\rtf1\\mac \\'8e\\'a5{\\pc \\'82}{\\ansicpg437 \\'82}{\\caps caps\\plain plain}{\\*\\bkmkstart b}"
    "\\endash\\emdash\\bullet\\lquote\\rdblquote\\tab\\~\\-}",
    "{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\listtable{\\list{\\listlevel{\\leveltext\\'01\\'b7;}}}}"
    "{\\pntext\\'b7\\tab}item\\par{\\xe index}{\\tc contents}{\\info{\\title T}}}",
};

const char* const kTokens[] = {
    "{", "}", "\\", "\\'", "\\*", "\\bin", "\\bin-", "\\bin2147483647 ", "\\cellx", "\\cellx-", "\\cellx10 ",
    "\\cellx99999999999 ", "\\cell", "\\cell ", "\\row", "\\trowd", "\\intbl ", "\\footnote ", "\\field",
    "\\fldinst HYPERLINK \"", "\\fldinst PAGE", "\\fldrslt ", "\\result ", "\\par ", "\\line ", "\\sect",
    "\\header ", "\\footer ", "\\mac ", "\\pc ", "\\ansicpg437 ", "\\caps ", "\\plain ", "\\u233?", "\"",
    "-2147483648", "4294967296", " ", "\r\n", "\t", "\\tab ", "{\\*\\x ", "\\fonttbl ",
};

std::mt19937_64 g_rng;

std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(g_rng() % n); }

void Mutate(std::string& s)
{
    const int edits = 1 + static_cast<int>(Below(8));
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = Below(s.size() + 1);
        switch (Below(7)) {
        case 0:
            if (!s.empty())
                s[Below(s.size())] = static_cast<char>(g_rng());
            break;
        case 1:
            s.insert(at, kTokens[Below(std::size(kTokens))]);
            break;
        case 2:
            if (!s.empty())
                s.erase(at, Below(16));
            break;
        case 3: { // repeat a piece: deep nesting, many cells, long lines
            const std::string piece = s.substr(at, 1 + Below(24));
            std::string repeated;
            const std::size_t times = 1 + Below(Below(4) == 0 ? 20000 : 50);
            for (std::size_t i = 0; i < times && repeated.size() < (1u << 20); ++i)
                repeated += piece;
            s.insert(at, repeated);
            break;
        }
        case 4:
            s.resize(Below(s.size() + 1));
            break;
        case 5: {
            const std::string other = kSamples[Below(std::size(kSamples))];
            const std::size_t from = Below(other.size());
            s.insert(at, other.substr(from, Below(other.size() - from + 1)));
            break;
        }
        default:
            s.insert(at, 1, static_cast<char>(g_rng()));
            break;
        }
    }
}

std::string RandomBytes(std::size_t n, bool printable)
{
    std::string s(n, '\0');
    for (char& c : s)
        c = printable ? static_cast<char>(32 + Below(95)) : static_cast<char>(g_rng());
    return s;
}

std::string Bytes(const Chaine& s) { return std::string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }
Chaine Make(const std::string& s) { return Chaine(s.data(), static_cast<int>(s.size())); }

[[noreturn]] void Fail(const char* what, const std::string& input)
{
    std::fprintf(stderr, "fuzz_rtf: %s (input of %zu bytes kept in fuzz_rtf_failure.bin)\n", what, input.size());
    if (FILE* f = std::fopen("fuzz_rtf_failure.bin", "wb")) {
        std::fwrite(input.data(), 1, input.size(), f);
        std::fclose(f);
    }
    std::abort();
}

using Clock = std::chrono::steady_clock;

// A conversion of hostile input allocates in proportion to it and ends soon.
void CheckRtf(const std::string& rtf)
{
    const auto start = Clock::now();
    Chaine s = Make(rtf);
    s.RtfToText();
    Chaine fragment = Make(rtf);
    fragment.RtfFragmentToText();
    const std::size_t limit = 64 * rtf.size() + (std::size_t{4} << 20);
    if (static_cast<std::size_t>(s.GetLength()) > limit || static_cast<std::size_t>(fragment.GetLength()) > limit)
        Fail("output out of proportion to the input", rtf);
    if (Clock::now() - start > std::chrono::seconds(5))
        Fail("conversion too slow", rtf);
}

void CheckHtml(const std::string& text)
{
    Chaine s = Make(text);
    s.HtmlToText();
    const std::string decoded = Bytes(s);
    const auto zeros = [](const std::string& t) { return std::count(t.begin(), t.end(), '\0'); };
    if (decoded.size() > text.size() || zeros(decoded) > zeros(text))
        Fail("HTML decoding grew or produced a zero byte", text);
}

// Plain text through a document and back: line ends become CR LF.
void CheckRoundTrips(const std::string& text)
{
    std::string lines;
    std::string html;
    for (const char c : text) {
        if (c == '\r')
            continue;
        if (c == '\n')
            lines += "\r\n";
        else
            lines += c;
        if (c == '\t')
            html += ' ';
        else if (c == '\n')
            html += "<BR>";
        else if (c != '\r' && c != '\0')
            html += c;
    }
    Chaine rtf = Make(text);
    rtf.TextToRtf(Chaine());
    if (Bytes(rtf.RtfToText()) != lines)
        Fail("rich text did not read back", text);
    Chaine h = Make(text);
    h.TextToHtml();
    if (Bytes(h.HtmlToText()) != html)
        Fail("HTML did not read back", text);
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20240601ULL;
    g_rng.seed(seed);
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));

    std::vector<std::string> corpus(std::begin(kSamples), std::end(kSamples));
    unsigned long iterations = 0;
    while (Clock::now() < end) {
        std::string input;
        switch (Below(10)) {
        case 0:
            input = RandomBytes(Below(512), false);
            break;
        case 1:
            input = RandomBytes(Below(512), true);
            break;
        default:
            input = corpus[Below(corpus.size())];
            Mutate(input);
            break;
        }
        CheckRtf(input);
        CheckHtml(input);
        if (input.size() < 4096)
            CheckRoundTrips(input);
        // Keep some small mutants as seeds so that mutations pile up.
        if (input.size() < 8192 && Below(16) == 0) {
            if (corpus.size() < std::size(kSamples) + 64)
                corpus.push_back(input);
            else
                corpus[std::size(kSamples) + Below(64)] = input;
        }
        ++iterations;
    }
    std::printf("fuzz_rtf: %lu inputs in %.0f s, seed %llu, no fault\n", iterations, seconds, seed);
    return 0;
}
