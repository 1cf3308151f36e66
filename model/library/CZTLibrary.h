#pragma once
// The catalogue of the report models a host may print: the model files of a few folders, one
// entry per model read from the file's header, accepted or refused under the plan of model
// families and the library's filter; models loaded by name, path or model identifier; and
// the files saved, imported, moved and deleted with the catalogue kept up to date.
// One thread at a time uses a library.
#include <cstdint>
#include <map>
#include <memory>

#include "foundation/collections/EAssociative.h"
#include "foundation/collections/EWordCounter.h"
#include "foundation/containers/PTableau.h"
#include "foundation/strings/Chaine.h"
#include "model/library/CZTLibraryEntry.h"
#include "model/library/CZTLibraryFilter.h"
#include "model/objects/TArray.h"
#include "model/plan/CZTPlan.h"
#include "platform/sys/DirectoryWatch.h"

class Modele;

class CZTLibrary {
public:
    // At most one folder of each kind.
    enum DirType : int32_t {
        // Holds the plan; models saved there are supplied models ("zmn").
        kMasterDir = 0,
        kModelsDir = 1,
        // The models folder of the open data folder.
        kDataDir = 2,
        kOtherDir = 3,
        // Older models: only "zmd" files are taken.
        kLegacyDir = 4,
    };

    // Load flags; the whole word goes on to Modele::Read.
    static constexpr uint32_t kLoadHeaderOnly = 0x1;
    static constexpr uint32_t kLoadKeepSupplied = 0x4;
    static constexpr uint32_t kLoadSilent = 0x10000;
    static constexpr uint32_t kLoadFromVersionControl = 0x20000;
    // Open, refresh and scan flags.
    static constexpr uint32_t kWatchFolders = 0x40000;
    static constexpr uint32_t kScanZmdOnly = 0x80000;
    static constexpr uint32_t kScanKeepFirst = 0x80000000;
    // Save flags; the whole word goes on to Modele::Write.
    static constexpr uint32_t kSaveSilent = 0x10000;
    static constexpr uint32_t kSaveToOtherDir = 0x1000000;
    static constexpr uint32_t kSaveToDataDir = 0x2000000;
    static constexpr uint32_t kSaveToMasterDir = 0x4000000;
    static constexpr uint32_t kSaveShifted = 0x8000000;

    // No folder, no entry, not valid, the default filter.
    CZTLibrary();
    virtual ~CZTLibrary();
    CZTLibrary(const CZTLibrary&) = delete;
    CZTLibrary& operator=(const CZTLibrary&) = delete;

    // A missing folder is created with its parents (not added when that fails); a path that
    // names a file stands for its folder. A folder of a kind already present replaces it in
    // its place of the scan order.
    void AddDir(DirType kind, const Chaine& path);
    void AddDirs(const FAssociative<DirType, Chaine>& dirs);
    // Without trailing separator; empty when the kind has no folder.
    Chaine Dir(DirType kind) const;
    // As stored.
    Chaine MasterDir() const;

    // Reads the plan of the master folder, keeps a copy of the filter (null: the default
    // one) and scans every folder; with kWatchFolders the folders are watched from then on.
    // Returns whether the plan was read.
    [[nodiscard]] bool OpenLib(const CZTLibraryFilter* filter, uint32_t flags);
    // Rescans every folder, unless the folders are watched and none changed: then nothing is
    // read and the result is the number of accepted models. After a rescan it is the number
    // of models the last folder gave. kWatchFolders (re)creates the watches.
    int Refresh(uint32_t flags);
    // Stops watching the folders.
    void Close();

    // Accepted models, sorted by name without case; null past the end.
    unsigned GetModelesCount() const { return m_accepted.Size(); }
    CZTLibraryEntry* GetModele(unsigned index) const { return m_accepted.GetAt(index); }
    // Refused models, in scan order, each with the flag that says why.
    unsigned GetRefusedCount() const { return m_refused.Size(); }
    CZTLibraryEntry* GetRefused(unsigned index) const { return m_refused.GetAt(index); }
    bool IsEmpty() const { return m_accepted.IsEmpty(); }
    bool IsValid() const { return m_valid; }
    CZTPlan& GetPlan() { return m_plan; }
    const CZTPlan& GetPlan() const { return m_plan; }
    const CZTLibraryFilter& Filter() const { return *m_filter; }

    Chaine GetFamilyName(const Chaine& family, bool full, uint16_t language);
    Chaine GetSectionName(const Chaine& family, const Chaine& section, uint16_t language) const;

