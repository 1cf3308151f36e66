#pragma once
// A section of a sheet: a band of the page with its height, its local objects, the names
// of its data fields and, once the report engine has bound the model, its field index.
#include <cstdint>

#include "foundation/collections/EAssociative.h"
#include "foundation/containers/PTableau.h"
#include "foundation/strings/Chaine.h"
#include "model/objects/ObjLoc.h"
#include "platform/archive/Object.h"

class EWordCounter;
class IData;
class ModelLineWriter;
class OData;

// The names of a section's data fields, in file order.
class ChampArray : public PTableau<Chaine> {};

class Section : public CObject {
public:
    explicit Section(uint32_t sectionValue = 0) : value(sectionValue) {}
    ~Section() override = default;

    // With `flaggedOnly` the entry's own flag, otherwise whether the index has the name.
    // Leaves the index's cursor alone.
    bool HasField(const Chaine& name, bool flaggedOnly) const;
    void CollectFields(EWordCounter& counter) const;

    // The section's block of a model file (see model/file). Read fails when the text ends
    // before the section does.
    [[nodiscard]] virtual bool Read(const char*& cursor, IData& data);
    virtual void Write(ModelLineWriter& writer, OData& data);

    // The section's index, set when the model is aligned with the plan.
    uint32_t value;
    uint16_t height = 0;
    uint16_t word1 = 0;
    uint16_t word2 = 0;
    // Compared without case.
    Chaine name;
    // Another section of the same sheet linked to this one, and its index (0: no link).
    Chaine linkName;
    int32_t linkIndex = 0;
    ChampArray fields;
    ObjLocArray objects;
    uint16_t word3 = 0;
    uint16_t word4 = 0;
    // 0: the engine evaluates the section without drawing it.
    uint16_t printed = 1;
    uint16_t word5 = 0;
    // -1: a new page starts before the section; 1: the page ends after it; 0: neither.
    int32_t pageBreak = 0;
    // Field name to flag, filled by the report engine when it binds the model; never stored.
    // Look-ups move its cursor only.
    mutable FDictionnaryNoCase<bool> fieldIndex;
};
