#pragma once
// Registry of named objects shared by every module of the process: a name maps to one
// object pointer and a count of the handles attached to it. Access the object pointer
// only between Lock() and Unlock().
#include <cstdint>
#include <memory>

#include "platform/sys/NamedObjects.h"

class EProcessSingleton {
public:
    struct Slot {
        char* name;
        int32_t refs;
        void* object;
    };

    EProcessSingleton() = default;
    explicit EProcessSingleton(const char* name) { Attach(name); }
    ~EProcessSingleton() { Detach(); }
    EProcessSingleton(const EProcessSingleton&) = delete;
    EProcessSingleton& operator=(const EProcessSingleton&) = delete;

    void Attach(const char* name);
    void Detach();
    bool IsAttached() const { return m_slot != nullptr; }

    // Waits for the process mutex and returns it; Unlock(nullptr) does nothing.
    static sys::CriticalSection* Lock();
    static void Unlock(sys::CriticalSection* mutex);

    // The shared object and the slot's handle count; call under Lock().
    void* GetObject() const { return m_slot ? m_slot->object : nullptr; }
    void SetObject(void* object) { if (m_slot) m_slot->object = object; }
    int32_t RefCount() const { return m_slot ? m_slot->refs : 0; }

    // The shared object read under Lock(), made with `new T` when the slot holds none yet.
    // T is made with the process lock released: its constructor may take other locks (the
    // language caches, the string pool), and the process lock is always taken last. When
    // two threads make one at once, the first installed is kept and the other deleted.
    template <class T>
    T& ObjectOrCreate()
    {
        if (T* existing = Installed<T>(nullptr))
            return *existing;
        std::unique_ptr<T> fresh(new T);
        T* installed = Installed<T>(fresh.get());
        if (installed == fresh.get())
            fresh.release();
        return *installed;
    }

    // Introspection of the shared record, for tests; -1 when not attached.
    int SlotIndex() const;
    static uint32_t SlotCount();
    static uint32_t AttachCount();

private:
    // The slot's object, or `candidate` installed when the slot holds none.
    template <class T>
    T* Installed(T* candidate)
    {
        sys::CriticalSection* mutex = Lock();
        auto* object = static_cast<T*>(GetObject());
        if (!object && candidate) {
            object = candidate;
            SetObject(object);
        }
        Unlock(mutex);
        return object;
    }

    sys::NamedMapping m_mapping;
    Slot* m_slot = nullptr;
};