    // Look-ups take a key "family@name" (blanks around it and case do not matter) or a family
    // and a name. Paths are empty for a model the library lacks.
    Chaine GetPath(const Chaine& key) const;
    Chaine GetPath(const Chaine& family, const Chaine& name) const;
    // The model's family and its former name when it has one, else its name.
    Chaine GetPath(const Modele& model) const;
    Chaine GetPath(uint64_t muid) const;
    // 0 for a model the library lacks.
    uint64_t GetMUID(const Chaine& key) const;
    uint64_t GetMUID(const Chaine& family, const Chaine& name) const;
    bool MUIDExist(uint64_t muid) const;
    // False, with the outputs untouched, for a MUID no accepted model has.
    bool GetModeleInfos(uint64_t muid, Chaine& family, Chaine& name) const;
    // False for a model the library lacks.
    bool IsEtiquette(const Chaine& key) const { return HasFlag(key, CZTLibraryEntry::kLabel); }
    bool IsEtiquette(const Chaine& family, const Chaine& name) const { return IsEtiquette(Key(family, name)); }
    bool IsForPreview(const Chaine& key) const { return HasFlag(key, CZTLibraryEntry::kForPreview); }
    bool IsForPreview(const Chaine& family, const Chaine& name) const { return IsForPreview(Key(family, name)); }
    bool CanDelete(const Chaine& key) const { return HasFlag(key, CZTLibraryEntry::kCanDelete); }
    bool CanDelete(const Chaine& family, const Chaine& name) const { return CanDelete(Key(family, name)); }
    bool CanModify(const Chaine& key) const { return HasFlag(key, CZTLibraryEntry::kCanModify); }
    bool CanModify(const Chaine& family, const Chaine& name) const { return CanModify(Key(family, name)); }

    // Loads the model file into the model (expected as constructed). Unless silent, a file
    // that cannot be opened shows message 15701, one shorter than 10 bytes 15703, one that
    // does not read as a model 15704. A supplied model ("zmn") and a read-only file are not
    // modifiable; a model without identifier gets one made from the file title; a renamed
    // family takes its new name; a full load aligns the sections with the plan.
    [[nodiscard]] bool LoadModeleFromPath(const Chaine& path, Modele* model, uint32_t flags);
    std::unique_ptr<Modele> LoadModeleFromPath(const Chaine& path, uint32_t flags);
    // False, without a message, for a model the library lacks.
    [[nodiscard]] bool LoadModeleFromName(const Chaine& key, Modele* model, uint32_t flags);
    [[nodiscard]] bool LoadModeleFromName(const Chaine& family, const Chaine& name, Modele* model, uint32_t flags);
    std::unique_ptr<Modele> LoadModeleFromName(const Chaine& key, uint32_t flags);
    std::unique_ptr<Modele> LoadModeleFromName(const Chaine& family, const Chaine& name, uint32_t flags);
    // A MUID no accepted model has fails as a file that cannot be opened.
    [[nodiscard]] bool LoadModeleFromMUID(uint64_t muid, Modele* model, uint32_t flags);
    std::unique_ptr<Modele> LoadModeleFromMUID(uint64_t muid, uint32_t flags);
    // The fields the model uses; none when it cannot be loaded.
    EWordCounter GetFieldsModeleFromPath(const Chaine& path);

    // Filters and lists.
    // A null filter takes every entry. Otherwise the countries must be equal without case
    // when either is set, and the entry's sort attribute must suit the filter's sort order.
    static bool IsInFilter(const CZTLibraryEntry& entry, const CZTLibraryFilter* filter);
    // The accepted entries in the filter whose selection flags agree with the value under the
    // mask; the library keeps owning them, until its next rescan.
    PTableau<CZTLibraryEntry*> GetFilteredModeles(uint8_t value, uint8_t mask, const CZTLibraryFilter* filter) const;
    PTableau<CZTLibraryEntry*> GetFilteredModeles(const CZTLibraryFilter* filter) const;
    // The names of the accepted models of the family (without case) in the filter; the count.
    int GetModeles(PTableau<Chaine>& names, const Chaine& family, const CZTLibraryFilter* filter) const;
    int GetRefusedModeles(PTableau<Chaine>& names, const Chaine& family) const;

