#pragma once
// Local objects whose text carries field references ("${name}") that the report engine
// replaces by values: plain texts, data fields and rich texts.
#include <cstdint>
#include <memory>

#include "fields/substitution/RemplEngine.h"
#include "fields/substitution/VFieldAccess.h"
#include "foundation/strings/Chaine.h"
#include "model/objects/LinkDescriptor.h"
#include "model/objects/ObjLoc.h"
#include "platform/sys/GlobalMemory.h"

class CPrintVar;
class DVariable;

// Unparsed (no pieces, no provider) until Parse cuts the text into substitution pieces
// against a provider, which must outlive them; ResetFields makes it unparsed again.
class ObjLocRemplacable : public ObjLocRect {
public:
    void CollectFields(EWordCounter& counter) const override = 0;
    // Frees the previous pieces and parses the text against the provider.
    virtual void Parse(VFieldAccess* provider) = 0;
    // The text with the values of its references; while variable names are displayed, the
    // references as written. Empty while unparsed.
    virtual Chaine& GetText(Chaine& out, void* renderArg) const;
    virtual void ResetFields();

    const RemplEngine& Engine() const { return m_engine; }

protected:
    // `options`: the low three parse options (rich-text output and escaped syntax).
    void ParseWith(VFieldAccess* provider, uint8_t options, const Chaine& source);

    RemplEngine m_engine;
};

class ObjLocText : public ObjLocRemplacable {
public:
    int32_t GetKind() const override { return kKindLocText; }
    // One hit for the name inside each "${name}" of the text.
    void CollectFields(EWordCounter& counter) const override;
    void Parse(VFieldAccess* provider) override;

    Chaine text;
};

// A data field: shows the value of one dictionary field or print variable.
class ObjLocChamp : public ObjLocText {
public:
    int32_t GetKind() const override { return kKindLocChamp; }
    // One hit for the field name; the text is not scanned.
    void CollectFields(EWordCounter& counter) const override;

    // Possibly with a link path and an index ("Lines[2]").
    Chaine fieldName;
    uint32_t fieldOption1 = 0;
    uint32_t fieldOption2 = 0;
    uint32_t fieldOption3 = 0;
    uint32_t fieldOption4 = 0;

    // Run-time state of the report engine's binding; never stored.
    DVariable* variable = nullptr;
    // The index in brackets at the end of the name.
    int32_t arrayIndex = 0;
    // The bound print variable's kind (2 a running total); 0 for a dictionary field.
    int32_t printVarKind = 0;
    // Set for the page-number names: the field prints the request's page number.
    uint8_t pageNumber = 0;
    CPrintVar* printVar = nullptr;
    LinkDescriptor link;
};

class ObjLocRtf : public ObjLocRemplacable {
public:
    int32_t GetKind() const override { return kKindLocRtf; }
    // One hit for the name inside each reference, in the escaped form rich text writes.
    void CollectFields(EWordCounter& counter) const override;
    // The references are read in the escaped form and values escaped as rich text.
    void Parse(VFieldAccess* provider) override;
    // The rich text's bytes up to the first zero; empty without a block.
    Chaine RichText() const;

    std::unique_ptr<sys::GlobalBlock> richText;
};
