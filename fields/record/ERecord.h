#pragma once
// The record structure of a table: its fields in record order, its keys (built when first
// asked for), its links by name, and the sub-records the report engine files under it.
#include <cstdint>
#include <memory>
#include <vector>

#include "fields/record/EKey.h"
#include "fields/record/ELink.h"
#include "foundation/collections/EAssociative.h"

class ERecord {
public:
    // Flags of Init beyond the filters of AddDictionaryChildren.
    static constexpr uint32_t kAllKeys = 0x10000;
    static constexpr uint32_t kLinks = 0x20000;

    ERecord() = default;
    ERecord(DDicoBase* table, void* record, uint32_t flags);
    ERecord(const ERecord&) = delete;
    ERecord& operator=(const ERecord&) = delete;
    ~ERecord();

    // The table's fields over the record, one empty key slot per key of the table, then the
    // keys and links that the flags ask for.
    void Init(DDicoBase* table, void* record, uint32_t flags);
    // The key of that index, built on first use with a record of its own; null outside
    // the table's keys.
    EKey* GetKey(int index);
    // One link per link of the table, by name; a later link of a name replaces the earlier.
    void BuildLinks();
    // Keys, links, the byte block and the sub-records go; the fields stay.
    void Clear();

    ErFieldSubRecord& GetFields() { return m_fields; }
    int GetKeySlotCount() const { return static_cast<int>(m_keys.size()); }
    ELink* FindLink(const Chaine& name);
    int GetLinkCount() const { return static_cast<int>(m_links.Size()); }
    void AddSubRecord(const Chaine& name, std::unique_ptr<ERecord> record);
    ERecord* FindSubRecord(const Chaine& name);
    EKey& GetScratchKey() { return m_key; }
    ELink& GetScratchLink() { return m_link; }
    DDicoBase* GetTable() const { return m_table; }
    void* GetRecordArgument() const { return m_record; }
    void SetBlock(std::unique_ptr<uint8_t[]> block) { m_block = std::move(block); }
    uint8_t* GetBlock() const { return m_block.get(); }

private:
    // Names to the objects that the vectors own.
    template <class T>
    static T* Find(FDictionnaryNoCase<T*>& names, const Chaine& name);
    template <class T>
    static void File(FDictionnaryNoCase<T*>& names, std::vector<std::unique_ptr<T>>& owned, const Chaine& name,
                     std::unique_ptr<T> object);

    ErFieldSubRecord m_fields;
    std::vector<std::unique_ptr<EKey>> m_keys;
    FDictionnaryNoCase<ELink*> m_links;
    std::vector<std::unique_ptr<ELink>> m_ownedLinks;
    FDictionnaryNoCase<ERecord*> m_subRecords;
    std::vector<std::unique_ptr<ERecord>> m_ownedSubRecords;
    EKey m_key;
    ELink m_link;
    DDicoBase* m_table = nullptr;
    void* m_record = nullptr;
    std::unique_ptr<uint8_t[]> m_block;
};
