// The model's first binding to a dictionary: print variables registered, field objects bound
// to their variables, texts given the field access, the names later runs declare recorded.
#include <mutex>

#include "dico/DDico.h"
#include "dico/DFormula.h"
#include "dico/ILinkEngine.h"
#include "engine/model/PrnFieldAccess.h"
#include "engine/model/CExtendedModele.h"
#include "engine/request/SPrintBase.h"
#include "foundation/collections/EWordCounter.h"
#include "model/objects/ObjLocRemplacable.h"

namespace {

// With `asField` the name is shown by a field object of the section; otherwise it is only
// used, and keeps the flag it has.
void EnterName(Section& section, const Chaine& name, bool asField)
{
    const int i = section.fieldIndex.Find(name, kFindOrAdd);
    if (asField)
        section.fieldIndex[static_cast<unsigned>(i)].value = true;
}

Chaine Trimmed(Chaine text)
{
    text.TrimLeftChar(' ');
    text.TrimRightChar(' ');
    return text;
}

// The names a formula reads, entered in the section; an indexed name enters its base too.
void EnterFormulaNames(Section& section, const DVariable* variable)
{
    if (!variable)
        return;
    const DFormula formula(0, variable->GetRubric(), variable, 0, nullptr);
    const PTableau<Chaine>& first = formula.GetFirstNames();
    for (unsigned i = 0; i < first.Size(); ++i)
        EnterName(section, first.GetAt(i), false);
    const PTableau<Chaine>& second = formula.GetSecondNames();
    for (unsigned i = 0; i < second.Size(); ++i) {
        const Chaine name = second.GetAt(i);
        EnterName(section, name, false);
        const int bracket = name.FindChar('[');
        if (bracket >= 0)
            EnterName(section, Trimmed(name.Left(bracket)), false);
    }
}

} // namespace

bool CExtendedModele::BindToDictionary(DDico* dico, ILinkEngine* engine)
{
    std::lock_guard<sys::CriticalSection> lock(m_lock);
    if (m_dico || IsBound())
        return false;
    m_dico = dico;
    m_factory.SetContextId(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(this)));
    m_factory.SetHandler(dico ? dico->GetDicoHandler() : nullptr);
    m_factory.ReleaseAll();
    m_factory.RegisterVarList(&printVars);

    m_fieldAccess = new PrnFieldAccess(engine, dico, this);
    BindSheet(dico, pageSheet.get(), engine);
    if (UsesWallSheet())
        BindSheet(dico, wallSheet.get(), engine);
    DeclareFormulaNames(engine);
    // Runs that test the flag without the lock see a model bound in full, or not at all.
    m_bound.store(true, std::memory_order_release);
    return true;
}

void CExtendedModele::DeclareFormulaNames(ILinkEngine* engine)
{
    const CPrintVarList& list = m_factory.GetList();
    for (unsigned v = 0; v < list.Size(); ++v) {
        const DVariable* variable = m_factory.FindDicoVariable(list.At(v).name);
        if (!variable)
            continue;
        const DFormula formula(0, variable->GetRubric(), variable, 0, nullptr);
        const PTableau<Chaine>& names = formula.GetFirstNames();
        for (unsigned i = 0; i < names.Size(); ++i) {
            const Chaine name = names.GetAt(i);
            if (m_links.Find(name, kFindExact) >= 0)
                continue;
            const unsigned entry = static_cast<unsigned>(m_links.Find(name, kFindOrAdd));
            const int declared = engine ? engine->DeclareLink(name, m_links[entry].value) : 0;
            if (declared >= 0)
                m_linkNames.Add(name);
        }
    }
}

