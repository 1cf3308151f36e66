#pragma once
// The process dictionary: text values under case-insensitive keys, shared by every module
// of the process and guarded by its own lock. The host fills it; the engine reads it.
#include <utility>
#include <vector>

#include "foundation/strings/Chaine.h"
#include "platform/sys/CriticalSection.h"

class GlobalDico {
public:
    static GlobalDico& Instance();

    Chaine Get(const Chaine& key, const Chaine& defaultValue = Chaine()) const;
    bool Exists(const Chaine& key) const;
    void Set(const Chaine& key, const Chaine& value);
    void Remove(const Chaine& key);

private:
    int Find(const Chaine& key) const;

    mutable sys::CriticalSection m_lock;
    std::vector<std::pair<Chaine, Chaine>> m_entries;
};
