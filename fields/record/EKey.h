#pragma once
// A key of a table: the key node's segments as fields of the dictionary (the key
// definition) and, laid over the key's own record, local copies of them that hold a key
// value. The two maps and the counter are the report engine's.
#include <cstdint>

#include "fields/record/ErFieldComposite.h"
#include "foundation/collections/EAssociative.h"

class EKey : public ErFieldCompositeLocal {
public:
    EKey() = default;
    // The key's fields from the key node; the record is the table's record.
    EKey(DDicoBase* keyNode, void* record);
    EKey(const EKey& other) = default;

    // Also empties the maps and forgets the node.
    void RemoveAll() override;
    std::unique_ptr<ErFieldComposite> Clone() const override;
    // Only a key node: its segments become the key definition and, in its place, local
    // copies of them become the key's fields. A record of its own is kept, laid out anew.
    bool AddDictionaryChildren(DDicoBase* node, void* record, uint32_t flags) override;

    const Chaine& GetDDFName() const { return m_ddfName; }
    const ErFieldSubRecord& GetDefinition() const { return m_definition; }
    DDicoBase* GetNode() const { return m_node; }
    FDictionnaryNoCase<uint32_t>& GetNames() { return m_names; }
    FSortedMap<uint32_t, uint32_t>& GetNumbers() { return m_numbers; }
    uint32_t GetCounter() const { return m_counter; }
    void SetCounter(uint32_t counter) { m_counter = counter; }

private:
    Chaine m_ddfName;
    ErFieldSubRecord m_definition;
    FDictionnaryNoCase<uint32_t> m_names;
    FSortedMap<uint32_t, uint32_t> m_numbers;
    uint32_t m_counter = 0;
    DDicoBase* m_node = nullptr;
};
