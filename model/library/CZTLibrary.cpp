#include "model/library/CZTLibrary.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foundation/files/ChaineFile.h"
#include "model/document/Modele.h"
#include "platform/hostlibs/DirectoryTree.h"
#include "platform/sys/DirectoryListing.h"

namespace {

// Files of the "bin" kind that are not models.
constexpr const char* kNotModels[] = {"lib.bin", "formats.bin"};

constexpr uint32_t kWatchFilter = sys::FILE_NOTIFY_CHANGE_FILE_NAME | sys::FILE_NOTIFY_CHANGE_ATTRIBUTES |
                                  sys::FILE_NOTIFY_CHANGE_SIZE | sys::FILE_NOTIFY_CHANGE_LAST_WRITE;

} // namespace

CZTLibrary::CZTLibrary() : m_filter(new CZTLibraryFilter) {}

CZTLibrary::~CZTLibrary()
{
    Close();
    RemoveAll();
}

void CZTLibrary::AddDir(DirType kind, const Chaine& path)
{
    if (path.IsEmpty())
        return;
    Chaine folder = path;
    if (!folder.PathExists()) {
        if (!RecurseCreateDirectory(folder.GetString(), nullptr))
            return;
    } else if (!folder.DirectoryExists()) {
        folder = folder.GetDirectoryPrefix();
    }
    const int i = m_folders.Find(kind, kFindOrAdd);
    m_folders[static_cast<unsigned>(i)].value = folder;
}

void CZTLibrary::AddDirs(const FAssociative<DirType, Chaine>& dirs)
{
    for (unsigned i = 0; i < dirs.Size(); ++i)
        AddDir(dirs.KeyAt(i), dirs.ValueAt(i));
}

const Chaine* CZTLibrary::StoredDir(DirType kind) const
{
    for (unsigned i = 0; i < m_folders.Size(); ++i)
        if (m_folders.KeyAt(i) == kind)
            return &m_folders.ValueAt(i);
    return nullptr;
}

Chaine CZTLibrary::Dir(DirType kind) const
{
    const Chaine* stored = StoredDir(kind);
    Chaine folder = stored ? *stored : Chaine();
    return folder.RemoveTrailingSeparator();
}

Chaine CZTLibrary::MasterDir() const
{
    const Chaine* stored = StoredDir(kMasterDir);
    return stored ? *stored : Chaine();
}

bool CZTLibrary::OpenLib(const CZTLibraryFilter* filter, uint32_t flags)
{
    Chaine master = MasterDir();
    if (master.IsEmpty()) {
        m_valid = false;
        return false;
    }
    if (!master.DirectoryExists())
        master = master.GetDirectoryPrefix();
    m_valid = m_plan.Read(master);
    if (m_valid)
        m_plan.GetNewFamilyNames(m_renames);
    m_filter.reset(new CZTLibraryFilter(filter));
    // A new plan or filter changes what is accepted: the catalogue is rebuilt even when the
    // watched folders did not change.
    Rescan(flags);
    return m_valid;
}

int CZTLibrary::Refresh(uint32_t flags)
{
    if (!m_watches.empty() && !ChangesSeen())
        return static_cast<int>(m_accepted.Size());
    return Rescan(flags);
}

bool CZTLibrary::ChangesSeen()
{
    std::vector<const sys::DirectoryWatch*> watches;
    watches.reserve(m_watches.size());
    for (const auto& [folder, watch] : m_watches)
        watches.push_back(&watch);
    if (sys::FirstSignalled(watches) < 0)
        return false;
    for (auto& [folder, watch] : m_watches)
        if (watch.IsSignalled())
            watch.Rearm();
    return true;
}

int CZTLibrary::Rescan(uint32_t flags)
{
    RemoveAll();
    if (!m_valid)
        return 0;
    // Watching starts before the scan, so that a change made while it runs is seen by the
    // next refresh rather than lost.
    if (flags & kWatchFolders)
        Watch();
    int count = 0;
    for (unsigned i = 0; i < m_folders.Size(); ++i) {
        uint32_t scanFlags = flags | kScanKeepFirst;
        if (m_folders.KeyAt(i) == kLegacyDir)
            scanFlags |= kScanZmdOnly;
        count = ScanDir(m_folders.ValueAt(i), scanFlags);
    }
    Sort();
    return count;
}

