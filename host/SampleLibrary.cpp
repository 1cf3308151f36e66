#include "host/SampleLibrary.h"

#include <cstdio>
#include <memory>
#include <string>

#include "model/document/Modele.h"
#include "model/library/CZTLibrary.h"
#include "platform/sys/PathMapping.h"
#include "platform/codepages/CodePages.h"

namespace {

std::string Utf8(const Chaine& text) { return win::Cp1252ToUtf8(text.GetString()); }

} // namespace

bool OpenSampleLibrary(const std::filesystem::path& folder)
{
    CZTLibrary library;
    const std::string master = sys::FromNativePath(std::filesystem::absolute(folder).string());
    library.AddDir(CZTLibrary::kMasterDir, Chaine(master.data(), static_cast<int>(master.size())));
    if (!library.OpenLib(nullptr, 0)) {
        std::printf("  library: no plan in %s\n", folder.string().c_str());
        return false;
    }
    std::printf("  library: %u models accepted, %u refused\n", library.GetModelesCount(), library.GetRefusedCount());
    for (unsigned i = 0; i < library.GetModelesCount(); ++i) {
        const CZTLibraryEntry* entry = library.GetModele(i);
        std::printf("    %s  MUID %llu  %s\n", Utf8(entry->GetFullID()).c_str(),
                    static_cast<unsigned long long>(entry->GetMUID()), Utf8(entry->GetPath().GetFileName()).c_str());
    }
    for (unsigned i = 0; i < library.GetRefusedCount(); ++i) {
        const CZTLibraryEntry* entry = library.GetRefused(i);
        std::printf("    refused %s (flags 0x%X)\n", Utf8(entry->GetFullID()).c_str(), entry->GetFlags());
    }

    const std::unique_ptr<Modele> model = library.LoadModeleFromName("Factures", "Standard", 0);
    if (!model) {
        std::printf("  library: Factures@Standard does not load\n");
        return false;
    }
    std::printf("  library: Factures@Standard loaded, %u page sections after the plan:",
                model->pageSheet->sections.Size());
    for (const auto& section : model->pageSheet->sections)
        std::printf(" %s", Utf8(section->name).c_str());
    std::printf("\n");
    return true;
}
