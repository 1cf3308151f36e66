#include "model/library/CZTLibraryFilter.h"

#include "dico/DDicoHandler.h"
#include "dico/DKey.h"

CZTLibraryFilter::CZTLibraryFilter(const CZTLibraryFilter* other)
{
    if (other)
        *this = *other;
}

void CZTLibraryFilter::SetCurrentSortOrder(const PTableau<Chaine>& names, const Chaine& defaultRubric)
{
    m_sortOrder = names;
    m_defaultRubric = defaultRubric;
}

void CZTLibraryFilter::SetCurrentSortOrder(const Chaine& names, const Chaine& defaultRubric)
{
    SetCurrentSortOrder(names.Split(','), defaultRubric);
}

void CZTLibraryFilter::SetCurrentSortOrder(const DDicoHandler* handler, const PTableau<uint32_t>& ids)
{
    PTableau<Chaine> names;
    for (unsigned i = 0; i < ids.Size(); ++i) {
        Chaine name;
        if (const DDicoBase* item = handler ? handler->GetItem(ids.GetAt(i)) : nullptr)
            item->GetFullDDFName(name);
        names.Add(name);
    }
    SetCurrentSortOrder(names, Chaine());
}

void CZTLibraryFilter::SetCurrentSortOrder(const DKey* key)
{
    PTableau<Chaine> names;
    if (key) {
        const DDicoLock lock(key->GetDicoHandler());
        for (const DDicoBase* segment = DDicoBase::GetFirstChild(key, kDicoBrowseAll); segment;
             segment = DDicoBase::GetNextItem(segment, kDicoBrowseAll)) {
            Chaine name;
            const auto* attached = dynamic_cast<const DSegmentAttached*>(segment);
            if (attached && attached->GetAttachedVariable())
                attached->GetAttachedVariable()->GetFullDDFName(name);
            names.Add(name);
        }
    }
    SetCurrentSortOrder(names, Chaine());
}
