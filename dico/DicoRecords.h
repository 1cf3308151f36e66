#pragma once
// The records a dictionary made and what it keeps beside any record: the addresses its
// referenced fields were affected to, the buffers of values without a place in it, and
// the step counts of running totals. Safe to use from several threads.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/sys/CriticalSection.h"

class DRubric;
class DVariable;

class DicoRecords {
public:
    DicoRecords() = default;
    DicoRecords(const DicoRecords&) = delete;
    DicoRecords& operator=(const DicoRecords&) = delete;
    ~DicoRecords();

    // A zeroed record of the rubric with its object places built.
    void* NewRecord(DRubric* rubric);
    // False, and nothing freed, when the record is not one this dictionary made for it.
    bool DeleteRecord(const DRubric* rubric, void* record);
    // The rubric a record was made for; null for records made elsewhere.
    const DRubric* RubricOf(const void* record) const;
    int LiveRecords(const DRubric* rubric) const;

    // replace false: refused when the field already refers to another address.
    bool Affect(const void* record, const DVariable* variable, void* address, bool replace);
    void* Affected(const void* record, const DVariable* variable) const;

    void* NewBuffer(const void* record, const DVariable* variable, uint32_t size);
    // The variable's buffer in that record; made (empty) when `make` and there is none.
    void* Buffer(const void* record, const DVariable* variable, bool make);
    bool DeleteBuffer(const DVariable* variable, void* address);

    uint32_t StepCount(const void* address) const;
    void SetStepCount(const void* address, uint32_t count);

    // Everything kept for a variable that leaves the dictionary.
    void Forget(const DVariable* variable);

private:
    struct SideBuffer {
        std::unique_ptr<unsigned char[]> bytes;
        int type = 0;
        uint32_t element = 0;
        uint32_t count = 0;
    };
    struct Entry {
        const DRubric* rubric = nullptr;   // null for a record made elsewhere
        std::unique_ptr<unsigned char[]> bytes;
        std::map<const DVariable*, void*> affected;
        std::map<const DVariable*, SideBuffer> buffers;
    };

    Entry& EntryFor(const void* record);
    void ReleaseBuffer(SideBuffer& buffer);
    void ReleaseEntry(Entry& entry);

    mutable sys::CriticalSection m_lock;
    std::unordered_map<const void*, Entry> m_entries;
    std::unordered_map<const void*, const DVariable*> m_bufferOwners;
    std::unordered_map<const void*, uint32_t> m_stepCounts;
};
