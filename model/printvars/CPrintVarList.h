#pragma once
// A model's print variables by name (compared without case, kept in name order), each
// with the count of its users; a name has a count exactly when it has a variable.
// A tree keeps the order, so that any order of insertion costs a logarithm each.
// Not locked: a list belongs to one loaded model.
#include <cstdint>
#include <map>

#include "foundation/strings/Chaine.h"
#include "model/printvars/CPrintVar.h"

class CPrintVarList {
public:
    CPrintVarList() = default;
    CPrintVarList(const CPrintVarList& other) : m_variables(other.m_variables) {}
    CPrintVarList& operator=(const CPrintVarList& other);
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

    // The variables in name order; reading them by rising index costs a step each.
    unsigned Size() const { return static_cast<unsigned>(m_variables.size()); }
    bool IsEmpty() const { return m_variables.empty(); }
    CPrintVar At(unsigned index) const;

private:
    struct NoCaseLess {
        bool operator()(const Chaine& a, const Chaine& b) const { return a.CompareNoCase(b) < 0; }
    };
    struct Entry {
        CPrintVar variable;
        uint32_t count = 0;
    };
    using Map = std::map<Chaine, Entry, NoCaseLess>;

    void Forget() { m_cursorValid = false; }

    Map m_variables;
    // Where At last went, so that a walk in order does not start over at each index.
    mutable Map::const_iterator m_cursor;
    mutable unsigned m_cursorIndex = 0;
    mutable bool m_cursorValid = false;
};
