#include "model/printvars/CPrintVarFactory.h"

#include "dico/DDico.h"
#include "dico/DDicoHandler.h"

namespace {

// What a print variable is created with and then carries in the dictionary.
constexpr int kCreationFlags = 0x41;
constexpr uint32_t kNodeFlags = 0x40102;

// Characters that continue a name: a name found inside a longer one is not that name.
bool IsNameChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == '.' ||
           u >= 0x80;
}

void ReplaceWholeName(Chaine& text, const Chaine& name, const Chaine& replacement)
{
    int start = 0;
    for (int at = text.Find(name, false, start); at >= 0; at = text.Find(name, false, start)) {
        const int end = at + name.GetLength();
        const bool whole = (at == 0 || !IsNameChar(text[at - 1])) && !IsNameChar(text[end]);
        if (!whole) {
            start = at + 1;
            continue;
        }
        text.ReplaceRange(at, name.GetLength(), replacement);
        start = at + replacement.GetLength();
    }
}

Chaine AfterFirstDot(const Chaine& name)
{
    const int dot = name.FindChar('.');
    return dot < 0 ? Chaine() : name.Mid(dot + 1);
}

uint32_t DisplayFlagsOf(int valueType)
{
    switch (valueType) {
    case 0: return 0x40;
    case 2:
    case 20: return 8;
    case 19: return 1;
    default: return 4;
    }
}

DDico* DicoOf(const DDicoHandler* handler) { return handler ? handler->GetDico() : nullptr; }

} // namespace

CPrintVarFactory::CPrintVarFactory(DDicoHandler* handler)
    : m_handler(handler), m_ownList(std::make_unique<CPrintVarList>()), m_list(m_ownList.get())
{
}

CPrintVarFactory::~CPrintVarFactory() = default;

const CPrintVar& CPrintVarFactory::EmptyVariable()
{
    static const CPrintVar empty;
    return empty;
}

Chaine CPrintVarFactory::SuffixedName(const Chaine& name) const
{
    if (m_contextId == 0)
        return name;
    Chaine suffixed;
    suffixed.Format("%s\xB0%x", name.GetString(), m_contextId);
    return suffixed;
}

Chaine CPrintVarFactory::SuffixNames(const Chaine& text) const
{
    Chaine result = text;
    if (m_contextId == 0)
        return result;
    for (unsigned i = 0; i < m_list->Size(); ++i) {
        const Chaine name = m_list->At(i).name;
        if (name.IsEmpty())
            continue;
        const Chaine suffixed = SuffixedName(name);
        if (result.Find(suffixed) < 0)
            ReplaceWholeName(result, name, suffixed);
    }
    return result;
}

void CPrintVarFactory::SetList(CPrintVarList* list)
{
    m_list = list ? list : m_ownList.get();
    for (unsigned i = 0; i < m_list->Size(); ++i)
        DefineVariable(m_list->At(i));
}

Chaine CPrintVarFactory::DicoForm(const Chaine& name)
{
    const int cached = m_names.Find(name, kFindExact);
    if (cached >= 0)
        return m_names.GetAt(static_cast<unsigned>(cached)).value;
    DDicoLock lock(m_handler);
    const DDicoBase* rubric = GetObj(DicoOf(m_handler), name, true);
    if (!rubric || rubric->GetKind() != kDicoCategoryRubric)
        return name;
    const Chaine form = rubric->GetDDFName() + "." + AfterFirstDot(name);
    m_names[static_cast<unsigned>(m_names.Find(name, kFindOrAdd))].value = form;
    return form;
}

uint32_t CPrintVarFactory::AddRef(const Chaine& name) { return m_list->AddRef(DicoForm(name)); }

uint32_t CPrintVarFactory::Release(const Chaine& name)
{
    const uint32_t count = m_list->Release(DicoForm(name));
    if (count != 0)
        return count;
    m_names.RemoveKey(name);
    DDicoLock lock(m_handler);
    DDicoBase* object = GetObj(DicoOf(m_handler), SuffixedName(name), false);
    if (!object)
        return 0;
    for (unsigned i = m_calculations.Size(); i-- > 0;)
        if (m_calculations.GetAt(i) == object)
            m_calculations.RemoveAt(i);
    object->RemoveItem(1, 0);
    return 0;
}

