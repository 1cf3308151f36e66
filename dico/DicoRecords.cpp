#include "dico/DicoRecords.h"

#include <algorithm>

#include "dico/DRubric.h"
#include "dico/DVariable.h"
#include "dico/DicoValue.h"

DicoRecords::~DicoRecords()
{
    for (auto& [record, entry] : m_entries)
        ReleaseEntry(entry);
}

void* DicoRecords::NewRecord(DRubric* rubric)
{
    rubric->Layout();
    // Every record has bytes of its own, so that two records never share an address.
    const uint32_t size = std::max<uint32_t>(rubric->GetRecordSize(), 1);
    auto bytes = std::make_unique<unsigned char[]>(size);
    for (const DRubric::ObjectSlot& slot : rubric->GetObjectSlots())
        dico::Construct(slot.type, bytes.get() + slot.offset, slot.size, slot.count);
    void* record = bytes.get();
    sys::SingleLock guard(m_lock);
    Entry& entry = m_entries[record];
    entry.rubric = rubric;
    entry.bytes = std::move(bytes);
    return record;
}

bool DicoRecords::DeleteRecord(const DRubric* rubric, void* record)
{
    sys::SingleLock guard(m_lock);
    const auto it = m_entries.find(record);
    if (it == m_entries.end() || !it->second.bytes || it->second.rubric != rubric)
        return false;
    ReleaseEntry(it->second);
    m_entries.erase(it);
    return true;
}

const DRubric* DicoRecords::RubricOf(const void* record) const
{
    sys::SingleLock guard(m_lock);
    const auto it = m_entries.find(record);
    return it == m_entries.end() ? nullptr : it->second.rubric;
}

int DicoRecords::LiveRecords(const DRubric* rubric) const
{
    sys::SingleLock guard(m_lock);
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [rubric](const auto& e) {
        return e.second.bytes && e.second.rubric == rubric;
    }));
}

bool DicoRecords::Affect(const void* record, const DVariable* variable, void* address, bool replace)
{
    sys::SingleLock guard(m_lock);
    Entry& entry = EntryFor(record);
    const auto [it, added] = entry.affected.emplace(variable, address);
    if (added || it->second == address)
        return true;
    if (!replace)
        return false;
    it->second = address;
    return true;
}

void* DicoRecords::Affected(const void* record, const DVariable* variable) const
{
    sys::SingleLock guard(m_lock);
    const auto e = m_entries.find(record);
    if (e == m_entries.end())
        return nullptr;
    const auto it = e->second.affected.find(variable);
    return it == e->second.affected.end() ? nullptr : it->second;
}

void* DicoRecords::NewBuffer(const void* record, const DVariable* variable, uint32_t size)
{
    sys::SingleLock guard(m_lock);
    Entry& entry = EntryFor(record);
    const auto it = entry.buffers.find(variable);
    if (it != entry.buffers.end())
        ReleaseBuffer(it->second);
    SideBuffer& buffer = entry.buffers[variable];
    // Whole elements only, so that every object place is built and released.
    buffer.type = variable->GetValueType();
    buffer.element = static_cast<uint32_t>(variable->GetSize());
    buffer.count = std::max<uint32_t>((size + buffer.element - 1) / buffer.element, 1);
    buffer.bytes = std::make_unique<unsigned char[]>(size_t{buffer.element} * buffer.count);
    dico::Construct(buffer.type, buffer.bytes.get(), buffer.element, buffer.count);
    m_bufferOwners[buffer.bytes.get()] = variable;
    return buffer.bytes.get();
}

void* DicoRecords::Buffer(const void* record, const DVariable* variable, bool make)
{
    {
        sys::SingleLock guard(m_lock);
        const auto e = m_entries.find(record);
        if (e != m_entries.end()) {
            const auto it = e->second.buffers.find(variable);
            if (it != e->second.buffers.end())
                return it->second.bytes.get();
        }
        if (!make)
            return nullptr;
    }
    return NewBuffer(record, variable, variable->GetValueSize());
}

bool DicoRecords::DeleteBuffer(const DVariable* variable, void* address)
{
    sys::SingleLock guard(m_lock);
    const auto owner = m_bufferOwners.find(address);
    if (owner == m_bufferOwners.end() || owner->second != variable)
        return false;
    for (auto& [record, entry] : m_entries) {
        const auto it = entry.buffers.find(variable);
        if (it != entry.buffers.end() && it->second.bytes.get() == address) {
            ReleaseBuffer(it->second);
            entry.buffers.erase(it);
            return true;
        }
    }
    return false;
}

uint32_t DicoRecords::StepCount(const void* address) const
{
    sys::SingleLock guard(m_lock);
    const auto it = m_stepCounts.find(address);
    return it == m_stepCounts.end() ? 0 : it->second;
}

void DicoRecords::SetStepCount(const void* address, uint32_t count)
{
    sys::SingleLock guard(m_lock);
    if (count == 0)
        m_stepCounts.erase(address);
    else
        m_stepCounts[address] = count;
}

void DicoRecords::Forget(const DVariable* variable)
{
    sys::SingleLock guard(m_lock);
    for (auto& [record, entry] : m_entries) {
        entry.affected.erase(variable);
        const auto it = entry.buffers.find(variable);
        if (it != entry.buffers.end()) {
            ReleaseBuffer(it->second);
            entry.buffers.erase(it);
        }
    }
}

DicoRecords::Entry& DicoRecords::EntryFor(const void* record)
{
    return m_entries[record];
}

void DicoRecords::ReleaseBuffer(SideBuffer& buffer)
{
    if (!buffer.bytes)
        return;
    dico::Destroy(buffer.type, buffer.bytes.get(), buffer.element, buffer.count);
    m_bufferOwners.erase(buffer.bytes.get());
    m_stepCounts.erase(buffer.bytes.get());
    buffer.bytes.reset();
}

void DicoRecords::ReleaseEntry(Entry& entry)
{
    for (auto& [variable, buffer] : entry.buffers)
        ReleaseBuffer(buffer);
    entry.buffers.clear();
    if (entry.bytes && entry.rubric) {
        for (const DRubric::ObjectSlot& slot : entry.rubric->GetObjectSlots())
            dico::Destroy(slot.type, entry.bytes.get() + slot.offset, slot.size, slot.count);
    }
    entry.bytes.reset();
}
