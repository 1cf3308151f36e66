#include "engine/model/CPrintModele.h"

#include "engine/model/CExtendedModele.h"
#include "dico/ILinkEngine.h"

CPrintModele::~CPrintModele()
{
    if (m_model)
        m_model->Release();
    EndLinks();
}

bool CPrintModele::SetModele(CExtendedModele* model)
{
    m_model = model;
    if (m_model)
        m_model->AddRef();
    RegisterCharts();
    return true;
}

void CPrintModele::RegisterCharts()
{
    if (!m_model)
        return;
    const PTableau<Section*>& first = m_model->FirstSheetIndex();
    for (unsigned i = 0; i < first.Size(); ++i)
        if (const Section* section = first.GetAt(i))
            m_charts.AddSection(*section);
    if (!m_model->UsesWallSheet() || !m_model->wallSheet)
        return;
    const PTableau<Section*>& second = m_model->SecondSheetIndex();
    for (unsigned i = 0; i < second.Size(); ++i)
        if (const Section* section = second.GetAt(i))
            m_charts.AddSection(*section);
}

Section* CPrintModele::GetSectionByNumber(int number, bool firstSheet) const
{
    if (!m_model || number < 0)
        return nullptr;
    const PTableau<Section*>& index = firstSheet ? m_model->FirstSheetIndex() : m_model->SecondSheetIndex();
    return index.GetAt(static_cast<unsigned>(number));
}

bool CPrintModele::IsUsingField(const Chaine& name) const
{
    if (!m_model)
        return false;
    if (CExtendedModele::SheetUsesField(m_model->pageSheet.get(), name, false))
        return true;
    return m_model->UsesWallSheet() && CExtendedModele::SheetUsesField(m_model->wallSheet.get(), name, false);
}

bool CPrintModele::SectionUsesField(int index, const Chaine& name) const
{
    // The shared model is only read here: an index beyond the sections does not grow them.
    if (!m_model || index < 0)
        return false;
    const Section* section = m_model->pageSheet->sections.GetAt(static_cast<unsigned>(index));
    return section && section->HasField(name, false);
}
