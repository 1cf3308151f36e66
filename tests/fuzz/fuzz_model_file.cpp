// Seeded fuzz loop over mutated model files: every read ends soon and within its text, and
// what reads writes back as a file that reads again and writes back the same. The seeds are
// the sample, what it writes in the versions the writer has, and a file of each older
// version (1 to 21) with the objects those versions convert (old field objects above all).
// Usage: fuzz_model_file SECONDS [SEED]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "model/document/Modele.h"
#include "platform/archive/File.h"
#include "tests/model/ModelFileLayout.h"

namespace {

using Clock = std::chrono::steady_clock;

std::mt19937_64 g_rng;
unsigned long g_read = 0;
unsigned long g_written = 0;

std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(g_rng() % n); }

[[noreturn]] void Fail(const char* what, const std::string& input)
{
    std::fprintf(stderr, "fuzz_model_file: %s (input of %zu bytes kept in fuzz_model_file_failure.zmd)\n", what,
                 input.size());
    if (FILE* f = std::fopen("fuzz_model_file_failure.zmd", "wb")) {
        std::fwrite(input.data(), 1, input.size(), f);
        std::fclose(f);
    }
    std::abort();
}

int Read(Modele& model, const std::string& text, uint32_t flags)
{
    // A copy of exactly the text's size, so that a read past its end shows.
    const std::vector<char> bytes(text.c_str(), text.c_str() + text.size() + 1);
    const char* cursor = bytes.data();
    const char* end = bytes.data() + text.size();
    const int result = model.Read(cursor, end, flags);
    if (cursor < bytes.data() || cursor > end)
        Fail("the cursor left the text", text);
    return result;
}

bool Write(Modele& model, int version, std::string& out)
{
    CMemFile file;
    if (!model.Write(file, 0, 0, version))
        return false;
    out.assign(file.Bytes().begin(), file.Bytes().end());
    return true;
}

std::vector<std::string> Seeds()
{
    std::ifstream in(std::string(NUV_SAMPLES) + "/Factures # Standard.zmd", std::ios::binary);
    const std::string sample((std::istreambuf_iterator<char>(in)), {});
    if (sample.empty())
        Fail("no sample model", sample);
    std::vector<std::string> seeds = {sample};
    for (const int version : {22, 24, 26, 28}) {
        Modele model;
        std::string written;
        if (Read(model, sample, 0) != 1 || !Write(model, version, written))
            Fail("the sample does not write back", sample);
        seeds.push_back(written);
    }
    using namespace modeltext;
    for (int v = 1; v <= 21; ++v) {
        const std::string bitmap = v == 3 ? "\t<LocBitmap>\t<LocRect>\t99\t98\t1\t2\t30\t40\t" + Tail(3)
                                          : "\t<LocBitmap>\t" + Rect(v) + Tail(v);
        const std::string globalRect = std::string("<GlobRect>\t1\t2\t3\t4\t") + (v >= 4 ? "15\t16\t0\t1\t" : "0\t0\t");
        // The font fields a version has: the value colour from 2, the angles from 9, then
        // one more from 17 and from 19.
        std::string font = "Arial\t255\t700\t1\t-13\t0\t1\t";
        font += v >= 2 ? "1\t" : "";
        font += v >= 9 ? "900\t450\t" : "";
        font += v >= 17 ? "5\t" : "";
        font += v >= 19 ? "0\t" : "";
        const std::vector<std::string> body = {
            TextObject(v, FontTail(v, font)),
            LineObject(v),
            OldField(v, "7", "Sales.Amount", "Sales"),
            OldField(v, "8"),
            OldField(v, "9", "Lines[2][]", "Sales"),
            OldField(v, "9", "Lines[]", "Sales"),
            bitmap,
        };
        const std::string text =
            FileText(v, {SectionText(v, "Body", body), SectionText(v, "Total", {LineObject(v)})}, {globalRect + Tail(v)},
                     {"BM"});
        Modele model;
        if (Read(model, text, 0) != 1)
            Fail("an old-version seed does not read", text);
        seeds.push_back(text);
    }
    return seeds;
}

