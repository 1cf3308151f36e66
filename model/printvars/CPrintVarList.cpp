#include "model/printvars/CPrintVarList.h"

CPrintVar& CPrintVarList::Create(int32_t kind, const Chaine& name)
{
    int i = m_variables.Find(name, kFindExact);
    if (i < 0) {
        i = m_variables.Find(name, kFindOrAdd);
        m_variables[static_cast<unsigned>(i)].value = CPrintVar(kind, name, Chaine());
        const int c = m_counts.Find(name, kFindOrAdd);
        m_counts[static_cast<unsigned>(c)].value = 0;
    }
    AddRef(name);
    return m_variables[static_cast<unsigned>(m_variables.Find(name, kFindExact))].value;
}

bool CPrintVarList::Contains(const Chaine& name) const { return m_variables.Find(name, kFindExact) >= 0; }

CPrintVar* CPrintVarList::Get(const Chaine& name)
{
    const int i = m_variables.Find(name, kFindExact);
    return i < 0 ? nullptr : &m_variables[static_cast<unsigned>(i)].value;
}

const CPrintVar* CPrintVarList::Get(const Chaine& name) const { return const_cast<CPrintVarList*>(this)->Get(name); }

uint32_t CPrintVarList::AddRef(const Chaine& name)
{
    const int i = m_counts.Find(name, kFindExact);
    if (i < 0)
        return 0;
    return ++m_counts[static_cast<unsigned>(i)].value;
}

uint32_t CPrintVarList::Release(const Chaine& name)
{
    const int i = m_counts.Find(name, kFindExact);
    if (i < 0)
        return 0;
    uint32_t& count = m_counts[static_cast<unsigned>(i)].value;
    // A count read back as 0 ends with this release rather than wrapping round.
    if (count > 1)
        return --count;
    m_counts.RemoveAt(static_cast<unsigned>(i));
    m_variables.RemoveKey(name);
    return 0;
}

void CPrintVarList::RemoveAll()
{
    m_counts.Free();
    m_variables.Free();
}

uint32_t CPrintVarList::GetCount(const Chaine& name) const
{
    const int i = m_counts.Find(name, kFindExact);
    return i < 0 ? 0 : m_counts.GetAt(static_cast<unsigned>(i)).value;
}

void CPrintVarList::SetCount(const Chaine& name, uint32_t count)
{
    const int i = m_counts.Find(name, kFindExact);
    if (i >= 0)
        m_counts[static_cast<unsigned>(i)].value = count;
}
