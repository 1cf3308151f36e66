#pragma once
// The private record of a local composite: one place per value, in order, each aligned for
// its value and large enough for it; the values that are objects (texts, blob holders)
// are built in place with the record and destroyed with it.
#include <cstdint>
#include <memory>
#include <vector>

class ErLocalRecord {
public:
    struct Slot {
        int16_t type;
        int32_t size;
    };

    explicit ErLocalRecord(std::vector<Slot> slots);
    ~ErLocalRecord();
    ErLocalRecord(const ErLocalRecord&) = delete;
    ErLocalRecord& operator=(const ErLocalRecord&) = delete;

    size_t Count() const { return m_slots.size(); }
    uint32_t Extent() const { return m_extent; }
    // The place of value i when it is of that type and size; null otherwise.
    void* Place(size_t i, int16_t type, int32_t size) const;

private:
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_offsets;
    uint32_t m_extent = 0;
    std::unique_ptr<unsigned char[]> m_bytes;
};
