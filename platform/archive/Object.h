#pragma once
// The serialisable object base and the run-time class records through which an archive
// names, checks and creates the classes it stores.
#include <cstdint>
#include <memory>

class CArchive;
class CObject;

struct CRuntimeClass {
    static constexpr uint16_t kNotSerialisable = 0xFFFF;

    const char* name;
    uint16_t schema;
    CObject* (*create)();   // null for classes that cannot be created from an archive
    const CRuntimeClass* base;

    std::unique_ptr<CObject> CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* other) const;

    // Makes the class known to archives by its exact name; a second registration is ignored.
    static void Register(const CRuntimeClass* cls);
    // The registered class of that exact name, null when none.
    static const CRuntimeClass* FromName(const char* name);
};

// Creation function of a run-time class record.
template <class T>
CObject* CreateSerialObject() { return new T; }

class CObject {
public:
    static const CRuntimeClass runtimeClass;

    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const { return &runtimeClass; }
    // Reads or writes the object's own fields, by the archive's direction.
    virtual void Serialize(CArchive&) {}

    bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};