void CZTLibrary::Watch()
{
    Close();
    for (unsigned i = 0; i < m_folders.Size(); ++i) {
        const Chaine& folder = m_folders.ValueAt(i);
        if (m_watches.count(folder))
            continue;
        sys::DirectoryWatch watch = sys::DirectoryWatch::Start(folder.GetString(), kWatchFilter);
        if (watch.IsValid())
            m_watches.emplace(folder, std::move(watch));
    }
}

void CZTLibrary::Close() { m_watches.clear(); }

int CZTLibrary::ScanDir(const Chaine& folder, uint32_t flags)
{
    int count = ScanDir(folder, kExtensions[0], flags);
    if ((flags & kScanZmdOnly) == 0)
        for (std::size_t e = 1; e < std::size(kExtensions); ++e)
            count += ScanDir(folder, kExtensions[e], flags);
    return count;
}

int CZTLibrary::ScanDir(const Chaine& folder, const char* extension, uint32_t flags)
{
    const bool binaries = Chaine(extension).EqualsNoCase("bin");
    int count = 0;
    for (const std::string& found : sys::ListFiles(folder.GetString(), extension)) {
        const Chaine name(found.c_str());
        if (binaries && std::any_of(std::begin(kNotModels), std::end(kNotModels),
                                    [&](const char* skipped) { return name.EqualsNoCase(skipped); }))
            continue;
        if (AddFile(folder, name, flags))
            ++count;
    }
    return count;
}

bool CZTLibrary::AddFile(const Chaine& folder, const Chaine& name, uint32_t flags)
{
    const Chaine path = JoinPath(folder, name);
    Modele model;
    if (!LoadModeleFromPath(path, &model, (flags & kLoadKeepSupplied) | kLoadSilent | kLoadHeaderOnly))
        return false;
    Add(path, model, (flags & kScanKeepFirst) == 0);
    return true;
}

void CZTLibrary::Add(const Chaine& path, const Modele& model, bool replace)
{
    Add(std::make_unique<CZTLibraryEntry>(path, model), replace);
}

uint32_t CZTLibrary::Refusal(const CZTLibraryEntry& entry) const
{
    if (!m_valid)
        return CZTLibraryEntry::kRefusedNoPlan;
    if (!m_plan.FamilyIDExists(entry.GetFamilyID()))
        return CZTLibraryEntry::kRefusedFamily;
    const Chaine& country = m_filter->GetCountry();
    if (!entry.GetCountry().IsEmpty() && !country.IsEmpty() && !entry.GetCountry().EqualsNoCase(country))
        return CZTLibraryEntry::kRefusedCountry;
    const PTableau<Chaine>& order = m_filter->GetCurrentSortOrder();
    if (!order.IsEmpty() && !entry.SortAttributes().IsCompatible(order, m_filter->GetDefaultRubric()))
        return CZTLibraryEntry::kRefusedSortOrder;
    return 0;
}

