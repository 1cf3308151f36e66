#pragma once
// Composites of record fields, in record order: the fields of a table built from the
// dictionary, the fields of one sub-root (ErFieldSubRecord), and fields laid over a private
// record of their own (ErFieldCompositeLocal).
#include <cstdint>
#include <memory>
#include <vector>

#include "fields/record/ErField.h"

class DDicoBase;
class ErLocalRecord;

class ErFieldComposite {
public:
    // Filters and naming of AddDictionaryChildren.
    static constexpr uint32_t kArrayBrackets = 0x01; // "Name[i]" rather than "Namei"
    static constexpr uint32_t kNoLongTexts = 0x02;
    // Only variables for global macros and of the current country, without item flag
    // 0x100, stored in the record or long texts.
    static constexpr uint32_t kMacroFilter = 0x04;
    // Otherwise: only variables for global macros and of the current country, without
    // item flag 0x40000.
    static constexpr uint32_t kCountryFilter = 0x08;
    static constexpr uint32_t kWithTemporary = 0x10;

    ErFieldComposite() = default;
    ErFieldComposite(const ErFieldComposite& other);
    ErFieldComposite& operator=(const ErFieldComposite&) = delete;
    virtual ~ErFieldComposite();

    virtual void RemoveAll();
    // Appends a clone of every field of the other and takes its record size.
    virtual void CopyFrom(const ErFieldComposite& other);
    virtual std::unique_ptr<ErFieldComposite> Clone() const;
    // Appends a copy of the field.
    virtual bool AddField(const ErField& field);
    // The first field of that name, without regard to case; false when there is none.
    virtual bool RemoveField(const Chaine& name);
    // One field for each variable of a table node that passes the filters (one per
    // element for arrays), or for each variable of a key or link node; false for any
    // other node.
    virtual bool AddDictionaryChildren(DDicoBase* node, void* record, uint32_t flags);

    // The values of the first `count` fields (all for a negative count) written to or read
    // from a record, one after the other from its start.
    void StoreToRecord(void* record, int count);
    void LoadFromRecord(const void* record, int count);

    int GetCount() const { return static_cast<int>(m_children.size()); }
    ErField* GetAt(int i) const { return m_children[static_cast<size_t>(i)].get(); }
    // The first field of that name, without regard to case; null when there is none.
    ErField* Find(const Chaine& name) const;
    ErField& GetOwnField() { return m_own; }
    // The sum of the fields' value sizes.
    int32_t GetRecordSize() const { return m_recordSize; }

protected:
    void Append(std::unique_ptr<ErField> field);
    int IndexOf(const Chaine& name) const;

    std::vector<std::unique_ptr<ErField>> m_children;
    ErField m_own;
    int32_t m_recordSize = 0;
};

// Fields whose values live in a private record: with a record of its own the composite
// lays the values out over it and keeps them when fields come and go.
class ErFieldCompositeLocal : public ErFieldComposite {
public:
    ErFieldCompositeLocal() = default;
    // With a record of its own the copy gets one too, holding the same values; otherwise it
    // refers to the record the source refers to.
    ErFieldCompositeLocal(const ErFieldCompositeLocal& other);
    ~ErFieldCompositeLocal() override;

    void RemoveAll() override;
    std::unique_ptr<ErFieldComposite> Clone() const override;
    // Appends a local copy of the field; its value starts empty, the others keep theirs.
    bool AddField(const ErField& field) override;
    // The values after the removed field keep theirs too.
    bool RemoveField(const Chaine& name) override;

    // A record of its own, laid out for the fields and holding their current values.
    void AllocateRecord();
    bool OwnsRecord() const { return m_owns; }

protected:
    // Points every field at its place in the record (nowhere without one); with a record
    // of its own, first a new record laid out for the fields as they are now, into which
    // each value moves from where it was.
    void LayOut();
    void SetOwnsRecord(bool owns) { m_owns = owns; }

private:
    std::shared_ptr<ErLocalRecord> m_record;
    bool m_owns = false;
};

// Fields of one dictionary sub-root: the first field or node added sets it.
class ErFieldSubRecord : public ErFieldComposite {
public:
    ErFieldSubRecord() = default;
    ErFieldSubRecord(const ErFieldSubRecord& other) = default;

    void RemoveAll() override;
    std::unique_ptr<ErFieldComposite> Clone() const override;
    // Refused for a field without sub-root or of another sub-root.
    bool AddField(const ErField& field) override;
    // Refused for a node of another sub-root.
    bool AddDictionaryChildren(DDicoBase* node, void* record, uint32_t flags) override;

    DDicoBase* GetSubRoot() const { return m_subRoot; }

private:
    DDicoBase* m_subRoot = nullptr;
};
