// Saves the engine's options as a second process would, into the host registry of the
// application named by its first argument (under $XDG_CONFIG_HOME).
//   settings_writer <application> save <options mask> <rtf> <tabs> <excel> <resolution> <level>
//     sets the options and the conversion options to these numbers and saves once;
//   settings_writer <application> loop <pipe>
//     saves the settings of round 1, 2, 3 ... (round n: mask n % 8, RTF format n, both
//     booleans n % 2, resolution n, level n) and writes n into the pipe after each save,
//     until it is killed.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "output/settings/PrintSettings.h"
#include "platform/registry/Registry.h"

namespace {

void Apply(uint32_t mask, const NUVPrn::SAmyuniOptions& record)
{
    for (uint32_t n = 0; n < 3; ++n) {
        const auto option = static_cast<NUVPrn::GeneralOptions>(n);
        if (mask & (1u << n))
            NUVPrn::AddOption(option);
        else
            NUVPrn::RemoveOption(option);
    }
    NUVPrn::SetAmyuniOptions(record);
    NUVPrn::SavePrintOptions();
}

uint32_t Number(const char* text) { return static_cast<uint32_t>(std::strtoul(text, nullptr, 10)); }

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    reg::SetHostApplication(argv[1]);
    if (std::strcmp(argv[2], "save") == 0 && argc == 9) {
        NUVPrn::SAmyuniOptions record;
        record.rtfFormat = Number(argv[4]);
        record.rtfReplaceTabs = Number(argv[5]) != 0;
        record.excelOneSheet = Number(argv[6]) != 0;
        record.jpegResolution = Number(argv[7]);
        record.jpegCompLevel = Number(argv[8]);
        Apply(Number(argv[3]), record);
        return 0;
    }
    if (std::strcmp(argv[2], "loop") == 0 && argc == 4) {
        std::FILE* pipe = std::fopen(argv[3], "wb");
        if (!pipe)
            return 3;
        for (uint32_t round = 1;; ++round) {
            NUVPrn::SAmyuniOptions record;
            record.rtfFormat = round;
            record.rtfReplaceTabs = round % 2 != 0;
            record.excelOneSheet = round % 2 != 0;
            record.jpegResolution = round;
            record.jpegCompLevel = round;
            Apply(round % 8, record);
            // A reader that went away ends the loop (the write fails or the signal ends us).
            if (std::fprintf(pipe, "%u\n", round) < 0 || std::fflush(pipe) != 0)
                return 0;
        }
    }
    return 2;
}
