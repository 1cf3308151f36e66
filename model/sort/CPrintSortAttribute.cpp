#include "model/sort/CPrintSortAttribute.h"

#include <cstring>
#include <set>
#include <string>
#include <string_view>

const char* const CPrintSortAttribute::XMLTagName = "sortattributes";

namespace {

constexpr char kIndexZero[] = "[0]";
constexpr int kIndexZeroLength = 3;

// The name without every "[0]" that ends it.
Chaine WithoutIndexZero(const Chaine& name)
{
    int n = name.GetLength();
    while (n >= kIndexZeroLength && std::memcmp(name.GetString() + n - kIndexZeroLength, kIndexZero, 3) == 0)
        n -= kIndexZeroLength;
    return n == name.GetLength() ? name : name.Left(n);
}

} // namespace

CPrintSortAttribute::ActionType CPrintSortAttribute::Action() const
{
    return m_variables.IsEmpty() ? NoCondition : m_action;
}

void CPrintSortAttribute::SetVariables(const PTableau<Chaine>& names)
{
    PTableau<Chaine> kept;
    std::set<std::string_view> seen;
    const unsigned count = names.Size();
    for (unsigned i = 0; i < count; ++i) {
        const Chaine name = names.GetAt(i);
        if (seen.emplace(name.GetString(), static_cast<std::size_t>(name.GetLength())).second)
            kept.Add(name);
    }
    // `seen` views the texts of `kept`'s elements, which share the given names' buffers.
    m_variables = kept;
}

bool operator==(const CPrintSortAttribute& a, const CPrintSortAttribute& b)
{
    if (a.Action() != b.Action() || a.m_variables.Size() != b.m_variables.Size())
        return false;
    for (unsigned i = 0; i < a.m_variables.Size(); ++i) {
        if (!(a.m_variables.GetAt(i) == b.m_variables.GetAt(i)))
            return false;
    }
    return true;
}

bool CPrintSortAttribute::IsCompatible(const PTableau<Chaine>& callerOrder, const Chaine& prefix) const
{
    if (m_variables.IsEmpty())
        return true;
    if (m_action == Excluding)
        return !VariablesMatch(callerOrder, prefix);
    if (m_action == NoCondition)
        return true;
    return VariablesMatch(callerOrder, prefix);
}

bool CPrintSortAttribute::VariablesMatch(const PTableau<Chaine>& callerOrder, const Chaine& prefix) const
{
    const unsigned count = m_variables.Size();
    if (callerOrder.Size() < count)
        return false;
    for (unsigned i = 0; i < count; ++i) {
        if (!VariableMatches(m_variables.GetAt(i), callerOrder.GetAt(i), prefix))
            return false;
    }
    return true;
}

// Equal without case; a "[0]" ending either name may be dropped, any number of times; and a
// caller's name may be qualified by the prefix. Dropping every such ending at once gives the
// same answer as trying them one by one, in time linear in the names.
bool CPrintSortAttribute::VariableMatches(const Chaine& model, const Chaine& caller, const Chaine& prefix)
{
    const Chaine a = WithoutIndexZero(model);
    const Chaine b = WithoutIndexZero(caller);
    if (a.EqualsNoCase(b))
        return true;
    return !prefix.IsEmpty() && a.EqualsNoCase(prefix + "." + b);
}

xml::Document CPrintSortAttribute::AsXML() const
{
    xml::Document document;
    xml::Element sort = document.CreateRoot(XMLTagName).AppendChild("sort");
    sort.AppendChild("action").SetAttribute("code", std::to_string(static_cast<int32_t>(Action())));
    xml::Element key = sort.AppendChild("key");
    for (unsigned i = 0; i < m_variables.Size(); ++i) {
        xml::Element variable = key.AppendChild("variable");
        variable.SetAttribute("pos", std::to_string(i));
        const Chaine name = m_variables.GetAt(i);
        variable.SetAttribute("ddf", std::string_view(name.GetString(), static_cast<std::size_t>(name.GetLength())));
    }
    return document;
}

bool CPrintSortAttribute::Parse(const xml::Element& element)
{
    const xml::Element sort = element.Child("sort");
    const xml::Element action = sort.Child("action");
    if (!sort || !action)
        return false;
    m_action = static_cast<ActionType>(static_cast<int32_t>(static_cast<uint32_t>(action.AttributeInt64("code"))));
    PTableau<Chaine> variables;
    if (const xml::Element key = sort.Child("key")) {
        for (const xml::Element& variable : key.Children()) {
            const uint64_t position = variable.AttributeUInt64("pos");
            if (position > kMaxParsedPosition)
                continue;
            const std::string name = variable.Attribute("ddf").value_or(std::string());
            variables.SetAtGrow(static_cast<unsigned>(position), Chaine(name.data(), static_cast<int>(name.size())));
        }
    }
    m_variables = variables;
    return true;
}
