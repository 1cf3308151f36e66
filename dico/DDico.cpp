#include "dico/DDico.h"

#include <climits>
#include <cstring>
#include <string>
#include <string_view>

#include "dico/DFormula.h"
#include "dico/DicoValue.h"
#include "dico/IBufferProvider.h"

namespace {

// The path without a trailing "[n]" index (blanks before it dropped too).
std::string_view WithoutIndex(std::string_view path)
{
    while (!path.empty() && path.back() == ' ')
        path.remove_suffix(1);
    if (!path.empty() && path.back() == ']') {
        const size_t open = path.rfind('[');
        if (open != std::string_view::npos)
            path = path.substr(0, open);
        while (!path.empty() && path.back() == ' ')
            path.remove_suffix(1);
    }
    return path;
}

Chaine Part(std::string_view text) { return Chaine(text.data(), static_cast<int>(text.size())); }

} // namespace

DDico::DDico(const Chaine& path) : HandlerHolder(this), DDicoBase(&handler, Chaine()), m_path(path) {}

DDico::~DDico() = default;

DDicoBase* DDico::CreateItem(int kind, const char* name, int flags)
{
    if (!IsDicoRubricKind(kind) || !name || !*name)
        return nullptr;
    DDicoLock lock(GetDicoHandler());
    DRubric* rubric = AddRubric(name, kind);
    if (rubric)
        rubric->SetTemporary((flags & kDicoCreateTemporary) != 0);
    return rubric;
}

DRubric* DDico::AddRubric(const Chaine& name, int kind)
{
    if (!IsDicoRubricKind(kind) || name.IsEmpty())
        return nullptr;
    DDicoLock lock(GetDicoHandler());
    if (FindRubric(name))
        return nullptr;
    if (kind == kDicoTableRubric)
        return Adopt(std::make_unique<DRubricTable>(GetDicoHandler(), name));
    return Adopt(std::make_unique<DRubric>(GetDicoHandler(), name, kind));
}

bool DDico::AddAlias(const Chaine& alias, const char* rubric)
{
    DDicoLock lock(GetDicoHandler());
    DRubric* target = FindRubric(rubric);
    if (!target || alias.IsEmpty() || FindRubric(alias))
        return false;
    m_aliases.emplace_back(alias, target);
    return true;
}

DRubric* DDico::FindRubric(const char* name) const
{
    if (!name)
        return nullptr;
    DDicoLock lock(GetDicoHandler());
    for (int i = 0; i < GetChildCount(); ++i) {
        DDicoBase* child = GetChildAt(i);
        if (child->GetDDFName().EqualsNoCase(name))
            return static_cast<DRubric*>(child);
    }
    for (const auto& [alias, rubric] : m_aliases) {
        if (alias.EqualsNoCase(name))
            return rubric;
    }
    return nullptr;
}

DVariable* DDico::FindVariable(const char* path) const
{
    if (!path)
        return nullptr;
    const std::string_view p = WithoutIndex(path);
    const size_t dot = p.find('.');
    if (dot == std::string_view::npos)
        return nullptr;
    return FindVariable(Part(p.substr(0, dot)), Part(p.substr(dot + 1)));
}

DVariable* DDico::FindVariable(const char* rubric, const char* variable) const
{
    const DRubric* r = FindRubric(rubric);
    return r ? r->FindVariable(variable) : nullptr;
}

void* DDico::NewRubricBuffer(const char* rubric, int)
{
    DDicoLock lock(GetDicoHandler());
    DRubric* r = FindRubric(rubric);
    return r ? m_records.NewRecord(r) : nullptr;
}

bool DDico::DeleteRubricBuffer(const char* rubric, void* record)
{
    const DRubric* r = FindRubric(rubric);
    return r && record && m_records.DeleteRecord(r, record);
}

int DDico::Affect(const char* rubric, const char* field, void* address, void* record, bool replace,
                  const char* structure)
{
    if (!address || !record)
        return 0;
    DDicoLock lock(GetDicoHandler());
    const DRubric* r = FindRubric(rubric);
    const DVariable* v = r ? r->FindVariable(field) : nullptr;
    if (!v || v->IsBufferOK() || v->GetStorageClass() != kDicoReferenced)
        return 0;
    if (structure && (!FindRubric(structure) || !v->GetStructure().EqualsNoCase(structure)))
        return 0;
    return m_records.Affect(record, v, address, replace) ? 1 : 0;
}

int DDico::AffectField(const char* rubric, const char* field, void* address, void* record)
{
    return Affect(rubric, field, address, record, false, nullptr);
}

