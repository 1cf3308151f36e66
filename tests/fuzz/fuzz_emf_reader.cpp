// Seeded fuzz loop over the checked metafile reader: recorded pages mutated at random (sizes,
// offsets, counts, cuts, spliced records) must be read or refused without reading outside
// their bytes (run it under AddressSanitizer), and what is accepted must read again the same.
// Usage: fuzz_emf_reader SECONDS [SEED]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "platform/gdi/EmfReader.h"
#include "platform/gdi/EmfRecorder.h"
#include "tests/fuzz/EmfFuzzInput.h"

using emffuzz::Below;
using emffuzz::g_rng;
using emffuzz::Mutate;
using emffuzz::Seed;

namespace {

uint64_t Consume(const std::vector<uint8_t>& bytes, bool& failed)
{
    // Read into a buffer of exactly the input's size, so that the sanitizer sees any overread.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size() ? bytes.size() : 1]);
    if (!bytes.empty())
        std::memcpy(exact.get(), bytes.data(), bytes.size());
    gdi::EmfReader reader(exact.get(), bytes.size());
    gdi::EmfRecord r;
    uint64_t sum = 0;
    while (reader.Next(r)) {
        sum += r.type + r.size;
        for (std::size_t off = 0; off < r.size; off += 4)
            sum += r.At<uint32_t>(off);
    }
    failed = reader.Failed();
    return sum;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261229ULL;
    g_rng.seed(seed);
    std::vector<std::vector<uint8_t>> seeds = {Seed(0), Seed(1), Seed(2)};
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    uint64_t runs = 0, accepted = 0, sink = 0;
    while (std::chrono::steady_clock::now() < end) {
        for (int i = 0; i < 200; ++i, ++runs) {
            std::vector<uint8_t> bytes = seeds[Below(seeds.size())];
            Mutate(bytes, seeds);
            bool failed = false;
            sink += Consume(bytes, failed);
            const auto metafile = gdi::EnhMetaFile::FromBits(bytes.data(), bytes.size());
            if (!failed != (metafile != nullptr)) {
                std::fprintf(stderr, "fuzz_emf_reader: reader and FromBits disagree (seed %llu, run %llu)\n", seed,
                             static_cast<unsigned long long>(runs));
                return 1;
            }
            if (metafile) {
                ++accepted;
                const ENHMETAHEADER h = metafile->Header();
                sink += h.nBytes + metafile->Description().size();
                bool again = false;
                Consume(metafile->Bits(), again);
                if (again) {
                    std::fprintf(stderr, "fuzz_emf_reader: an accepted metafile does not read again\n");
                    return 1;
                }
                if (seeds.size() < 64 && Below(50) == 0)
                    seeds.push_back(metafile->Bits());
            }
        }
    }
    std::printf("fuzz_emf_reader: %llu inputs, %llu accepted (seed %llu, %llu)\n", static_cast<unsigned long long>(runs),
                static_cast<unsigned long long>(accepted), seed, static_cast<unsigned long long>(sink % 7));
    return 0;
}