    // Saving and managing model files.
    // "family # name.zmd" (".zmn" for a supplied model), both parts made valid file names;
    // in a folder, the first of that name, then "... (1)", "... (2)", that is free.
    static bool GenerateModelePath(Chaine& path, const Modele& model, const char* folder, bool supplied);
    // Writes the model to its file in the library, or to the path or folder given (a folder
    // gets a generated name), after a backup of the file it replaces; then lists it under
    // that path. The file is replaced only once written whole: a failed save shows message
    // 15705 or 15706 unless silent, and leaves the old file as it was. A backup that cannot
    // be made (over an existing file) fails the save the same way, with the copy's error.
    [[nodiscard]] bool SaveModele(Modele* model, const char* given, uint32_t flags, int version);
    // Writes the model over the entry's file; the entry takes the model's name.
    [[nodiscard]] bool SaveModele(Modele* model, CZTLibraryEntry& entry, uint32_t flags, int version);
    // Copies a model file into the folder of that kind (over the file of the same model when
    // the library has one) and lists it. The model is read from the file when not given.
    // False, the old file kept, when the file it would replace cannot be backed up.
    [[nodiscard]] bool ImportFile(const Chaine& source, DirType kind, const Modele* model);
    // Moves the model's file; a path without a model extension gets ".zmd". Never replaces
    // an existing file.
    bool ChangePath(const Chaine& key, const Chaine& newPath);
    bool ChangePath(const Chaine& family, const Chaine& name, const Chaine& newPath);
    bool ChangePath(const Modele& model, const Chaine& newPath);
    // Takes the model out of the library and its file to the trash.
    bool DestroyModele(const Chaine& key);
    bool DestroyModele(const Chaine& family, const Chaine& name);

protected:
    int ScanDir(const Chaine& folder, uint32_t flags);
    int ScanDir(const Chaine& folder, const char* extension, uint32_t flags);
    bool AddFile(const Chaine& folder, const Chaine& name, uint32_t flags);
    // Accepts or refuses the entry; with `replace`, in place of the entry of the same ID.
    void Add(const Chaine& path, const Modele& model, bool replace);
    void Add(std::unique_ptr<CZTLibraryEntry> entry, bool replace);
    bool RemoveModele(const Chaine& key);
    void RemoveAll();
    bool InitPath(Chaine& path, const Modele& model, const char* given, DirType kind) const;
    bool InternalSaveModele(Modele* model, Chaine& path, const char* given, uint32_t flags, int version);
    bool UpdateModele(Modele* model) const;
    static int ReadFromSourceSafe(const Chaine& path);

private:
    struct ReleaseFilter {
        void operator()(CZTLibraryFilter* filter) const { filter->Release(); }
    };
    struct NoCaseLess {
        bool operator()(const Chaine& a, const Chaine& b) const { return a.CompareNoCase(b) < 0; }
    };

    // The model file extensions, in the order a folder is scanned.
    static constexpr const char* kExtensions[] = {"zmd", "zmn", "bin"};

    static Chaine Key(const Chaine& family, const Chaine& name) { return CZTLibraryEntry::MakeID(family, name); }
    // As stored; null when the kind has no folder.
    const Chaine* StoredDir(DirType kind) const;
    CZTLibraryEntry* Find(const Chaine& key) const;
    CZTLibraryEntry* FindByMUID(uint64_t muid) const;
    bool HasFlag(const Chaine& key, uint32_t flag) const;
    // Removes the entry's keys from both indexes, where they lead to that entry.
    void Unindex(const CZTLibraryEntry* entry, const Chaine& id);
    void Index(CZTLibraryEntry* entry, const Chaine& id);
    uint32_t Refusal(const CZTLibraryEntry& entry) const;
    int Rescan(uint32_t flags);
    bool ChangesSeen();
    void Watch();
    void Sort();
    void ShowLoadMessage(uint32_t id, const Chaine& path) const;

    FAssociative<DirType, Chaine> m_folders;
    std::unique_ptr<CZTLibraryFilter, ReleaseFilter> m_filter;
    bool m_valid = false;
    CZTPlan m_plan;
    TArray<CZTLibraryEntry> m_accepted;
    TArray<CZTLibraryEntry> m_refused;
    // Searches move the maps' cursors, so look-ups that change nothing else are const.
    mutable FDictionnaryNoCase<CZTLibraryEntry*> m_byID;
    mutable FSortedMap<uint64_t, CZTLibraryEntry*> m_byMUID;
    std::map<Chaine, sys::DirectoryWatch, NoCaseLess> m_watches;
    // Old family in upper case -> new family, from the plan.
    FDictionnary<Chaine> m_renames;
};