void CZTLibrary::Add(std::unique_ptr<CZTLibraryEntry> entry, bool replace)
{
    const Chaine id = entry->GetFullID();
    CZTLibraryEntry* const acceptedTwin = Find(id);
    int refusedTwin = -1;
    if (!acceptedTwin)
        for (unsigned i = 0; i < m_refused.Size() && refusedTwin < 0; ++i)
            if (m_refused[i]->GetFullID().EqualsNoCase(id))
                refusedTwin = static_cast<int>(i);
    const bool twin = acceptedTwin || refusedTwin >= 0;

    const uint32_t refusal = Refusal(*entry);
    entry->SetFlag(refusal);
    if (refusal != 0) {
        if (!replace) {
            if (twin)
                entry->SetFlag(CZTLibraryEntry::kRefusedSameID);
            m_refused.Add(std::move(entry));
        } else if (refusedTwin >= 0) {
            const auto at = static_cast<unsigned>(refusedTwin);
            m_refused.RemoveAt(at);
            m_refused.InsertAt(at, std::move(entry));
        } else {
            if (acceptedTwin)
                RemoveModele(id);
            m_refused.Add(std::move(entry));
        }
        return;
    }

    if (!replace) {
        if (entry->GetMUID() != 0 && FindByMUID(entry->GetMUID()))
            entry->SetFlag(CZTLibraryEntry::kRefusedSameMUID);
        if (twin)
            entry->SetFlag(CZTLibraryEntry::kRefusedSameID);
        if (entry->GetFlag(CZTLibraryEntry::kRefusedSameID | CZTLibraryEntry::kRefusedSameMUID)) {
            m_refused.Add(std::move(entry));
            return;
        }
    }

    CZTLibraryEntry* const added = entry.get();
    if (replace && acceptedTwin) {
        unsigned at = 0;
        while (at < m_accepted.Size() && m_accepted[at] != acceptedTwin)
            ++at;
        // The old entry's keys go before it does, so that no index leads to a deleted entry.
        Unindex(acceptedTwin, id);
        m_accepted.RemoveAt(at);
        m_accepted.InsertAt(at, std::move(entry));
    } else {
        m_accepted.Add(std::move(entry));
    }
    Index(added, id);
}

void CZTLibrary::Index(CZTLibraryEntry* entry, const Chaine& id)
{
    m_byID[static_cast<unsigned>(m_byID.Find(id, kFindOrAdd))].value = entry;
    // 0 stands for "no identifier": it leads to no model.
    if (entry->GetMUID() != 0)
        m_byMUID[static_cast<unsigned>(m_byMUID.Find(entry->GetMUID(), kFindOrAdd))].value = entry;
}

void CZTLibrary::Unindex(const CZTLibraryEntry* entry, const Chaine& id)
{
    const int i = m_byID.Find(id);
    if (i >= 0 && m_byID.ValueAt(static_cast<unsigned>(i)) == entry)
        m_byID.RemoveAt(static_cast<unsigned>(i));
    const int m = m_byMUID.Find(entry->GetMUID());
    if (m >= 0 && m_byMUID.ValueAt(static_cast<unsigned>(m)) == entry)
        m_byMUID.RemoveAt(static_cast<unsigned>(m));
}

bool CZTLibrary::RemoveModele(const Chaine& key)
{
    const Chaine id = CZTLibraryEntry::NormalizeKey(key);
    CZTLibraryEntry* const entry = Find(id);
    if (!entry)
        return false;
    Unindex(entry, id);
    std::unique_ptr<CZTLibraryEntry> owned;
    for (TArray<CZTLibraryEntry>* list : {&m_accepted, &m_refused})
        for (unsigned i = 0; i < list->Size() && !owned; ++i)
            if ((*list)[i] == entry)
                owned = list->Detach(i);
    return true;
}

void CZTLibrary::RemoveAll()
{
    m_byID.Free();
    m_byMUID.Free();
    m_accepted.RemoveAll();
    m_refused.RemoveAll();
}

void CZTLibrary::Sort()
{
    // Each entry goes before the first placed one whose name is not smaller: equal names end
    // in the reverse of their scan order, which a stable sort of the reversed list gives.
    std::vector<std::unique_ptr<CZTLibraryEntry>> entries;
    while (!m_accepted.IsEmpty())
        entries.push_back(m_accepted.Detach(m_accepted.Size() - 1));
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a->GetName().CompareNoCase(b->GetName()) < 0;
    });
    for (auto& entry : entries)
        m_accepted.Add(std::move(entry));
}

CZTLibraryEntry* CZTLibrary::Find(const Chaine& key) const
{
    const int i = m_byID.Find(CZTLibraryEntry::NormalizeKey(key));
    return i < 0 ? nullptr : m_byID.ValueAt(static_cast<unsigned>(i));
}

