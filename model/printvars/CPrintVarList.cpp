#include "model/printvars/CPrintVarList.h"

#include <iterator>

CPrintVarList& CPrintVarList::operator=(const CPrintVarList& other)
{
    if (this != &other) {
        m_variables = other.m_variables;
        Forget();
    }
    return *this;
}

CPrintVar& CPrintVarList::Create(int32_t kind, const Chaine& name)
{
    auto [it, added] = m_variables.try_emplace(name);
    if (added) {
        it->second.variable = CPrintVar(kind, name, Chaine());
        Forget();
    }
    ++it->second.count;
    return it->second.variable;
}

bool CPrintVarList::Contains(const Chaine& name) const { return m_variables.count(name) != 0; }

CPrintVar* CPrintVarList::Get(const Chaine& name)
{
    const auto it = m_variables.find(name);
    return it == m_variables.end() ? nullptr : &it->second.variable;
}

const CPrintVar* CPrintVarList::Get(const Chaine& name) const { return const_cast<CPrintVarList*>(this)->Get(name); }

uint32_t CPrintVarList::AddRef(const Chaine& name)
{
    const auto it = m_variables.find(name);
    return it == m_variables.end() ? 0 : ++it->second.count;
}

uint32_t CPrintVarList::Release(const Chaine& name)
{
    const auto it = m_variables.find(name);
    if (it == m_variables.end())
        return 0;
    // A count read back as 0 ends with this release rather than wrapping round.
    if (it->second.count > 1)
        return --it->second.count;
    m_variables.erase(it);
    Forget();
    return 0;
}

void CPrintVarList::RemoveAll()
{
    m_variables.clear();
    Forget();
}

uint32_t CPrintVarList::GetCount(const Chaine& name) const
{
    const auto it = m_variables.find(name);
    return it == m_variables.end() ? 0 : it->second.count;
}

void CPrintVarList::SetCount(const Chaine& name, uint32_t count)
{
    if (const auto it = m_variables.find(name); it != m_variables.end())
        it->second.count = count;
}

CPrintVar CPrintVarList::At(unsigned index) const
{
    if (index >= m_variables.size())
        return CPrintVar();
    if (!m_cursorValid || index < m_cursorIndex) {
        m_cursor = m_variables.begin();
        m_cursorIndex = 0;
        m_cursorValid = true;
    }
    m_cursor = std::next(m_cursor, index - m_cursorIndex);
    m_cursorIndex = index;
    return m_cursor->second.variable;
}
