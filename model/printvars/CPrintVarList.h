#pragma once
// A model's print variables by name (compared without case, kept in name order), each
// with the count of its users; a name has a count exactly when it has a variable.
// Not locked: a list belongs to one loaded model.
#include <cstdint>

#include "foundation/containers/EAssociative.h"
#include "model/printvars/CPrintVar.h"

class CPrintVarList {
public:
    CPrintVarList() = default;
    CPrintVarList(const CPrintVarList&) = default;
    CPrintVarList& operator=(const CPrintVarList&) = default;
    virtual ~CPrintVarList() = default;

    // The variable of that name, inserted (kind, name, no caption, count 0) when absent;
    // either way its count goes up by one. An existing variable keeps its kind.
    CPrintVar& Create(int32_t kind, const Chaine& name);
    bool Contains(const Chaine& name) const;
    bool Exists(const Chaine& name) const { return Contains(name); }
    // Null when the name has no variable.
    CPrintVar* Get(const Chaine& name);
    const CPrintVar* Get(const Chaine& name) const;
    CPrintVar* GetVar(const Chaine& name) { return Get(name); }
    const CPrintVar* GetVar(const Chaine& name) const { return Get(name); }

    // The new count; 0 when the name has no variable.
    uint32_t AddRef(const Chaine& name);
    // The remaining count; at 0 the variable leaves the list. 0 when the name has none.
    uint32_t Release(const Chaine& name);
    void RemoveAll();

    // 0, and no effect, when the name has no variable.
    uint32_t GetCount(const Chaine& name) const;
    void SetCount(const Chaine& name, uint32_t count);

    // The variables in name order.
    unsigned Size() const { return m_variables.Size(); }
    bool IsEmpty() const { return m_variables.IsEmpty(); }
    CPrintVar At(unsigned index) const { return m_variables.GetAt(index).value; }

private:
    // Look-ups move the dictionaries' cursors, not their contents.
    mutable FDictionnaryNoCase<CPrintVar> m_variables;
    mutable FDictionnaryNoCase<uint32_t> m_counts;
};
