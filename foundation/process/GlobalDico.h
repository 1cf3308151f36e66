#pragma once
// The process dictionary: text values under case-insensitive keys, shared by every module
// of the process and guarded by its own lock. The host fills it; the engine reads it.
// Use the map's own operations only while holding Guard().
#include "foundation/collections/EAssociative.h"
#include "foundation/strings/Chaine.h"
#include "platform/sys/CriticalSection.h"

class GlobalDico : public FDictionnaryNoCase<Chaine> {
public:
    static GlobalDico& Instance();

    Chaine Get(const Chaine& key, const Chaine& defaultValue = Chaine()) const;
    bool Exists(const Chaine& key) const;
    void Set(const Chaine& key, const Chaine& value);
    void Remove(const Chaine& key);

    sys::CriticalSection& Guard() const { return m_lock; }

private:
    int FindLocked(const Chaine& key) const;

    mutable sys::CriticalSection m_lock;
};
