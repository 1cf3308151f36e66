#pragma once
// The value provider of the model's texts: each variable name becomes a table field bound,
// through the link engine of the run that bound the model, to a dictionary variable; each
// rendering reads the value from the record the rendering run's link engine gives.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "fields/record/ErFieldTable.h"
#include "fields/substitution/VFieldAccess.h"
#include "foundation/memory/EUnknown.h"
#include "model/objects/LinkDescriptor.h"

class CExtendedModele;
class DDico;
class ILinkEngine;
class SPrintBase;

// What a run hands its texts' rendering: its own link engine and request.
struct PrnLinkBlock {
    ILinkEngine* linkEngine = nullptr;
    SPrintBase* request = nullptr;
};

class PrnFieldAccess : public VFieldAccess, public EUnknown {
public:
    // A table field with the descriptor of its name.
    struct BoundField {
        ErFieldTable field;
        LinkDescriptor link;
    };

    PrnFieldAccess(ILinkEngine* engine, DDico* dico, CExtendedModele* model);
    ~PrnFieldAccess() override;
    PrnFieldAccess(const PrnFieldAccess&) = delete;
    PrnFieldAccess& operator=(const PrnFieldAccess&) = delete;

    // A new bound field for every name declared with exactly 0 whose variable the dictionary
    // has; 0 otherwise.
    Handle FindField(const Chaine& name) override;
    // Fields live as long as the field access.
    void ReleaseField(Handle) override {}
    // `renderArg` is the rendering run's PrnLinkBlock. Empty without a record, and for an
    // empty value with option 2; options 1 and 4 are passed on to the formatting.
    Chaine GetFieldText(Handle handle, void* renderArg, uint32_t fieldOptions) override;

    int32_t AddRef() override;
    int32_t Release() override;

    unsigned FieldCount() const { return static_cast<unsigned>(m_fields.size()); }

private:
    bool BindField(const Chaine& name, BoundField& bound) const;

    std::vector<std::unique_ptr<BoundField>> m_fields;
    ILinkEngine* m_engine;
    DDico* m_dico;
    CExtendedModele* m_model;
    std::atomic<int32_t> m_refs{1};
};
