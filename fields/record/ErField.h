#pragma once
// Record fields: a typed value (ErBuffer) with a name, whose bytes live in a record or in a
// composite's private record. ErFieldMini is the bare value holder; ErField adds the name
// and the operations every field answers; the linked and local fields carry a column title.
#include <cstdint>
#include <memory>

#include "fields/values/ErBuffer.h"
#include "foundation/strings/Chaine.h"

class DDicoBase;

class ErFieldMini {
public:
    ErFieldMini();
    virtual ~ErFieldMini();
    ErFieldMini& operator=(const ErFieldMini&) = delete;

    // A new value of that type; it keeps pointing where the old one pointed.
    virtual void SetBufferType(int16_t type, int32_t size, bool upperCase);
    virtual void ReleaseBuffer();
    // Points this value at the other field's bytes.
    virtual void ShareData(ErFieldMini& other);
    virtual ErBuffer* GetBuffer();
    virtual void SetMax();
    virtual void SetMin();
    virtual void SetEmpty();
    virtual void SetDefault();
    virtual void SetDataPointer(void* address);
    virtual EDecimal64 GetDecimal64();

    // The value as it is, without the re-pointing that GetBuffer may do first.
    const ErBuffer& Value() const { return *m_buffer; }

protected:
    ErFieldMini(const ErFieldMini&);
    ErBuffer& Buffer() const { return *m_buffer; }
    void ReplaceBuffer(std::unique_ptr<ErBuffer> buffer) { m_buffer = std::move(buffer); }

private:
    std::unique_ptr<ErBuffer> m_buffer;
};

class ErField : public ErFieldMini {
public:
    ErField();
    ErField(const ErField& other);

    // ReleaseBuffer keeps the value: a field always has one.
    void ReleaseBuffer() override;
    virtual std::unique_ptr<ErField> Clone() const;
    // A plain field holding this field's definition, whatever its class.
    virtual std::unique_ptr<ErField> CloneField() const;
    // A field whose value lives apart from the dictionary's records.
    virtual std::unique_ptr<ErField> CloneLocal() const;
    virtual DDicoBase* GetSubRoot() const;
    virtual bool IsTableField() const;
    virtual bool IsLocal() const;
    virtual bool IsMapped() const;
    virtual void Remap();
    virtual void SetRecord(void* record);
    virtual void* GetRecord() const;
    virtual Chaine GetHeader() const;
    virtual void SetHeader(const Chaine& header);
    virtual void GetEditMask(Chaine& out, int length, int precision, unsigned flags);
    virtual void Format(Chaine& out, int length, int precision, unsigned flags);

    // The other's value type, size and upper-case flag (a new value, pointing nowhere),
    // name and accelerator.
    void CopyDefinition(const ErField& other);

    const Chaine& GetName() const { return m_name; }
    void SetName(const Chaine& name) { m_name = name; }
    uint32_t GetAccelerator() const { return m_accelerator; }
    void SetAccelerator(uint32_t accelerator) { m_accelerator = accelerator; }

    // The value's type as the report engine prints it: 0 text, 2 floating, 1 integer,
    // 4 date, 5 time, 20 fixed point, 7 long text, -1 nothing printable.
    int16_t GetPrintType() const;
    // 0 for the text print types, 2 for the numeric and calendar ones; others unchanged.
    static int16_t NormalizeFieldType(int16_t type);

private:
    Chaine m_name;
    uint32_t m_accelerator = 0;
};

// A field of a linked table, with a column title of its own.
class ErFieldLinked : public ErField {
public:
    ErFieldLinked() = default;
    ErFieldLinked(const ErFieldLinked& other) = default;

    std::unique_ptr<ErField> Clone() const override;
    Chaine GetHeader() const override { return m_header; }
    void SetHeader(const Chaine& header) override { m_header = header; }

private:
    Chaine m_header;
};

// A field with a value of its own, laid over a composite's private record.
class ErFieldRefLocal : public ErField {
public:
    ErFieldRefLocal() = default;
    ErFieldRefLocal(const ErFieldRefLocal& other) = default;

    std::unique_ptr<ErField> Clone() const override;
    Chaine GetHeader() const override { return m_header; }
    void SetHeader(const Chaine& header) override { m_header = header; }
    // The other field's definition and title.
    virtual void CopyFrom(const ErField& other);

private:
    Chaine m_header;
};
