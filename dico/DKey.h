#pragma once
// A key of a rubric: its segments, each a variable of the rubric, laid end to end in a
// key buffer of their own.
#include "dico/DVariable.h"

class DKey : public DDicoBase {
public:
    DKey(DDicoHandler* handler, const Chaine& name) : DDicoBase(handler, name) {}

    int GetNodeKind() const override { return kDicoKey; }
    int GetKind() const override { return kDicoCategoryKey; }
    DDicoBase* GetSubRoot() const override { return const_cast<DKey*>(this); }

    // For the builders: the next segment; null when the variable is not the rubric's.
    DSegmentAttached* AddSegment(DVariable* variable);
    // Bytes of the key buffer.
    uint32_t GetKeySize() const;

private:
    friend class DRubric;
    void Layout();
};