void CPrintVarFactory::ReleaseAll()
{
    while (!m_list->IsEmpty()) {
        const Chaine name = m_list->At(0).name;
        const unsigned before = m_list->Size();
        // Releasing down to 0 one by one would take as many calls as the count, which a
        // model file sets; one call from a count of 1 has the same end.
        m_list->SetCount(DicoForm(name), 1);
        Release(name);
        if (m_list->Size() == before) {
            // The list knows the variable under a name that is not its dictionary form.
            m_list->SetCount(name, 1);
            m_list->Release(name);
        }
    }
    m_list->RemoveAll();
}

DVariable* CPrintVarFactory::FindDicoVariable(const Chaine& name) const
{
    DDicoLock lock(m_handler);
    DDicoBase* object = GetObj(DicoOf(m_handler), SuffixedName(name), false);
    return object && object->GetKind() == kDicoCategoryVariable ? static_cast<DVariable*>(object) : nullptr;
}

DDicoBase* CPrintVarFactory::DefineVariable(const CPrintVar& variable)
{
    DDicoLock lock(m_handler);
    DDico* dico = DicoOf(m_handler);
    DDicoBase* rubric = GetObj(dico, variable.name, true);
    if (!rubric || rubric->GetKind() != kDicoCategoryRubric)
        return nullptr;

    DDicoBase* parent = rubric;
    if (DDicoBase* secondary = rubric->GetSecondaryNode()) {
        DDicoLock walk(secondary->GetDicoHandler());
        for (DDicoBase* child = DDicoBase::GetFirstChild(secondary, kDicoBrowseAll); child;
             child = DDicoBase::GetNextItem(child, kDicoBrowseAll)) {
            if (child->GetNodeKind() == kDicoGroup) {
                parent = child;
                break;
            }
        }
    }

    const Chaine dicoName = SuffixedName(AfterFirstDot(variable.name));
    if (DDicoBase* created = parent->CreateItem(kDicoRunTimeVariable, dicoName, kCreationFlags))
        created->SetItemFlags(kNodeFlags);

    DVariable* defined = FindDicoVariable(variable.name);
    if (!defined)
        return nullptr;
    defined->SetValueType(variable.valueType);
    if (variable.kind == CPrintVar::kCalc) {
        defined->SetStorageClass(kDicoCalculated);
        defined->SetFormula(SuffixNames(variable.definition));
    } else if (variable.kind == CPrintVar::kRecap) {
        if (!variable.recapField.IsEmpty()) {
            Chaine formula = variable.recapField;
            if (const DDicoBase* field = GetObj(dico, SuffixNames(variable.recapField), false)) {
                field->GetFullDDFName(formula);
                const int bracket = variable.recapField.FindChar('[');
                if (bracket >= 0)
                    formula += variable.recapField.Mid(bracket);
            }
            defined->SetFormula(SuffixNames(formula));
        }
        defined->SetStorageClass(kDicoRunningTotal);
        defined->SetFunction(variable.function);
    }
    defined->SetDisplayFlags(DisplayFlagsOf(variable.valueType));

    if (variable.kind == CPrintVar::kCalc) {
        bool known = false;
        for (unsigned i = 0; i < m_calculations.Size() && !known; ++i)
            known = m_calculations.GetAt(i) == defined;
        if (!known)
            m_calculations.Add(defined);
    }
    return defined;
}

const CPrintVar& CPrintVarFactory::CreateVariable(int32_t kind, const Chaine& rubricName)
{
    DDico* dico = DicoOf(m_handler);
    DDicoLock lock(m_handler);
    const DRubric* rubric = dico ? dico->FindRubric(rubricName) : nullptr;
    if (!rubric)
        return EmptyVariable();
    const char* prefix = kind == CPrintVar::kCalc ? "Calc" : "Recap";
    Chaine name;
    for (int n = 1;; ++n) {
        Chaine candidate;
        candidate.Format("%s%02d", prefix, n);
        name = rubric->GetDDFName() + "." + candidate;
        // Defined variables carry the context suffix, so the list is asked as well.
        if (!rubric->FindVariable(candidate) && !m_list->Contains(name))
            break;
    }
    CPrintVar& created = m_list->Create(kind, name);
    DefineVariable(created);
    return created;
}

CPrintVar& CPrintVarFactory::AddVariable(const CPrintVar& variable)
{
    CPrintVar& added = m_list->Create(variable.kind, variable.name);
    added = variable;
    DefineVariable(added);
    return added;
}
