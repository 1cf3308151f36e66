#pragma once
// A rubric: the description of one kind of record (its variables, keys and links) and
// the layout of that record. `DRubricTable` is a table of the host's database.
#include <cstdint>
#include <vector>

#include "dico/DDicoBase.h"

class DLink;

class DRubric : public DDicoBase {
public:
    DRubric(DDicoHandler* handler, const Chaine& name, int kind) : DDicoBase(handler, name), m_kind(kind) {}

    int GetNodeKind() const override { return m_kind; }
    int GetKind() const override { return kDicoCategoryRubric; }
    DDicoBase* GetSubRoot() const override { return const_cast<DRubric*>(this); }
    int GetKeyCount() const override;
    DKey* GetKeyAt(int index) const override;
    // Its own variables first, then those of the groups of its secondary node.
    DVariable* FindVariable(const char* name) const override;
    DDicoBase* GetSecondaryNode() const override;
    // Variables (kinds 12 to 21) and the secondary node (kind 26).
    DDicoBase* CreateItem(int kind, const char* name, int flags) override;

    // For the builders: children that become part of the record's layout.
    DVariable* AddVariable(const Chaine& name, int valueType, int size, int kind = kDicoVariable);
    DKey* AddKey(const Chaine& name);
    DLink* AddLink(const Chaine& name, DKey* linkedKey);
    DDicoBase* AddSecondaryNode(const Chaine& name);

    // A record holds at most this many bytes: the variables made with the rubric that would
    // end beyond it get no place, and the builders refuse such a rubric.
    static constexpr uint32_t kMaxRecordSize = 1024 * 1024;

    // Places every variable made with the rubric; later calls change nothing.
    void Layout();
    bool IsLaidOut() const { return m_laidOut; }
    uint32_t GetRecordSize() const { return m_recordSize; }
    // The first variable left without a place because the record would grow beyond
    // kMaxRecordSize; null when every one has its place.
    const DVariable* GetOversizedVariable() const { return m_oversized; }

    struct ObjectSlot {
        int type;
        uint32_t offset;
        uint32_t size;
        uint32_t count;
    };
    // Every place of the record whose value is an object, built and released with it.
    const std::vector<ObjectSlot>& GetObjectSlots() const { return m_objectSlots; }

private:
    int m_kind;
    bool m_laidOut = false;
    uint32_t m_recordSize = 0;
    const DVariable* m_oversized = nullptr;
    std::vector<ObjectSlot> m_objectSlots;
};

class DRubricTable : public DRubric {
public:
    DRubricTable(DDicoHandler* handler, const Chaine& name) : DRubric(handler, name, kDicoTableRubric) {}
};
