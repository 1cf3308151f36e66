// Demo host: stands in for the host application and drives what the engine offers so far
// on the files of the samples folder.
#include <cstdio>
#include <filesystem>
#include <string>

#include "foundation/memory/GlobalDico.h"
#include "foundation/strings/Chaine.h"
#include "host/ModelOutline.h"
#include "platform/win/CodePages.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    const fs::path samples = argc > 1 ? argv[1] : "samples";
    if (!fs::is_directory(samples)) {
        std::fprintf(stderr, "nuvprn-host: no samples folder at %s\n", samples.string().c_str());
        return 1;
    }

    GlobalDico::Instance().Set("App.Name", "Demo");
    std::printf("nuvprn-host: samples in %s\n", fs::absolute(samples).string().c_str());
    std::printf("process dictionary: App.Name = %s\n", GlobalDico::Instance().Get("APP.NAME").GetString());

    for (const auto& entry : fs::directory_iterator(samples)) {
        if (!entry.is_regular_file())
            continue;
        const Chaine name(win::Utf8ToCp1252(entry.path().filename().string()).c_str());
        Chaine upper(name);
        upper.MakeUpper();
        std::printf("  sample %-30s %8ju bytes  (%s)\n", win::Cp1252ToUtf8(name.GetString()).c_str(),
                    static_cast<uintmax_t>(entry.file_size()), win::Cp1252ToUtf8(upper.GetString()).c_str());
    }
    if (!PrintModelOutlines(samples))
        return 1;
    std::printf("nuvprn-host: the engine does not lay out pages yet\n");
    return 0;
}
