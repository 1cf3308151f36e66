// Seeded fuzz loop over printers files: mutants of the sample either fail with a reason or
// give printers whose every value a driver can serve (a declared paper, margins that leave a
// printable area, a private part that passes its own check); settings of random bytes merged
// into such a printer give a DEVMODE of the driver's size whose private part is sound.
// Usage: fuzz_printers_file SECONDS [SEED]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/spool/DeclaredPrintSystem.h"
#include "platform/spool/PrinterFile.h"
#include "tests/fuzz/FuzzText.h"

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const char* what, const std::string& input)
{
    fuzztext::Fail("fuzz_printers_file", what, input, "fuzz_printers_file_failure.xml");
}

const char* const kTokens[] = {"<", ">", "/>", "\"", "=", " ", "0x", "-1", "99999", "0", "true", "<paper id=\"9\"/>",
                               "<devmode paper=\"1\"/>", "<private bytes=\"0c000003\"/>", "margins=\"9 9 9\"",
                               "<!DOCTYPE x>", "&amp;", "\xE9"};

void CheckPrinter(const spool::PrinterDecl& p, const std::string& input)
{
    if (p.name.empty() || p.papers.empty())
        Fail("a printer without a name or a paper", input);
    if (!p.FindPaper(p.defaults.dmPaperSize))
        Fail("default settings on a paper the printer lacks", input);
    if (spool::CheckPrivatePart(p.privatePart.data(), p.privatePart.size(), p.driverVersion))
        Fail("a private part that fails its own check", input);
    for (const int16_t orientation : {DMORIENT_PORTRAIT, DMORIENT_LANDSCAPE}) {
        DEVMODEA d = p.defaults;
        d.dmOrientation = orientation;
        const gdi::DeviceCaps caps = spool::DeclaredPrintSystem::CapsFor(p, d);
        if (caps.horzRes <= 0 || caps.vertRes <= 0 || caps.physicalWidth < caps.horzRes)
            Fail("a printable area that is empty or larger than the sheet", input);
    }
    // Settings of random bytes, with a private part of the driver's size.
    std::vector<uint8_t> settings(sizeof(DEVMODEA) + p.privatePart.size());
    for (uint8_t& b : settings)
        b = static_cast<uint8_t>(fuzztext::Rng()());
    if (fuzztext::Below(2)) {
        DEVMODEA d;
        std::memcpy(&d, settings.data(), sizeof d);
        d.dmSize = sizeof(DEVMODEA);
        d.dmDriverExtra = static_cast<uint16_t>(p.privatePart.size());
        d.dmDriverVersion = p.driverVersion;
        if (fuzztext::Below(2)) { // a size of the caller's own
            d.dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
            d.dmPaperSize = 256;
        }
        std::memcpy(settings.data(), &d, sizeof d);
    }
    const std::vector<uint8_t> merged =
        spool::DeclaredPrintSystem::MergeDevMode(p, reinterpret_cast<const DEVMODEA*>(settings.data()));
    if (merged.size() != sizeof(DEVMODEA) + p.privatePart.size())
        Fail("a merged DEVMODE of another size", input);
    if (spool::CheckPrivatePart(merged.data() + sizeof(DEVMODEA), p.privatePart.size(), p.driverVersion))
        Fail("a merged DEVMODE whose private part is not sound", input);
    DEVMODEA m;
    std::memcpy(&m, merged.data(), sizeof m);
    if (m.dmCopies < 1 || m.dmCopies > std::max(1, p.maxCopies) ||
        (m.dmOrientation != DMORIENT_PORTRAIT && m.dmOrientation != DMORIENT_LANDSCAPE))
        Fail("merged settings the driver cannot serve", input);
    const gdi::DeviceCaps caps = spool::DeclaredPrintSystem::CapsFor(p, m);
    if (caps.horzRes <= 0 || caps.vertRes <= 0)
        Fail("merged settings without a printable area", input);
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261229ULL;
    fuzztext::Rng().seed(seed);
    std::ifstream in(NUV_SAMPLES "/printers.xml", std::ios::binary);
    const std::string sample((std::istreambuf_iterator<char>(in)), {});
    if (sample.empty())
        Fail("no sample printers file", sample);
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    unsigned long iterations = 0, parsed = 0;
    while (Clock::now() < end) {
        std::string text = sample;
        fuzztext::Mutate(text, kTokens, 96);
        std::string error;
        const std::optional<spool::PrinterSet> set = spool::ParsePrinterFile(text, error);
        if (!set) {
            if (error.empty())
                Fail("a refused file without a reason", text);
        } else {
            ++parsed;
            for (spool::PrinterDecl p : set->printers)
                CheckPrinter(p, text);
        }
        ++iterations;
    }
    std::printf("fuzz_printers_file: %lu inputs (%lu accepted), seed %llu\n", iterations, parsed, seed);
    return 0;
}