int DDico::ReAffectField(const char* rubric, const char* field, void* address, void* record)
{
    return Affect(rubric, field, address, record, true, nullptr);
}

int DDico::AffectStruct(const char* structure, const char* rubric, const char* field, void* address, void* record)
{
    if (!structure)
        return 0;
    return Affect(rubric, field, address, record, true, structure);
}

bool DDico::Step(const void* record, const DVariable* total, void* address)
{
    return StepValue(record, nullptr, total, address);
}

bool DDico::Step(const IBufferProvider* provider, const DVariable* total, void* address)
{
    return provider && StepValue(nullptr, provider, total, address);
}

bool DDico::StepValue(const void* record, const IBufferProvider* provider, const DVariable* total, void* address)
{
    if (!total || !address)
        return false;
    const DRubric* own = total->GetRubric();
    const DFormula formula(0, own, total, 0, nullptr);
    if (formula.GetReferences().empty())
        return false;
    const DFormula::Reference& ref = formula.GetReferences().front();
    const DVariable* field = std::strchr(ref.name.GetString(), '.') ? FindVariable(ref.name.GetString())
                                                                     : (own ? own->FindVariable(ref.name) : nullptr);
    if (!field)
        return false;
    if (provider)
        record = provider->FindRubricToReport(field->GetRubric()->GetDDFName());
    const void* place = field->Address(record, provider, ref.index);
    if (!place)
        return false;
    const uint32_t count = m_records.StepCount(address);
    const uint32_t totalSize = static_cast<uint32_t>(total->GetSize());
    long double result;
    if (total->GetFunction() == kDicoTotalCount) {
        result = static_cast<long double>(count) + 1;
    } else {
        const auto value = dico::ReadNumber(field->GetValueType(), place, static_cast<uint32_t>(field->GetSize()));
        const auto sum = dico::ReadNumber(total->GetValueType(), address, totalSize);
        if (!value || !sum)
            return false;
        switch (total->GetFunction()) {
        case kDicoTotalMinimum: result = count == 0 || *value < *sum ? *value : *sum; break;
        case kDicoTotalMaximum: result = count == 0 || *value > *sum ? *value : *sum; break;
        default: result = *sum + *value; break;
        }
    }
    if (!dico::WriteNumber(total->GetValueType(), address, totalSize, result))
        return false;
    m_records.SetStepCount(address, count == UINT32_MAX ? count : count + 1);
    return true;
}

bool DDico::ReleaseNode(DDicoBase* node)
{
    if (IsDicoRubricKind(node->GetNodeKind())) {
        if (m_records.LiveRecords(static_cast<DRubric*>(node)) > 0)
            return false;
        std::erase_if(m_aliases, [node](const auto& alias) { return alias.second == node; });
    }
    ForgetValues(node);
    return true;
}

void DDico::ForgetValues(const DDicoBase* node)
{
    if (IsDicoVariableKind(node->GetNodeKind()))
        m_records.Forget(static_cast<const DVariable*>(node));
    for (int i = 0; i < node->GetChildCount(); ++i)
        ForgetValues(node->GetChildAt(i));
}

DDicoBase* GetObj(const DDico* dico, const char* name, bool rubricOnly)
{
    if (!dico || !name)
        return nullptr;
    std::string_view rest = WithoutIndex(name);
    size_t dot = rest.find('.');
    DDicoBase* node = dico->FindRubric(Part(rest.substr(0, dot)));
    if (!node || rubricOnly || dot == std::string_view::npos)
        return node;
    rest.remove_prefix(dot + 1);
    dot = rest.find('.');
    const Chaine second = Part(rest.substr(0, dot));
    DDicoBase* child = node->FindVariable(second);
    node = child ? child : node->FindChild(second);
    while (node && dot != std::string_view::npos) {
        rest.remove_prefix(dot + 1);
        dot = rest.find('.');
        node = node->FindChild(Part(rest.substr(0, dot)));
    }
    return node;
}

int GetIndiceFromPath(const char* path)
{
    if (!path)
        return 0;
    std::string_view p(path);
    while (!p.empty() && p.back() == ' ')
        p.remove_suffix(1);
    if (p.empty() || p.back() != ']')
        return 0;
    const size_t open = p.rfind('[');
    if (open == std::string_view::npos)
        return 0;
    std::string_view digits = p.substr(open + 1, p.size() - open - 2);
    while (!digits.empty() && digits.front() == ' ')
        digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ')
        digits.remove_suffix(1);
    if (digits.empty())
        return 0;
    long long value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
        if (value > INT_MAX)
            return 0;
    }
    return static_cast<int>(value);
}
