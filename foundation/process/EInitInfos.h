#pragma once
// Ordered teardown of the module's lazily created statics: each static registers how to
// destroy itself and which statics it depends on; at module exit the registry destroys
// dependents before their dependencies. Registration and teardown are guarded, since
// workers may create statics too.
#include <cstdint>
#include <vector>

#include "foundation/collections/EAssociative.h"
#include "foundation/containers/PTableau.h"
#include "foundation/strings/Chaine.h"
#include "platform/sys/CriticalSection.h"

// "Name(000513)": a source unit's name and line; compared ignoring ASCII case.
struct EInitObjectID {
    EInitObjectID() = default;
    EInitObjectID(const char* sourceName, int line);

    const char* Text() const { return text; }
    int Compare(const EInitObjectID& other) const;
    friend bool operator==(const EInitObjectID& a, const EInitObjectID& b) { return a.Compare(b) == 0; }

    char text[64] = {};
};

// The record of one registered static.
struct EInitInfos {
    using Callback = bool (*)(int level, void* object);

    EInitInfos() = default;
    EInitInfos(Callback callback, void* object, const char* sourceName, const char* dependencies, int line);

    // Adds the record to the module's registry; false when its identifier was already there.
    bool Register() const;

    // The usual callback: deletes the object at level 4, leaves it alone at other levels.
    template <class T>
    static bool DeleteAtLevel4(int level, void* object)
    {
        if (level == 4)
            delete static_cast<T*>(object);
        return true;
    }

    static constexpr uint32_t kOrdered = 0x1;

    Callback callback = nullptr;
    void* object = nullptr;
    EInitObjectID id;
    Chaine dependencies; // identifiers separated by ';'
    uint32_t flags = 0;
};

class EInitRegistry {
public:
    EInitRegistry() = default;
    // Runs Teardown(4) unless that level was already reached.
    ~EInitRegistry();
    EInitRegistry(const EInitRegistry&) = delete;
    EInitRegistry& operator=(const EInitRegistry&) = delete;

    // The module's registry.
    static EInitRegistry& Instance();

    // The first registration of an identifier wins.
    bool Register(const EInitInfos& infos);

    // Calls every callback with level, dependents first; only for a level above the last
    // one reached. True when every callback returned true.
    bool Teardown(int level);

private:
    void Visit(unsigned index, std::vector<bool>& visiting);

    sys::CriticalSection m_lock;
    FSortedMap<EInitObjectID, EInitInfos> m_records;
    PTableau<EInitObjectID> m_order;
    int m_level = 0;
};
