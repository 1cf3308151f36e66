#include "fields/record/ELink.h"

#include "dico/DKey.h"
#include "dico/DLink.h"

std::unique_ptr<ErFieldComposite> ELink::Clone() const { return std::make_unique<ELink>(*this); }

bool ELink::AddDictionaryChildren(DDicoBase* node, void* record, uint32_t flags)
{
    if (!node || node->GetNodeKind() != kDicoLink)
        return false;
    m_node = node;
    m_ddfName = node->GetDDFName();
    return ErFieldSubRecord::AddDictionaryChildren(node, record, flags);
}

DDicoBase* ELink::GetLinkedKey() const
{
    const auto* link = dynamic_cast<const DLink*>(m_node);
    return link ? link->GetLinkedKey() : nullptr;
}

DDicoBase* ELink::GetLinkedSubRoot() const
{
    const DDicoBase* key = GetLinkedKey();
    return key ? key->GetSubRoot() : nullptr;
}
