#include "fields/record/ERecord.h"

#include <algorithm>

#include "dico/DDicoBase.h"
#include "dico/DDicoHandler.h"
#include "dico/DKey.h"

ERecord::ERecord(DDicoBase* table, void* record, uint32_t flags) { Init(table, record, flags); }

ERecord::~ERecord() = default;

void ERecord::Init(DDicoBase* table, void* record, uint32_t flags)
{
    Clear();
    m_table = table;
    m_record = record;
    m_fields.RemoveAll();
    m_fields.AddDictionaryChildren(table, record, flags & 0xFFFF);
    m_keys.clear();
    m_keys.resize(table ? static_cast<size_t>(std::max(table->GetKeyCount(), 0)) : 0);
    if (flags & kAllKeys)
        for (size_t i = 0; i < m_keys.size(); ++i)
            GetKey(static_cast<int>(i));
    if (flags & kLinks)
        BuildLinks();
}

EKey* ERecord::GetKey(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_keys.size() || !m_table)
        return nullptr;
    std::unique_ptr<EKey>& slot = m_keys[static_cast<size_t>(index)];
    if (!slot) {
        slot = std::make_unique<EKey>(m_table->GetKeyAt(index), m_record);
        slot->AllocateRecord();
    }
    return slot.get();
}

void ERecord::BuildLinks()
{
    m_links.Free();
    m_ownedLinks.clear();
    if (!m_table)
        return;
    DDicoLock lock(m_table->GetDicoHandler());
    for (DDicoBase* child = DDicoBase::GetFirstChild(m_table, kDicoBrowseLinks); child;
         child = DDicoBase::GetNextItem(child, kDicoBrowseLinks)) {
        auto link = std::make_unique<ELink>();
        link->RemoveAll();
        link->AddDictionaryChildren(child, m_record, ErFieldComposite::kArrayBrackets);
        File(m_links, m_ownedLinks, child->GetDDFName(), std::move(link));
    }
}

void ERecord::Clear()
{
    for (std::unique_ptr<EKey>& slot : m_keys)
        slot.reset();
    m_links.Free();
    m_ownedLinks.clear();
    m_block.reset();
    m_subRecords.Free();
    m_ownedSubRecords.clear();
}

ELink* ERecord::FindLink(const Chaine& name) { return Find(m_links, name); }

void ERecord::AddSubRecord(const Chaine& name, std::unique_ptr<ERecord> record)
{
    File(m_subRecords, m_ownedSubRecords, name, std::move(record));
}

ERecord* ERecord::FindSubRecord(const Chaine& name) { return Find(m_subRecords, name); }

template <class T>
T* ERecord::Find(FDictionnaryNoCase<T*>& names, const Chaine& name)
{
    const int i = names.Find(name);
    return i < 0 ? nullptr : names.ValueAt(static_cast<unsigned>(i));
}

template <class T>
void ERecord::File(FDictionnaryNoCase<T*>& names, std::vector<std::unique_ptr<T>>& owned, const Chaine& name,
                   std::unique_ptr<T> object)
{
    const int i = names.Find(name, kFindOrAdd);
    T*& entry = names[static_cast<unsigned>(i)].value;
    if (entry)
        std::erase_if(owned, [&](const std::unique_ptr<T>& o) { return o.get() == entry; });
    entry = object.get();
    owned.push_back(std::move(object));
}
