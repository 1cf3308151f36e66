#pragma once
// The sort order a model asks of its data, or excludes: an action and the ordered names of
// the variables the caller's order must (or must not) begin with.
#include <cstdint>

#include "foundation/containers/PTableau.h"
#include "foundation/strings/Chaine.h"
#include "platform/hostlibs/Xml.h"

class CPrintSortAttribute {
public:
    // 0 sets no condition, -1 excludes the order, any other value requires it.
    enum ActionType : int32_t { NoCondition = 0, Excluding = -1, Requiring = 1 };

    // Name of the element that holds a sort attribute.
    static const char* const XMLTagName;
    // Positions beyond this in a parsed element are ignored, so no element can make the
    // list grow without bound.
    static constexpr uint64_t kMaxParsedPosition = 1023;

    CPrintSortAttribute() = default;
    CPrintSortAttribute(const CPrintSortAttribute&) = default;
    CPrintSortAttribute& operator=(const CPrintSortAttribute&) = default;
    virtual ~CPrintSortAttribute() = default;

    // The stored action when there are variables, else 0.
    ActionType Action() const;
    void SetAction(ActionType action) { m_action = action; }

    PTableau<Chaine> Variables() const { return m_variables; }
    // Keeps the names in order, each only the first time it occurs (compared with case).
    void SetVariables(const PTableau<Chaine>& names);

    // Same effective action and the same names in the same order.
    friend bool operator==(const CPrintSortAttribute& a, const CPrintSortAttribute& b);
    friend bool operator!=(const CPrintSortAttribute& a, const CPrintSortAttribute& b) { return !(a == b); }

    // Whether a caller's sort order suits the model; `prefix` is the rubric that qualifies
    // the caller's names (may be empty).
    bool IsCompatible(const PTableau<Chaine>& callerOrder, const Chaine& prefix) const;

    // <sortattributes><sort><action code=".."/><key><variable pos=".." ddf=".."/>...</key></sort></sortattributes>
    xml::Document AsXML() const;
    // False, changing nothing, when the element has no "sort" child with an "action" child.
    [[nodiscard]] bool Parse(const xml::Element& element);

private:
    bool VariablesMatch(const PTableau<Chaine>& callerOrder, const Chaine& prefix) const;
    static bool VariableMatches(const Chaine& model, const Chaine& caller, const Chaine& prefix);

    ActionType m_action = NoCondition;
    PTableau<Chaine> m_variables;
};
