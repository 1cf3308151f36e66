#pragma once
// The value provider of text substitution over the data dictionary: a variable name
// "Rubric.Variable" (or "Rubric.Variable[i]", one element of an array) becomes a field
// bound to that variable; each rendering points the field at the record that the
// rendering context gives for its rubric and formats the value.
#include <cstdint>
#include <memory>
#include <vector>

#include "fields/record/ErFieldTable.h"
#include "fields/substitution/VFieldAccess.h"

class DDicoHandler;
class IBufferProvider;

// The rendering argument that DicoFieldAccess reads.
struct DicoRenderContext {
    // The current record of each rubric.
    const IBufferProvider* records = nullptr;
    // kMarkNumbers: a value that is not text gets '#' as its first character.
    int32_t mode = 0;
};

class DicoFieldAccess : public VFieldAccess {
public:
    static constexpr int32_t kMarkNumbers = 2;

    explicit DicoFieldAccess(DDicoHandler* handler) : m_handler(handler) {}
    DicoFieldAccess(const DicoFieldAccess&) = delete;
    DicoFieldAccess& operator=(const DicoFieldAccess&) = delete;
    virtual ~DicoFieldAccess();

    // A new field for every name found; the fields live as long as the provider.
    Handle FindField(const Chaine& name) override;
    void ReleaseField(Handle) override {}
    // Empty without a record for the field's rubric. Option 0x2: an empty value gives the
    // empty text; options 0x1 and 0x4 are the display flags (no digit grouping, words).
    Chaine GetFieldText(Handle handle, void* renderArg, uint32_t fieldOptions) override;

private:
    struct Entry {
        Chaine rubric;
        ErFieldTable field;
    };

    DDicoHandler* m_handler;
    std::vector<std::unique_ptr<Entry>> m_fields;
};
