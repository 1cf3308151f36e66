#include "dico/DicoBuilder.h"

#include <cstring>

#include "dico/DicoValue.h"

namespace {
// A variable that cannot be made stands in nowhere: its setters have nothing to change.
DVariable* Checked(DicoBuilder& owner, DVariable* v, const char* name)
{
    if (!v)
        owner.Fail(std::string("variable ") + (name ? name : "") + " cannot be made");
    return v;
}
} // namespace

using V = DicoBuilder::Variable;

V& V::Header(const char* text) { if (m_node) m_node->SetHeader(text); return *this; }
V& V::Description(const char* text) { if (m_node) m_node->SetDescription(text); return *this; }
V& V::Dim(int dim)
{
    if (m_node && !m_node->SetArrayDim(dim))
        m_owner.Fail("bad array dimension for " + std::string(m_node->GetDDFName().GetString()));
    return *this;
}
V& V::Flags(uint32_t flags) { if (m_node) m_node->SetItemFlags(flags); return *this; }
V& V::Temporary() { if (m_node) m_node->SetTemporary(true); return *this; }
V& V::Storage(int storageClass) { if (m_node) m_node->SetStorageClass(storageClass); return *this; }
V& V::ValueKind(int kind) { if (m_node) m_node->SetValueKind(kind); return *this; }
V& V::Formula(const char* text) { if (m_node) m_node->SetFormula(text); return *this; }
V& V::Function(uint8_t code) { if (m_node) m_node->SetFunction(code); return *this; }
V& V::Precision(int precision) { if (m_node) m_node->SetPrecision(precision); return *this; }
V& V::ControlSize(int size) { if (m_node) m_node->SetControlSize(size); return *this; }
V& V::Accelerator(uint32_t accelerator) { if (m_node) m_node->SetAccelerator(accelerator); return *this; }
V& V::Countries(const char* countries) { if (m_node) m_node->SetCountries(countries); return *this; }
V& V::NotForGlobalMacros() { if (m_node) m_node->SetForGlobalMacros(false); return *this; }
V& V::Structure(const char* rubric) { if (m_node) m_node->SetStructure(rubric); return *this; }

V& V::Default(long double value)
{
    if (!m_node)
        return *this;
    uint8_t bytes[8] = {};
    if (m_node->GetSize() > 8 || dico::IsObject(m_node->GetValueType()) ||
        !dico::WriteNumber(m_node->GetValueType(), bytes, static_cast<uint32_t>(m_node->GetSize()), value))
        m_owner.Fail("no numeric default for " + std::string(m_node->GetDDFName().GetString()));
    else
        m_node->SetDefault(bytes);
    return *this;
}

using R = DicoBuilder::Rubric;

R& R::Header(const char* text) { if (m_node) m_node->SetHeader(text); return *this; }
R& R::Description(const char* text) { if (m_node) m_node->SetDescription(text); return *this; }

V R::Var(const char* name, int valueType, int size)
{
    DVariable* v = m_node ? m_node->AddVariable(name, valueType, size) : nullptr;
    return V(m_owner, Checked(m_owner, v, name));
}

V R::Calc(const char* name, int valueType, const char* formula)
{
    DVariable* v = m_node ? m_node->AddVariable(name, valueType, -1, kDicoCalcVariable) : nullptr;
    if (v)
        v->SetFormula(formula);
    return V(m_owner, Checked(m_owner, v, name));
}

R& R::Key(const char* name, std::initializer_list<const char*> segments)
{
    DKey* key = m_node ? m_node->AddKey(name) : nullptr;
    if (!key) {
        m_owner.Fail(std::string("key ") + name + " cannot be made");
        return *this;
    }
    for (const char* segment : segments) {
        if (!key->AddSegment(m_node->FindVariable(segment)))
            m_owner.Fail(std::string("key ") + name + ": no variable " + segment);
    }
    return *this;
}

R& R::Link(const char* name, const char* linkedKey, std::initializer_list<const char*> fields)
{
    if (!m_node)
        return *this;
    DKey* key = dynamic_cast<DKey*>(GetObj(m_node->GetDico(), linkedKey, false));
    DLink* link = key ? m_node->AddLink(name, key) : nullptr;
    if (!link) {
        m_owner.Fail(std::string("link ") + name + " cannot be made");
        return *this;
    }
    if (static_cast<int>(fields.size()) != key->GetChildCount())
        m_owner.Fail(std::string("link ") + name + ": one field per segment of " + linkedKey);
    for (const char* field : fields) {
        if (!link->AddField(m_node->FindVariable(field)))
            m_owner.Fail(std::string("link ") + name + ": no variable " + field);
    }
    return *this;
}

R& R::Group(const char* part, const char* group)
{
    if (!m_node)
        return *this;
    DDicoBase* node = m_node->GetSecondaryNode();
    if (!node)
        node = m_node->AddSecondaryNode(part);
    if (!node || !node->GetDDFName().EqualsNoCase(part) || !node->CreateItem(kDicoGroup, group, 0))
        m_owner.Fail(std::string("group ") + group + " cannot be made");
    return *this;
}

DicoBuilder::DicoBuilder(const Chaine& path) : m_dico(std::make_unique<DDico>(path)) {}

R DicoBuilder::AddRubric(const char* name, int kind)
{
    DRubric* rubric = m_dico->AddRubric(name, kind);
    if (!rubric)
        Fail(std::string("rubric ") + (name ? name : "") + " cannot be made");
    return R(*this, rubric);
}

R DicoBuilder::Existing(const char* name)
{
    DRubric* rubric = m_dico->FindRubric(name);
    if (!rubric)
        Fail(std::string("no rubric ") + (name ? name : ""));
    return R(*this, rubric);
}

DicoBuilder& DicoBuilder::Alias(const char* alias, const char* rubric)
{
    if (!m_dico->AddAlias(alias, rubric))
        Fail(std::string("alias ") + alias + " cannot be made");
    return *this;
}

DicoBuilder& DicoBuilder::Country(const char* country)
{
    m_dico->SetCountry(country);
    return *this;
}

void DicoBuilder::Fail(std::string_view reason)
{
    if (m_error.empty())
        m_error = reason;
}

std::unique_ptr<DDico> DicoBuilder::Finish()
{
    if (!m_dico || Failed())
        return nullptr;
    for (int i = 0; i < m_dico->GetChildCount(); ++i) {
        auto* rubric = static_cast<DRubric*>(m_dico->GetChildAt(i));
        rubric->Layout();
        if (const DVariable* v = rubric->GetOversizedVariable()) {
            Fail(std::string("rubric ") + rubric->GetDDFName().GetString() + ": variable " + v->GetDDFName().GetString() +
                 " would end the record beyond " + std::to_string(DRubric::kMaxRecordSize) + " bytes");
            return nullptr;
        }
    }
    return std::move(m_dico);
}

bool SetRecordValue(const DVariable& variable, void* record, int index, std::string_view text)
{
    void* place = variable.GetFieldAdrInMappedRecord(record, index);
    return place && dico::WriteText(variable.GetValueType(), place, static_cast<uint32_t>(variable.GetSize()), text);
}

bool SetRecordNumber(const DVariable& variable, void* record, int index, long double value)
{
    void* place = variable.GetFieldAdrInMappedRecord(record, index);
    return place && dico::WriteNumber(variable.GetValueType(), place, static_cast<uint32_t>(variable.GetSize()), value);
}
