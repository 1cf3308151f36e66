#include "foundation/memory/EProcessSingleton.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr int kRegistryVersion = 1011;

// The shared record: its layout is the contract between modules.
struct Registry {
    uint32_t attachCount;
    uint32_t slotCount;
    EProcessSingleton::Slot** slots;
};

std::string ObjectName(const char* kind)
{
    char name[96];
    std::snprintf(name, sizeof name, "NUV_EProcessSingleton_%s_%d_%lx", kind, kRegistryVersion,
                  sys::CurrentProcessId());
    return name;
}

sys::CriticalSection& ProcessMutex()
{
    static const sys::NamedMutex mutex = sys::NamedObjects::CreateMutex(ObjectName("Mutex"));
    return *mutex;
}

sys::NamedMapping OpenRegistry()
{
    return sys::NamedObjects::CreateMapping(ObjectName("Mapping"), sizeof(Registry));
}

// Keeps the record alive while nobody is attached, so introspection can read zeros.
Registry& RegistryOf(const sys::NamedMapping& mapping) { return *static_cast<Registry*>(mapping.Data()); }

} // namespace

sys::CriticalSection* EProcessSingleton::Lock()
{
    sys::CriticalSection& mutex = ProcessMutex();
    mutex.Enter();
    return &mutex;
}

void EProcessSingleton::Unlock(sys::CriticalSection* mutex)
{
    if (mutex)
        mutex->Leave();
}

void EProcessSingleton::Attach(const char* name)
{
    if (m_slot)
        return;
    sys::CriticalSection* lock = Lock();
    m_mapping = OpenRegistry();
    Registry& reg = RegistryOf(m_mapping);
    ++reg.attachCount;

    int firstFree = -1;
    for (uint32_t i = 0; i < reg.slotCount; ++i) {
        Slot* s = reg.slots[i];
        if (s == nullptr) {
            if (firstFree < 0)
                firstFree = static_cast<int>(i);
        } else if (std::strcmp(s->name, name) == 0) {
            ++s->refs;
            m_slot = s;
            Unlock(lock);
            return;
        }
    }
    if (firstFree < 0) {
        auto** grown = static_cast<Slot**>(std::malloc((reg.slotCount + 1) * sizeof(Slot*)));
        if (!grown) {
            --reg.attachCount;
            Unlock(lock);
            throw std::bad_alloc();
        }
        if (reg.slotCount)
            std::memcpy(grown, reg.slots, reg.slotCount * sizeof(Slot*));
        std::free(reg.slots);
        reg.slots = grown;
        firstFree = static_cast<int>(reg.slotCount++);
    }
    auto* slot = static_cast<Slot*>(std::malloc(sizeof(Slot)));
    char* copy = static_cast<char*>(std::malloc(std::strlen(name) + 1));
    if (!slot || !copy) {
        std::free(slot);
        std::free(copy);
        --reg.attachCount;
        Unlock(lock);
        throw std::bad_alloc();
    }
    std::strcpy(copy, name);
    *slot = Slot{copy, 1, nullptr};
    reg.slots[firstFree] = slot;
    m_slot = slot;
    Unlock(lock);
}

void EProcessSingleton::Detach()
{
    if (!m_slot)
        return;
    sys::CriticalSection* lock = Lock();
    Registry& reg = RegistryOf(m_mapping);
    --reg.attachCount;
    if (--m_slot->refs == 0) {
        if (reg.attachCount > 0) {
            for (uint32_t i = 0; i < reg.slotCount; ++i)
                if (reg.slots[i] == m_slot)
                    reg.slots[i] = nullptr;
        } else {
            std::free(reg.slots);
            reg.slots = nullptr;
            reg.slotCount = 0;
        }
        std::free(m_slot->name);
        std::free(m_slot);
    }
    m_slot = nullptr;
    m_mapping = sys::NamedMapping();
    Unlock(lock);
}

int EProcessSingleton::SlotIndex() const
{
    if (!m_slot)
        return -1;
    sys::CriticalSection* lock = Lock();
    const Registry& reg = RegistryOf(m_mapping);
    int index = -1;
    for (uint32_t i = 0; i < reg.slotCount; ++i)
        if (reg.slots[i] == m_slot)
            index = static_cast<int>(i);
    Unlock(lock);
    return index;
}

uint32_t EProcessSingleton::SlotCount()
{
    sys::CriticalSection* lock = Lock();
    const sys::NamedMapping mapping = OpenRegistry();
    const uint32_t n = RegistryOf(mapping).slotCount;
    Unlock(lock);
    return n;
}

uint32_t EProcessSingleton::AttachCount()
{
    sys::CriticalSection* lock = Lock();
    const sys::NamedMapping mapping = OpenRegistry();
    const uint32_t n = RegistryOf(mapping).attachCount;
    Unlock(lock);
    return n;
}
