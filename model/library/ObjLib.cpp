#include "model/library/ObjLib.h"

#include <atomic>

#include "foundation/process/AppIdentity.h"
#include "platform/hostlibs/EFolder.h"
#include "platform/hostlibs/SpecialNUVPath.h"

namespace {

std::atomic<uint8_t> g_defaultValue{0};
std::atomic<uint8_t> g_defaultMask{0};

Chaine Text(const std::string& s) { return Chaine(s.data(), static_cast<int>(s.size())); }

} // namespace

ObjLib::ObjLib(const EFolder* dataFolder, const CZTLibraryFilter* filter)
{
    const CZTLibraryFilter copy(filter);
    AddDir(kMasterDir, Text(SpecialNUVPath::Get(SpecialNUVPath::kMasterModels, SpecialNUVPath::kAsIs)));
    AddDir(kModelsDir, Text(SpecialNUVPath::Get(SpecialNUVPath::kModels, SpecialNUVPath::kAsIs)));
    AddDir(kLegacyDir, Text(SpecialNUVPath::Get(SpecialNUVPath::Legacy::kModels, SpecialNUVPath::kAsIs)));
    if (dataFolder)
        AddDir(kDataDir, Text(dataFolder->GetSpecialPath(EFolder::kModels, GetAppName().GetString())));
    // A library none of whose folders opens is an empty one; the callers ask it for models.
    static_cast<void>(OpenLib(&copy, kWatchFolders));
}

ObjLib::~ObjLib() { Close(); }

int ObjLib::Refresh() { return CZTLibrary::Refresh(0); }

std::unique_ptr<PTableau<Chaine>> ObjLib::GetListeModele(const Chaine& family, const CZTLibraryFilter* filter) const
{
    auto names = std::make_unique<PTableau<Chaine>>();
    GetModeles(*names, family, filter);
    return names;
}

std::unique_ptr<PTableau<Chaine>> ObjLib::GetFilteredListeModele(const Chaine& family, uint8_t value, uint8_t mask,
                                                                 const CZTLibraryFilter* filter) const
{
    const PTableau<CZTLibraryEntry*> entries = GetFilteredModeles(value, mask, filter);
    auto names = std::make_unique<PTableau<Chaine>>();
    for (unsigned i = 0; i < entries.Size(); ++i)
        if (entries.GetAt(i)->GetFamilyID().EqualsNoCase(family))
            names->Add(entries.GetAt(i)->GetName());
    if (names->IsEmpty())
        return nullptr;
    return names;
}

void ObjLib::GetDefaultFilter(uint8_t& value, uint8_t& mask)
{
    value = g_defaultValue.load();
    mask = g_defaultMask.load();
}

void ObjLib::SetDefaultFilter(uint8_t value, uint8_t mask)
{
    g_defaultValue.store(value);
    g_defaultMask.store(mask);
}
