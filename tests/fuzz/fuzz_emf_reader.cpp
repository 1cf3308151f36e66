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

namespace {

std::mt19937_64 g_rng;

std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(g_rng() % n); }

std::vector<uint8_t> Seed(int kind)
{
    gdi::EmfRecorder dc(gdi::DeviceCaps::Printer(2400, 3400, 300, 300, {2480, 3508}, {40, 54}), nullptr,
                        kind == 0 ? u"" : u"seed page");
    LOGFONTA f{};
    f.lfHeight = -30 - kind;
    const gdi::HFONT font = gdi::CreateFontIndirectA(f);
    const gdi::HPEN pen = gdi::CreatePen(PS_DASH, 1, RGB(1, 2, 3));
    dc.SelectObject(font);
    dc.SelectObject(pen);
    dc.SaveDC();
    dc.IntersectClipRect(0, 0, 500, 500);
    const int32_t dx[4] = {10, 11, 12, 13};
    dc.ExtTextOutA(5, 5, ETO_CLIPPED, nullptr, "fuzz", dx);
    dc.MoveToEx(1, 1);
    dc.LineTo(100, 100);
    dc.RoundRect(0, 0, 40, 40, 5, 5);
    dc.Ellipse(10, 10, 30, 30);
    BITMAPINFOHEADER h{sizeof h, 2, 2, 1, 8, BI_RGB, 0, 0, 0, 2, 0};
    std::vector<uint8_t> dib(sizeof h + 8 + 8);
    std::memcpy(dib.data(), &h, sizeof h);
    dc.StretchDIBits(0, 0, 20, 20, 0, 0, 2, 2, dib.data(), dib.size(), DIB_RGB_COLORS, SRCCOPY);
    dc.SetDIBitsToDevice(0, 0, 2, 2, 0, 0, 0, 2, dib.data(), dib.size(), DIB_RGB_COLORS);
    dc.RestoreDC(-1);
    dc.SelectObject(gdi::GetStockObject(SYSTEM_FONT));
    dc.SelectObject(gdi::GetStockObject(BLACK_PEN));
    gdi::DeleteObject(font);
    gdi::DeleteObject(pen);
    return dc.Close()->Bits();
}

const uint32_t kValues[] = {0, 1, 3, 4, 7, 8, 12, 14, 16, 20, 0x40, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF,
                            0xFFFFFFFC, 0x10000, 108, 88};

void Mutate(std::vector<uint8_t>& b, const std::vector<std::vector<uint8_t>>& seeds)
{
    const int edits = 1 + static_cast<int>(Below(6));
    for (int e = 0; e < edits && !b.empty(); ++e) {
        switch (Below(6)) {
        case 0:
            b[Below(b.size())] = static_cast<uint8_t>(g_rng());
            break;
        case 1: { // a 32-bit field, aligned as record fields are
            if (b.size() < 4)
                break;
            const std::size_t at = Below(b.size() / 4) * 4;
            const uint32_t v = kValues[Below(std::size(kValues))] + static_cast<uint32_t>(Below(3)) - 1;
            std::memcpy(&b[at], &v, 4);
            break;
        }
        case 2:
            b.resize(Below(b.size() + 1));
            break;
        case 3: { // splice a piece of another page
            const auto& other = seeds[Below(seeds.size())];
            const std::size_t from = Below(other.size()) & ~std::size_t{3};
            const std::size_t n = Below(other.size() - from + 1);
            const std::size_t at = Below(b.size() + 1) & ~std::size_t{3};
            b.insert(b.begin() + static_cast<std::ptrdiff_t>(std::min(at, b.size())), other.begin() + static_cast<std::ptrdiff_t>(from),
                     other.begin() + static_cast<std::ptrdiff_t>(from + n));
            break;
        }
        case 4: { // keep the declared length true so that the records themselves are read
            if (b.size() >= 52) {
                const uint32_t n = static_cast<uint32_t>(b.size());
                std::memcpy(&b[48], &n, 4);
            }
            break;
        }
        default: {
            const std::size_t at = Below(b.size());
            b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(std::min(b.size(), at + Below(64))));
            break;
        }
        }
    }
}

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
