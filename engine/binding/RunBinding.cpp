// One run's side of the binding: its link engine, the records of its fields and links, and
// the running totals it keeps in the dictionary's buffers.
#include "dico/DDico.h"
#include "dico/ILinkEngine.h"
#include "dico/LinkEngineFactory.h"
#include "engine/model/CExtendedModele.h"
#include "engine/model/CPrintModele.h"
#include "engine/request/SPrintBase.h"
#include "model/objects/ObjLocRemplacable.h"

namespace {

constexpr const char* kFirstPageHeader = "En-t\xEAte de Page Premi\xE8re";
constexpr const char* kPageStart = "D\xE9" "but de page";
constexpr const char* kPageEnd = "Fin de page";

} // namespace

void CPrintModele::BindVariables(DDico* dico, ILinkEngineFactory* factory, SPrintBase* request)
{
    m_links.request = request;
    m_links.linkEngine = factory ? factory->CreateLinkEngine(dico) : nullptr;
    if (!m_model)
        return;
    // A model another run is binding is waited for under its lock; one bound before (by this
    // call's rival too) gets this run's declarations.
    if (!m_model->IsBound() && m_model->BindToDictionary(dico, m_links.linkEngine))
        return;
    if (!m_links.linkEngine)
        return;
    const PTableau<Chaine>& names = m_model->GetLinkNames();
    PTableau<Chaine> unique;
    for (unsigned i = 0; i < names.Size(); ++i) {
        const Chaine name = names.GetAt(i);
        bool seen = false;
        for (unsigned j = 0; j < unique.Size() && !seen; ++j)
            seen = unique.GetAt(j) == name;
        if (!seen)
            unique.Add(name);
    }
    for (unsigned i = 0; i < unique.Size(); ++i) {
        LinkDescriptor discarded;
        m_links.linkEngine->DeclareLink(unique.GetAt(i), discarded);
    }
}

bool CPrintModele::StartLinks() { return !m_links.linkEngine || m_links.linkEngine->Start() >= 0; }

void CPrintModele::AddLinkRubrics(SPrintBase* request)
{
    if (m_model)
        m_model->AddLinkRubrics(m_links.linkEngine, request);
}

void* CPrintModele::GetRecord(const ObjLocChamp& field) const
{
    if (!m_links.linkEngine)
        return m_links.request ? const_cast<void*>(m_links.request->GetRecord()) : nullptr;
    PTableau<const DDicoBase*> path;
    return m_links.linkEngine->ResolveLink(field.link, path, m_links.request);
}

void* CPrintModele::GetLinkedRecord(const LinkDescriptor& descriptor) const
{
    return m_links.linkEngine ? m_links.linkEngine->GetLinkedRecord(descriptor, m_links.request) : nullptr;
}

void CPrintModele::RefreshLinks()
{
    if (m_model)
        m_model->RefreshLinks(m_links.linkEngine, m_links.request);
}

void CPrintModele::StartTotals()
{
    if (!m_model)
        return;
    const PUniqueT<ObjLocChamp*>& totals = m_model->Totals();
    for (unsigned i = 0; i < totals.Size(); ++i) {
        const ObjLocChamp& field = *totals.GetAt(i);
        if (!field.variable)
            continue;
        void* record = GetRecord(field);
        field.variable->NewBuffer(record, -1);
        field.variable->Zero(field.variable->GetFieldAdr(record));
    }
}

void CPrintModele::StepTotals(const Section& played)
{
    if (!m_model)
        return;
    const PUniqueT<ObjLocChamp*>& totals = m_model->Totals();
    DDico* dico = nullptr;
    for (unsigned i = 0; i < totals.Size(); ++i) {
        const ObjLocChamp& field = *totals.GetAt(i);
        const CPrintVar* total = field.printVar;
        if (!total || !field.variable)
            continue;
        const bool accumulates = total->recapSection.IsEmpty() ? played.HasField(total->recapField, true)
                                                                : total->recapSection.EqualsNoCase(played.name);
        if (!accumulates)
            continue;
        if (!dico)
            dico = field.variable->GetDicoHandler()->GetDico();
        void* address = field.variable->GetFieldAdr(GetRecord(field));
        if (field.link.path.Size() > 1)
            dico->Step(GetLinkedRecord(field.link), field.variable, address);
        else
            dico->Step(static_cast<const IBufferProvider*>(m_links.request), field.variable, address);
    }
}

void CPrintModele::ResetTotals(int number, const Chaine& name)
{
    if (!m_model)
        return;
    const int sections = static_cast<int>(m_model->pageSheet->sections.Size());
    const PUniqueT<ObjLocChamp*>& totals = m_model->Totals();
    for (unsigned i = 0; i < totals.Size(); ++i) {
        const ObjLocChamp& field = *totals.GetAt(i);
        if (!field.printVar || !field.variable)
            continue;
        const Chaine& reset = field.printVar->sectionRef;
        const bool zero = (number >= 0 && number <= 2 && reset.EqualsNoCase(kPageStart)) ||
                          (number >= sections - 3 && reset.EqualsNoCase(kPageEnd)) ||
                          (reset.EqualsNoCase(name) && !reset.EqualsNoCase(kFirstPageHeader));
        if (zero)
            field.variable->Zero(field.variable->GetFieldAdr(GetRecord(field)));
    }
}

void CPrintModele::EndTotals()
{
    if (!m_model)
        return;
    const PUniqueT<ObjLocChamp*>& totals = m_model->Totals();
    for (unsigned i = 0; i < totals.Size(); ++i) {
        const ObjLocChamp& field = *totals.GetAt(i);
        if (field.variable)
            field.variable->DeleteBuffer(field.variable->GetFieldAdr(GetRecord(field)));
    }
}

void CPrintModele::EndLinks()
{
    if (ILinkEngine* engine = m_links.linkEngine) {
        m_links.linkEngine = nullptr;
        engine->Release();
    }
}
