#include "engine/model/CExtendedModele.h"

#include <mutex>

#include "engine/model/PrnFieldAccess.h"
#include "engine/entry/EngineEntry.h"
#include "model/library/ObjLib.h"
#include "model/objects/ObjLocRemplacable.h"

namespace {

bool LoadThroughLibrary(const Chaine& path, Modele& model, uint32_t flags)
{
    ObjLib library(nullptr, nullptr);
    return library.LoadModeleFromPath(path, &model, flags);
}

std::mutex g_loaderLock;
CExtendedModele::Loader g_loader;

CExtendedModele::Loader CurrentLoader()
{
    std::lock_guard<std::mutex> lock(g_loaderLock);
    return g_loader ? g_loader : CExtendedModele::Loader(LoadThroughLibrary);
}

// Numbers come from the model file: one past this is not indexed rather than making the
// index as large as any number a file may hold.
constexpr uint32_t kMaxSectionNumber = 0xFFFF;

void IndexSheet(const Feuille& sheet, PTableau<Section*>& index)
{
    for (unsigned i = 0; i < sheet.sections.Size(); ++i)
        index.Add(nullptr);
    for (const auto& section : sheet.sections) {
        if (section && section->value <= kMaxSectionNumber)
            index.SetAtGrow(section->value, section.get());
    }
}

void ResetSheetFields(const Feuille& sheet)
{
    for (const auto& section : sheet.sections) {
        if (!section)
            continue;
        for (const auto& object : section->objects)
            if (auto* text = dynamic_cast<ObjLocRemplacable*>(object.get()))
                text->ResetFields();
    }
}

} // namespace

CExtendedModele::Loader CExtendedModele::SetLoader(Loader loader)
{
    std::lock_guard<std::mutex> lock(g_loaderLock);
    Loader previous = std::move(g_loader);
    g_loader = std::move(loader);
    return previous;
}

CExtendedModele::CExtendedModele() = default;

CExtendedModele::~CExtendedModele()
{
    ResetFields();
    m_factory.ReleaseAll();
}

bool CExtendedModele::LoadFromLibrary(const Chaine& path)
{
    const uint32_t flags = NUVPrn::IsInteractive() ? 0 : kLoadSilent;
    if (!CurrentLoader()(path, *this, flags))
        return false;
    IndexObjects();
    return true;
}

int32_t CExtendedModele::AddRef() { return m_refs.fetch_add(1) + 1; }

int32_t CExtendedModele::Release()
{
    // The count the decrement leaves decides: two last releases cannot both delete.
    const int32_t left = m_refs.fetch_sub(1) - 1;
    if (left > 0)
        return left;
    delete this;
    return 0;
}

void CExtendedModele::IndexObjects()
{
    IndexSheet(*pageSheet, m_firstIndex);
    if (wallSheet)
        IndexSheet(*wallSheet, m_secondIndex);
}

int CExtendedModele::SectionIndex(int kind) const
{
    const int n = static_cast<int>(pageSheet->sections.Size());
    const bool three = pageSectionFlag != 0;
    switch (kind) {
    case 1: return 0;
    case 2: return three ? 1 : 0;
    case 3: return three ? 2 : 0;
    case 4: return n - 1;
    case 5: return three ? n - 2 : n - 1;
    case 6: return three ? n - 3 : n - 1;
    default: return -1;
    }
}

bool CExtendedModele::SheetUsesField(const Feuille* sheet, const Chaine& name, bool asField)
{
    if (!sheet)
        return false;
    for (const auto& section : sheet->sections)
        if (section && section->HasField(name, asField))
            return true;
    return false;
}

void CExtendedModele::ResetFields()
{
    ResetSheetFields(*pageSheet);
    if (UsesWallSheet() && wallSheet)
        ResetSheetFields(*wallSheet);
    delete m_fieldAccess;
    m_fieldAccess = nullptr;
}
