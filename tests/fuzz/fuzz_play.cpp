// Seeded fuzz loop over the metafile player: mutated recorded pages are played onto a small
// image and into a recording. Nothing may read outside the input (run it under
// AddressSanitizer), and what a recording receives must always close into a sound metafile.
// Usage: fuzz_play SECONDS [SEED]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/gdi/EmfReader.h"
#include "platform/gdi/EmfRecorder.h"
#include "platform/gdi/play/CairoContext.h"
#include "platform/gdi/play/EmfPlayer.h"
#include "tests/fuzz/EmfFuzzInput.h"

int main(int argc, char** argv)
{
    using namespace emffuzz;
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261229ULL;
    g_rng.seed(seed);
    const std::vector<std::vector<uint8_t>> seeds = {Seed(0), Seed(1), Seed(2)};
    gdi::ImageContext image(60, 85, 10);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    unsigned long long runs = 0, played = 0;
    while (std::chrono::steady_clock::now() < end) {
        for (int i = 0; i < 20; ++i, ++runs) {
            std::vector<uint8_t> bytes = seeds[Below(seeds.size())];
            Mutate(bytes, seeds);
            // Exactly the input's size, so that the sanitizer sees any overread.
            std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.empty() ? 1 : bytes.size()]);
            if (!bytes.empty())
                std::memcpy(exact.get(), bytes.data(), bytes.size());
            image.Clear();
            played += gdi::PlayEnhMetaFile(image, exact.get(), bytes.size(), RECT{0, 0, 60, 85});
            gdi::EmfRecorder recorder(image.Caps(), nullptr, u"");
            gdi::PlayEnhMetaFile(recorder, exact.get(), bytes.size(), RECT{5, 5, 50, 70});
            const auto flat = recorder.Close();
            if (!flat || !gdi::CheckEnhMetaFile(flat->Bits().data(), flat->Bits().size()).empty()) {
                std::fprintf(stderr, "fuzz_play: a flattened picture is not sound (seed %llu, run %llu)\n", seed, runs);
                return 1;
            }
        }
    }
    std::printf("fuzz_play: %llu inputs, %llu played whole (seed %llu)\n", runs, played, seed);
    return 0;
}