CZTLibraryEntry* CZTLibrary::FindByMUID(uint64_t muid) const
{
    const int i = muid == 0 ? -1 : m_byMUID.Find(muid);
    return i < 0 ? nullptr : m_byMUID.ValueAt(static_cast<unsigned>(i));
}

bool CZTLibrary::HasFlag(const Chaine& key, uint32_t flag) const
{
    const CZTLibraryEntry* entry = Find(key);
    return entry && entry->GetFlag(flag) != 0;
}

Chaine CZTLibrary::GetFamilyName(const Chaine& family, bool full, uint16_t language)
{
    return m_plan.GetFamilyName(family, full, language);
}

Chaine CZTLibrary::GetSectionName(const Chaine& family, const Chaine& section, uint16_t language) const
{
    return m_plan.GetSectionName(family, section, language);
}

Chaine CZTLibrary::GetPath(const Chaine& key) const
{
    const CZTLibraryEntry* entry = Find(key);
    return entry ? entry->GetPath() : Chaine();
}

Chaine CZTLibrary::GetPath(const Chaine& family, const Chaine& name) const { return GetPath(Key(family, name)); }

Chaine CZTLibrary::GetPath(const Modele& model) const
{
    return GetPath(model.family, model.formerName.IsEmpty() ? model.name : model.formerName);
}

Chaine CZTLibrary::GetPath(uint64_t muid) const
{
    const CZTLibraryEntry* entry = FindByMUID(muid);
    return entry ? entry->GetPath() : Chaine();
}

uint64_t CZTLibrary::GetMUID(const Chaine& key) const
{
    const CZTLibraryEntry* entry = Find(key);
    return entry ? entry->GetMUID() : 0;
}

uint64_t CZTLibrary::GetMUID(const Chaine& family, const Chaine& name) const { return GetMUID(Key(family, name)); }

bool CZTLibrary::MUIDExist(uint64_t muid) const { return FindByMUID(muid) != nullptr; }

bool CZTLibrary::GetModeleInfos(uint64_t muid, Chaine& family, Chaine& name) const
{
    const CZTLibraryEntry* entry = FindByMUID(muid);
    if (!entry)
        return false;
    family = entry->GetFamilyID();
    name = entry->GetName();
    return true;
}

bool CZTLibrary::IsInFilter(const CZTLibraryEntry& entry, const CZTLibraryFilter* filter)
{
    if (!filter)
        return true;
    if ((!entry.GetCountry().IsEmpty() || !filter->GetCountry().IsEmpty()) &&
        !entry.GetCountry().EqualsNoCase(filter->GetCountry()))
        return false;
    const PTableau<Chaine>& order = filter->GetCurrentSortOrder();
    return order.IsEmpty() || entry.SortAttributes().IsCompatible(order, filter->GetDefaultRubric());
}

PTableau<CZTLibraryEntry*> CZTLibrary::GetFilteredModeles(uint8_t value, uint8_t mask,
                                                          const CZTLibraryFilter* filter) const
{
    PTableau<CZTLibraryEntry*> entries;
    for (const auto& entry : m_accepted)
        if (IsInFilter(*entry, filter) && (entry->GetSelectionFlags() & mask) == (value & mask))
            entries.Add(entry.get());
    return entries;
}

PTableau<CZTLibraryEntry*> CZTLibrary::GetFilteredModeles(const CZTLibraryFilter* filter) const
{
    return GetFilteredModeles(0, 0, filter);
}

int CZTLibrary::GetModeles(PTableau<Chaine>& names, const Chaine& family, const CZTLibraryFilter* filter) const
{
    names.Free();
    for (const auto& entry : m_accepted)
        if (IsInFilter(*entry, filter) && entry->GetFamilyID().EqualsNoCase(family))
            names.Add(entry->GetName());
    return static_cast<int>(names.Size());
}

int CZTLibrary::GetRefusedModeles(PTableau<Chaine>& names, const Chaine& family) const
{
    names.Free();
    for (const auto& entry : m_refused)
        if (entry->GetFamilyID().EqualsNoCase(family))
            names.Add(entry->GetName());
    return static_cast<int>(names.Size());
}
