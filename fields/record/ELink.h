#pragma once
// A link of a table to a key of another: the link's fields, which live in the records of
// the table that holds the link.
#include "fields/record/ErFieldComposite.h"

class ELink : public ErFieldSubRecord {
public:
    ELink() = default;
    ELink(const ELink& other) = default;

    std::unique_ptr<ErFieldComposite> Clone() const override;
    // Only a link node.
    bool AddDictionaryChildren(DDicoBase* node, void* record, uint32_t flags) override;

    const Chaine& GetDDFName() const { return m_ddfName; }
    DDicoBase* GetNode() const { return m_node; }
    // The key the link points to, and that key's sub-root; null without them.
    DDicoBase* GetLinkedKey() const;
    DDicoBase* GetLinkedSubRoot() const;

private:
    Chaine m_ddfName;
    DDicoBase* m_node = nullptr;
};
