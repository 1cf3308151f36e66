#pragma once
// A variable of a rubric: its value type and size, its place in the rubric's record (or
// where else its value lives), and the key segments and link fields that stand for one.
#include <cstdint>

#include "dico/DDicoBase.h"

class IBufferProvider;

class DVariable : public DDicoBase {
public:
    DVariable(DDicoHandler* handler, const Chaine& name, int kind, int valueType, int size);

    int GetNodeKind() const override { return m_nodeKind; }
    int GetKind() const override { return kDicoCategoryVariable; }
    DDicoBase* GetSubRoot() const override;
    int GetArrayDim() const override { return m_dim; }
    uint32_t GetRecordOffset() const override { return m_offset; }
    int GetValueType() const override { return m_valueType; }
    // Bytes of one element.
    int GetSize() const override;
    int GetValueKind() const override { return m_valueKind; }
    int GetStorageClass() const override { return m_storage; }

    DRubric* GetRubric() const { return FindRubricAbove(); }
    // Whether the variable has a place of its own in the records of its rubric.
    bool IsBufferOK() const { return m_hasPlace; }
    bool IsDicoCalc() const { return m_nodeKind == kDicoCalcVariable; }
    bool IsComputed() const { return m_storage == kDicoCalculated; }
    bool IsBlob() const;
    int GetControlSize() const { return m_controlSize; }
    int GetPrecision() const { return m_precision; }
    // Eight bytes: the default value in the value's own layout (zeros for object values).
    const uint8_t* GetDefault() const { return m_default; }
    const Chaine& GetFormula() const { return m_formula; }
    uint8_t GetFunction() const { return m_function; }
    uint32_t GetDisplayFlags() const { return m_displayFlags; }
    // The structure rubric whose instances AffectStruct may bind to this variable.
    const Chaine& GetStructure() const { return m_structure; }

    // The address of element `index` of the value for that record: its place in the
    // record, the address it was affected to, or its own buffer (computed first for a
    // calculation). Null when there is none or the index is outside the array.
    void* GetFieldAdrInMappedRecord(const void* record, int index) const;
    void* GetFieldAdr(const void* record) const { return GetFieldAdrInMappedRecord(record, 0); }

    // A buffer of its own for the value in that record (`size` -1: the whole value).
    void* NewBuffer(const void* record, int size) const;
    // The value at `address` set back to empty; a running total starts again.
    void Zero(void* address) const;
    bool DeleteBuffer(void* address) const;

    // The value as plain text; 0 when it cannot be read.
    int GetValue(Chaine& text, const void* record, int index) const;
    int GetValue(Chaine& text, const IBufferProvider* provider, int index) const;

    // Type changes are refused (false) once the variable has a place in records.
    bool SetTypeInfo(int valueType, int storageClass, int size, int precision);
    bool SetValueType(int valueType);
    bool SetStorageClass(int storageClass);
    bool SetArrayDim(int dim);
    void SetDisplayFlags(uint32_t flags) { m_displayFlags = flags; }
    void SetFormula(const Chaine& text) { m_formula = text; }
    void SetFunction(uint8_t code) { m_function = code; }
    void SetValueKind(int kind) { m_valueKind = kind; }
    void SetControlSize(int size) { m_controlSize = size; }
    void SetPrecision(int precision) { m_precision = precision; }
    void SetDefault(const uint8_t (&bytes)[8]);
    void SetStructure(const Chaine& rubric) { m_structure = rubric; }

    // The size given when the variable was made (texts and raw bytes).
    int GetDeclaredSize() const { return m_declaredSize; }
    // Bytes of the whole value: every element.
    uint32_t GetValueSize() const { return static_cast<uint32_t>(GetSize()) * static_cast<uint32_t>(m_dim); }
    // Where the value starts in the record it lives in.
    virtual uint32_t GetPlaceOffset() const { return m_offset; }

protected:
    bool HoldsRecordPlace() const override { return m_hasPlace; }

private:
    friend class DDico;
    friend class DRubric;
    friend class DKey;
    friend class DLink;
    bool CanChangeType() const;
    // As GetFieldAdrInMappedRecord; a calculation reads other rubrics through the provider.
    void* Address(const void* record, const IBufferProvider* provider, int index) const;
    // The value computed from the formula for that record, stored at `place`.
    void Compute(const void* record, const IBufferProvider* provider, void* place) const;

    int m_nodeKind;
    int m_valueType;
    int m_declaredSize;
    int m_dim = 1;
    int m_storage = kDicoStoredInRecord;
    int m_valueKind = kDicoPlainValue;
    int m_controlSize = 0;
    int m_precision = 0;
    uint32_t m_offset = 0;
    bool m_hasPlace = false;
    bool m_inLayout = false;   // made with the rubric: it gets a place when records are laid out
    uint8_t m_function = kDicoTotalSum;
    uint32_t m_displayFlags = 0;
    uint8_t m_default[8] = {};
    Chaine m_formula;
    Chaine m_structure;
};

// A segment of a key: one variable of the rubric, placed in the key's own buffer.
class DSegmentAttached : public DVariable {
public:
    DSegmentAttached(DDicoHandler* handler, DVariable* attached);

    DVariable* GetAttachedVariable() const { return m_attached; }
    DDicoBase* GetSubRoot() const override { return GetParent(); }
    uint32_t GetRecordOffset() const override { return m_attached->GetRecordOffset(); }
    uint32_t GetAttachedOffset() const override { return m_attachedOffset; }
    uint32_t GetPlaceOffset() const override { return m_attachedOffset; }

private:
    friend class DKey;
    DVariable* m_attached;
    uint32_t m_attachedOffset = 0;
};

// A field of a link: the variable of the link's own rubric that feeds one segment of the
// linked key.
class DSubLinkAttached : public DVariable {
public:
    DSubLinkAttached(DDicoHandler* handler, DVariable* attached);

    DVariable* GetAttachedVariable() const { return m_attached; }
    DDicoBase* GetSubRoot() const override;
    uint32_t GetRecordOffset() const override { return m_attached->GetRecordOffset(); }
    uint32_t GetAttachedOffset() const override { return m_attached->GetRecordOffset(); }
    uint32_t GetPlaceOffset() const override { return m_attached->GetRecordOffset(); }

private:
    DVariable* m_attached;
};
