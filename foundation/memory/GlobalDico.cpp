#include "foundation/memory/GlobalDico.h"

#include "foundation/memory/EProcessSingleton.h"

GlobalDico& GlobalDico::Instance()
{
    static EProcessSingleton* handle = new EProcessSingleton("ProcessDico");
    sys::CriticalSection* lock = EProcessSingleton::Lock();
    auto* dico = static_cast<GlobalDico*>(handle->GetObject());
    if (!dico) {
        dico = new GlobalDico;
        handle->SetObject(dico);
    }
    EProcessSingleton::Unlock(lock);
    return *dico;
}

int GlobalDico::Find(const Chaine& key) const
{
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].first.EqualsNoCase(key))
            return static_cast<int>(i);
    return -1;
}

Chaine GlobalDico::Get(const Chaine& key, const Chaine& defaultValue) const
{
    sys::SingleLock guard(m_lock);
    const int i = Find(key);
    return i < 0 ? defaultValue : m_entries[static_cast<std::size_t>(i)].second;
}

bool GlobalDico::Exists(const Chaine& key) const
{
    sys::SingleLock guard(m_lock);
    return Find(key) >= 0;
}

void GlobalDico::Set(const Chaine& key, const Chaine& value)
{
    sys::SingleLock guard(m_lock);
    const int i = Find(key);
    if (i < 0)
        m_entries.emplace_back(key, value);
    else
        m_entries[static_cast<std::size_t>(i)].second = value;
}

void GlobalDico::Remove(const Chaine& key)
{
    sys::SingleLock guard(m_lock);
    const int i = Find(key);
    if (i >= 0)
        m_entries.erase(m_entries.begin() + i);
}
