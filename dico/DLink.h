#pragma once
// A link from one rubric to a key of another: its fields are the variables of its own
// rubric that give the linked key's segments, in segment order.
#include "dico/DVariable.h"

class DKey;

class DLink : public DDicoBase {
public:
    DLink(DDicoHandler* handler, const Chaine& name, DKey* linkedKey)
        : DDicoBase(handler, name), m_linkedKey(linkedKey) {}

    int GetNodeKind() const override { return kDicoLink; }
    int GetKind() const override { return kDicoCategoryLink; }
    // Its fields live in the records of its own rubric.
    DDicoBase* GetSubRoot() const override;

    DKey* GetLinkedKey() const { return m_linkedKey; }
    // For the builders: the next field; null when the variable is not of the link's rubric.
    DSubLinkAttached* AddField(DVariable* variable);

private:
    friend class DRubric;
    void Layout();

    DKey* m_linkedKey;
};