void CExtendedModele::BindSheet(DDico* dico, Feuille* sheet, ILinkEngine* engine)
{
    if (!sheet)
        return;
    Chaine rubricPage;
    rubricPage.Format("%s.Page", family.GetString());
    const Chaine pageNames[2] = {Chaine("Systeme.Page"), rubricPage};
    for (const auto& section : sheet->sections) {
        if (!section)
            continue;
        for (const auto& object : section->objects) {
            if (!object)
                continue;
            switch (object->GetKind()) {
            case kKindLocChamp:
                BindField(dico, sheet, *section, static_cast<ObjLocChamp&>(*object), engine, pageNames);
                break;
            case kKindLocText:
            case kKindLocRtf:
                BindText(*section, *object, engine);
                break;
            default:
                break;
            }
        }
    }
}

void CExtendedModele::BindField(DDico* dico, Feuille* sheet, Section& section, ObjLocChamp& field,
                                ILinkEngine* engine, const Chaine (&pageNames)[2])
{
    const Chaine& name = field.fieldName;
    if (name.EqualsNoCase(pageNames[0]) || name.EqualsNoCase(pageNames[1])) {
        field.pageNumber = 1;
        field.variable = dico ? dico->FindVariable("systeme", "page") : nullptr;
        field.printVarKind = 0;
        return;
    }
    field.arrayIndex = GetIndiceFromPath(name);
    if (engine && engine->DeclareLink(name, field.link) < 0) {
        field.variable = nullptr;
        field.printVarKind = 0;
        return;
    }
    m_linkNames.Add(name);
    EnterName(section, name, true);

    const Chaine fullName = engine ? field.link.rubric + "." + field.link.variable : name;
    if (printVars.Exists(fullName)) {
        field.variable = m_factory.FindDicoVariable(fullName);
        field.printVar = printVars.GetVar(fullName);
        field.printVarKind = field.printVar->kind;
        if (field.printVarKind == CPrintVar::kRecap) {
            m_totals.Find(&field, kFindOrAdd);
            const CPrintVar& total = *field.printVar;
            if (!total.recapSection.IsEmpty()) {
                const int at = sheet->FindSectionIndex(total.recapSection);
                if (Section* accumulating = at >= 0 ? sheet->sections.GetAt(static_cast<unsigned>(at)) : nullptr)
                    EnterName(*accumulating, total.recapField, false);
            }
        } else {
            EnterFormulaNames(section, field.variable);
        }
        return;
    }
    if (!dico)
        field.variable = nullptr;
    else if (engine)
        field.variable = dico->FindVariable(field.link.rubric, field.link.variable);
    else
        field.variable = dico->FindVariable(name);
    field.printVarKind = 0;
}

void CExtendedModele::BindText(Section& section, ObjBase& object, ILinkEngine* engine)
{
    if (engine) {
        EWordCounter counter;
        object.CollectFields(counter);
        const bool rich = object.GetKind() == kKindLocRtf;
        for (unsigned i = 0; i < counter.Size(); ++i) {
            const Chaine name = counter.KeyAt(i);
            LinkDescriptor discarded;
            const bool declared = engine->DeclareLink(name, discarded) >= 0;
            if (declared)
                m_linkNames.Add(name);
            if (declared || rich)
                EnterName(section, name.BeforeFirst(','), false);
        }
    }
    static_cast<ObjLocRemplacable&>(object).Parse(m_fieldAccess);
}

void CExtendedModele::AddLinkRubrics(ILinkEngine* engine, SPrintBase* request)
{
    if (!engine || !request)
        return;
    for (unsigned i = 0; i < m_links.Size(); ++i) {
        const Chaine& name = m_links.KeyAt(i);
        const int dot = name.ReverseFindChar('.');
        const Chaine rubric = dot < 0 ? Chaine() : name.Left(dot);
        PTableau<const DDicoBase*> path;
        void* record = engine->ResolveLink(m_links.ValueAt(i), path, request);
        request->AddRubricToReport(rubric, record);
    }
}

void CExtendedModele::RefreshLinks(ILinkEngine* engine, const IBufferProvider* provider)
{
    if (!engine)
        return;
    for (unsigned i = 0; i < m_links.Size(); ++i)
        engine->GetLinkedRecord(m_links.ValueAt(i), provider);
}
