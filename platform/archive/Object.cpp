#include "platform/archive/Object.h"

#include <map>
#include <string>

#include "platform/sys/CriticalSection.h"

const CRuntimeClass CObject::runtimeClass{"CObject", CRuntimeClass::kNotSerialisable, nullptr, nullptr};

namespace {

struct ClassRegistry {
    sys::CriticalSection lock;
    std::map<std::string, const CRuntimeClass*, std::less<>> byName;
};

ClassRegistry& Registry()
{
    static ClassRegistry registry;
    return registry;
}

} // namespace

std::unique_ptr<CObject> CRuntimeClass::CreateObject() const
{
    return std::unique_ptr<CObject>(create ? create() : nullptr);
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* other) const
{
    for (const CRuntimeClass* c = this; c; c = c->base) {
        if (c == other)
            return true;
    }
    return false;
}

void CRuntimeClass::Register(const CRuntimeClass* cls)
{
    ClassRegistry& registry = Registry();
    sys::SingleLock hold(registry.lock);
    registry.byName.emplace(cls->name, cls);
}

const CRuntimeClass* CRuntimeClass::FromName(const char* name)
{
    ClassRegistry& registry = Registry();
    sys::SingleLock hold(registry.lock);
    const auto it = registry.byName.find(std::string_view(name));
    return it == registry.byName.end() ? nullptr : it->second;
}
