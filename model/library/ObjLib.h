#pragma once
// The model library as the report engine and the model choice dialog open it: the host's
// master, models and legacy folders and, when a data folder is open, its models folder,
// watched for changes; with the few look-ups and lists those callers use.
#include <cstdint>
#include <memory>

#include "foundation/containers/PTableau.h"
#include "foundation/strings/Chaine.h"
#include "model/library/CZTLibrary.h"

class EFolder;

class ObjLib : private CZTLibrary {
public:
    // Adds the folders (missing ones are created), reads the plan and scans them, with a copy
    // of the filter (null: the default one).
    ObjLib(const EFolder* dataFolder, const CZTLibraryFilter* filter);
    ~ObjLib() override;

    // Rescans only when a watched folder changed.
    int Refresh();

    // The names of the family's models in the filter; never null, possibly empty.
    std::unique_ptr<PTableau<Chaine>> GetListeModele(const Chaine& family, const CZTLibraryFilter* filter) const;
    // The same among the models whose selection flags agree with the value under the mask;
    // null when none is left.
    std::unique_ptr<PTableau<Chaine>> GetFilteredListeModele(const Chaine& family, uint8_t value, uint8_t mask,
                                                             const CZTLibraryFilter* filter) const;

    // A selection for hosts to keep; 0 and 0 until set.
    static void GetDefaultFilter(uint8_t& value, uint8_t& mask);
    static void SetDefaultFilter(uint8_t value, uint8_t mask);

    using CZTLibrary::GetModeleInfos;
    using CZTLibrary::GetMUID;
    using CZTLibrary::LoadModeleFromName;
    using CZTLibrary::LoadModeleFromPath;
    using CZTLibrary::MUIDExist;
    Chaine GetModelePathName(const Chaine& family, const Chaine& name) const { return GetPath(family, name); }
    Chaine GetModelePathName(uint64_t muid) const { return GetPath(muid); }
    int IsEtiquette(const Chaine& family, const Chaine& name) const { return CZTLibrary::IsEtiquette(family, name) ? 1 : 0; }
    int IsForPreview(const Chaine& family, const Chaine& name) const
    {
        return CZTLibrary::IsForPreview(family, name) ? 1 : 0;
    }
};