// The start of a field: the text's start or the byte after a separator.
std::size_t FieldStart(const std::string& s)
{
    for (int tries = 0; tries < 16; ++tries) {
        const std::size_t at = Below(s.size());
        if (at == 0 || s[at - 1] == '\t' || s[at - 1] == '\n')
            return at;
    }
    return Below(s.size());
}

void Mutate(std::string& s, const std::vector<std::string>& seeds)
{
    const int edits = 1 + static_cast<int>(Below(4));
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = Below(s.size() + 1);
        switch (Below(8)) {
        case 0:
            if (!s.empty())
                s[Below(s.size())] = static_cast<char>(g_rng());
            break;
        case 1: {   // a number field that is large, negative, zero or off by one
            const char* numbers[] = {"0", "1", "2", "-1", "65535", "65536", "4294967295", "4294967296",
                                     "18446744073709551615", "99999999999999999999", "-2147483648", "57", "11"};
            const std::size_t start = FieldStart(s);
            std::size_t stop = start;
            while (stop < s.size() && s[stop] >= '0' && s[stop] <= '9')
                ++stop;
            s.replace(start, stop - start, numbers[Below(std::size(numbers))]);
            break;
        }
        case 2: s.resize(Below(s.size() + 1)); break;
        case 3: {   // a piece of a seed elsewhere, perhaps repeated
            const std::string& other = seeds[Below(seeds.size())];
            const std::size_t from = Below(other.size());
            const std::size_t n = Below(std::min<std::size_t>(other.size() - from, 512) + 1);
            for (std::size_t t = 1 + Below(3); t > 0; --t)
                s.insert(std::min(at, s.size()), other, from, n);
            break;
        }
        case 4:
            if (!s.empty())
                s.erase(std::min(at, s.size() - 1), Below(48));
            break;
        case 5: {   // another version: the same text read with another layout
            const std::size_t version = s.find("\r\n") + 2;
            if (version > 1 && version < s.size() && s[version] >= '0' && s[version] <= '9')
                s.replace(version, s.find('\t', version) - version, std::to_string(1 + Below(31)));
            break;
        }
        case 6: {   // a field separator or line end more, or less
            const char* separators[] = {"\t", "\r\n", "@", "\\@", "[", "]", "<zttag>"};
            s.insert(std::min(at, s.size()), separators[Below(std::size(separators))]);
            break;
        }
        default:
            if (!s.empty() && at < s.size())
                s.erase(at, 1);
            break;
        }
    }
}

void Check(const std::string& input)
{
    const auto start = Clock::now();
    Modele header;
    Read(header, input, Modele::kReadHeaderOnly | Modele::kReadFirstLineRequired);
    Modele model;
    if (Read(model, input, 0) != 1)
        return;
    ++g_read;
    // What reads writes a file that reads again, and that file writes back unchanged.
    std::string once;
    if (!Write(model, 30, once))
        return;
    ++g_written;
    Modele again;
    if (Read(again, once, 0) != 1)
        Fail("a written model did not read", input);
    std::string twice;
    if (!Write(again, 30, twice))
        Fail("a model read from a written file did not write", input);
    if (twice != once)
        Fail("a written model did not write back the same", input);
    if (Clock::now() - start > std::chrono::seconds(5))
        Fail("a model file took too long", input);
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20240616ULL;
    g_rng.seed(seed);
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));

    const std::vector<std::string> seeds = Seeds();
    for (const std::string& s : seeds)
        Check(s);
    unsigned long iterations = 0;
    while (Clock::now() < end) {
        std::string input = seeds[Below(seeds.size())];
        Mutate(input, seeds);
        Check(input);
        ++iterations;
    }
    std::printf("fuzz_model_file: %lu inputs (%lu read, %lu written back), seed %llu\n", iterations, g_read, g_written,
                seed);
    return 0;
}
