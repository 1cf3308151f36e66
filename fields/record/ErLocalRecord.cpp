#include "fields/record/ErLocalRecord.h"

#include <algorithm>

#include "dico/DicoValue.h"

namespace {

// A value's place holds at least what the dictionary's records give that type.
uint32_t SlotBytes(const ErLocalRecord::Slot& slot)
{
    const uint32_t declared = static_cast<uint32_t>(std::max(slot.size, 0));
    return std::max(declared, dico::SlotSize(slot.type, slot.size));
}

} // namespace

ErLocalRecord::ErLocalRecord(std::vector<Slot> slots) : m_slots(std::move(slots))
{
    m_offsets.reserve(m_slots.size());
    for (const Slot& slot : m_slots) {
        const uint32_t align = dico::SlotAlignment(slot.type);
        m_extent = (m_extent + align - 1) / align * align;
        m_offsets.push_back(m_extent);
        m_extent += SlotBytes(slot);
    }
    m_bytes = std::make_unique<unsigned char[]>(std::max<uint32_t>(m_extent, 1));
    for (size_t i = 0; i < m_slots.size(); ++i)
        dico::Construct(m_slots[i].type, m_bytes.get() + m_offsets[i], SlotBytes(m_slots[i]), 1);
}

ErLocalRecord::~ErLocalRecord()
{
    for (size_t i = 0; i < m_slots.size(); ++i)
        dico::Destroy(m_slots[i].type, m_bytes.get() + m_offsets[i], SlotBytes(m_slots[i]), 1);
}

void* ErLocalRecord::Place(size_t i, int16_t type, int32_t size) const
{
    if (i >= m_slots.size() || m_slots[i].type != type || m_slots[i].size != size)
        return nullptr;
    return m_bytes.get() + m_offsets[i];
}
