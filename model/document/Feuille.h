#pragma once
// A sheet of a model: its sections in order and its global objects.
#include "foundation/strings/Chaine.h"
#include "model/document/Section.h"
#include "model/objects/ObjGlob.h"
#include "model/objects/TArray.h"
#include "platform/archive/Object.h"

class EWordCounter;
class IData;
class ModelLineWriter;
class OData;

class SectionArray : public TArray<Section> {};

class Feuille : public CObject {
public:
    Feuille() = default;
    ~Feuille() override = default;

    // The index of the first section named so (compared without case); -1 when none.
    int FindSectionIndex(const Chaine& name) const;
    // The same search; false with index -1 and a null section when none. The name may be a
    // string-resource id, as Chaine takes it.
    bool FindSection(const Chaine& name, int& index, Section*& section) const;
    // Every section's fields, then every global object's.
    void CollectFields(EWordCounter& counter) const;

    // The sheet's block of a model file (see model/file). Read appends what it reads and
    // fails when the text ends first.
    [[nodiscard]] virtual bool Read(const char*& cursor, IData& data);
    virtual void Write(ModelLineWriter& writer, OData& data);

    SectionArray sections;
    ObjGlobArray globals;
};
