#include "foundation/process/GlobalDico.h"

#include "foundation/memory/EProcessSingleton.h"

GlobalDico& GlobalDico::Instance()
{
    static EProcessSingleton* handle = new EProcessSingleton("ProcessDico");
    return handle->ObjectOrCreate<GlobalDico>();
}

// Looking up moves the map's cursor, which the lock guards as much as the pairs.
int GlobalDico::FindLocked(const Chaine& key) const
{
    return const_cast<GlobalDico*>(this)->Find(key, kFindExact);
}

Chaine GlobalDico::Get(const Chaine& key, const Chaine& defaultValue) const
{
    sys::SingleLock guard(m_lock);
    const int i = FindLocked(key);
    return i < 0 ? defaultValue : iAt(static_cast<unsigned>(i))->value;
}

bool GlobalDico::Exists(const Chaine& key) const
{
    sys::SingleLock guard(m_lock);
    return FindLocked(key) >= 0;
}

void GlobalDico::Set(const Chaine& key, const Chaine& value)
{
    sys::SingleLock guard(m_lock);
    const int i = Find(key, kFindOrAdd);
    (*this)[static_cast<unsigned>(i)].value = value;
}

void GlobalDico::Remove(const Chaine& key)
{
    sys::SingleLock guard(m_lock);
    RemoveKey(key);
}
