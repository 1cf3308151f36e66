#include "dico/DDico.h"

#include <climits>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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
    m_aliasByName.emplace(NameKey(alias), target);
    return true;
}

DRubric* DDico::FindRubric(const char* name) const
{
    if (!name)
        return nullptr;
    DDicoLock lock(GetDicoHandler());
    // The dictionary's children are all rubrics.
    if (DDicoBase* child = FindChild(name))
        return static_cast<DRubric*>(child);
    const auto alias = m_aliasByName.find(NameKey(name));
    return alias == m_aliasByName.end() ? nullptr : alias->second;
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

DVariable* DDico::FormulaVariable(const DRubric* own, const Chaine& name) const
{
    if (name.GetLength() && std::strchr(name.GetString(), '.'))
        return FindVariable(name.GetString());
    return own ? own->FindVariable(name.GetString()) : nullptr;
}

const DVariable* DDico::FindCalculationRing() const
{
    DDicoLock lock(GetDicoHandler());
    // Every calculation of the dictionary, and the calculations its formula names.
    std::vector<const DVariable*> calculations;
    std::vector<const DDicoBase*> nodes{this};
    while (!nodes.empty()) {
        const DDicoBase* node = nodes.back();
        nodes.pop_back();
        // In the order of the dictionary: the first child is taken first.
        for (int i = node->GetChildCount(); i-- > 0;)
            nodes.push_back(node->GetChildAt(i));
        if (IsDicoVariableKind(node->GetNodeKind()) && static_cast<const DVariable*>(node)->IsComputed())
            calculations.push_back(static_cast<const DVariable*>(node));
    }
    std::unordered_map<const DVariable*, std::vector<const DVariable*>> named;
    for (const DVariable* calc : calculations) {
        std::vector<const DVariable*>& out = named[calc];
        const DFormula formula(0, calc->GetRubric(), calc, 0, nullptr);
        for (const DFormula::Reference& ref : formula.GetReferences()) {
            const DVariable* target = FormulaVariable(calc->GetRubric(), ref.name);
            if (target && target->IsComputed())
                out.push_back(target);
        }
    }
    // A walk in depth without recursion: a calculation met again while it is on the path
    // closes a ring.
    enum class Mark { kNew, kOnPath, kDone };
    std::unordered_map<const DVariable*, Mark> marks;
    for (const DVariable* start : calculations) {
        if (marks[start] != Mark::kNew)
            continue;
        std::vector<std::pair<const DVariable*, size_t>> path{{start, 0}};
        marks[start] = Mark::kOnPath;
        while (!path.empty()) {
            auto& [calc, next] = path.back();
            const std::vector<const DVariable*>& targets = named[calc];
            if (next == targets.size()) {
                marks[calc] = Mark::kDone;
                path.pop_back();
                continue;
            }
            const DVariable* target = targets[next++];
            Mark& mark = marks[target];
            if (mark == Mark::kOnPath)
                return target;
            if (mark == Mark::kNew) {
                mark = Mark::kOnPath;
                path.emplace_back(target, 0);
            }
        }
    }
    return nullptr;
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
    const DVariable* field = FormulaVariable(own, ref.name);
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
        std::erase_if(m_aliasByName, [node](const auto& alias) { return alias.second == node; });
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
