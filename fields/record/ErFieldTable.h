#pragma once
// A field bound to a variable of the data dictionary: its value is read in place in the
// record it is pointed at, at the variable's offset, or at the address the dictionary
// gives for values that do not sit in the record.
#include <cstdint>

#include "fields/record/ErField.h"

class DDicoBase;
class DDicoHandler;
class DVariable;

class ErFieldTable : public ErField {
public:
    // Flag bits.
    static constexpr uint8_t kCalculated = 0x01;   // computed by the dictionary
    static constexpr uint8_t kDicoVariable = 0x02; // bound to a variable of a rubric (kinds 12 to 21)
    static constexpr uint8_t kAddressAsked = 0x04; // the address comes from the dictionary

    ErFieldTable() = default;
    ErFieldTable(const ErFieldTable& other);

    // The variable of that rubric, looked up in the handler's dictionary; false, and the
    // field unchanged, when either is missing.
    bool BindToVariable(const Chaine& rubric, const Chaine& variable, DDicoHandler* handler, void* record);
    // Element 0 of a variable, a key segment or a link field; false, and the field
    // unchanged, for any other node. Without a record the value points nowhere.
    bool InitFromVariable(DDicoBase* node, void* record);
    // One element of an array variable, named "Name[i]" with `brackets`, else "Namei".
    bool InitFromVariableElement(DDicoBase* node, int element, void* record, bool brackets);

    ErBuffer* GetBuffer() override;
    // The variable's default value, read in the value's own type.
    void SetDefault() override;
    // A table field's value goes where its record and offset say, nowhere else.
    void SetDataPointer(void*) override {}

    std::unique_ptr<ErField> Clone() const override;
    std::unique_ptr<ErField> CloneLocal() const override;
    DDicoBase* GetSubRoot() const override { return m_subRoot; }
    bool IsTableField() const override { return true; }
    bool IsLocal() const override { return false; }
    bool IsMapped() const override { return (m_flags & kCalculated) != 0; }
    // Values whose address the dictionary gives (calculations, page values) are asked
    // for it again.
    void Remap() override;
    void SetRecord(void* record) override;
    void* GetRecord() const override { return m_record; }
    Chaine GetHeader() const override;
    // A length of 0 takes the variable's control size, a negative precision its precision.
    void GetEditMask(Chaine& out, int length, int precision, unsigned flags) override;
    void Format(Chaine& out, int length, int precision, unsigned flags) override;

    DVariable* GetVariable() const { return m_variable; }
    uint32_t GetOffset() const { return m_offset; }
    int32_t GetElement() const { return m_element; }
    uint8_t GetFlags() const { return m_flags; }

private:
    void Bind(DVariable* variable, int element, void* record);
    void Complete(int& length, int& precision) const;
    // The value's place for the record, or null.
    void* PlaceIn(void* record) const;

    DDicoBase* m_subRoot = nullptr;
    uint8_t* m_record = nullptr;
    DVariable* m_variable = nullptr;
    uint32_t m_offset = 0;
    int32_t m_element = 0;
    uint8_t m_flags = 0;
};

// A table field with a column title of its own.
class ErFieldTableLinked : public ErFieldTable {
public:
    ErFieldTableLinked() = default;
    ErFieldTableLinked(const ErFieldTableLinked& other) = default;
    // An exported column made from a plain table field starts without a title.
    explicit ErFieldTableLinked(const ErFieldTable& other) : ErFieldTable(other) {}

    std::unique_ptr<ErField> Clone() const override;
    Chaine GetHeader() const override { return m_header; }
    void SetHeader(const Chaine& header) override { m_header = header; }

private:
    Chaine m_header;
};
