#include "fields/record/EKey.h"

#include "dico/DDicoBase.h"

EKey::EKey(DDicoBase* keyNode, void* record) { AddDictionaryChildren(keyNode, record, 0); }

void EKey::RemoveAll()
{
    ErFieldCompositeLocal::RemoveAll();
    m_names.Free();
    m_numbers.Free();
    m_node = nullptr;
}

std::unique_ptr<ErFieldComposite> EKey::Clone() const { return std::make_unique<EKey>(*this); }

bool EKey::AddDictionaryChildren(DDicoBase* node, void*, uint32_t flags)
{
    if (!node || node->GetNodeKind() != kDicoKey)
        return false;
    m_ddfName = node->GetDDFName();
    // The segments' values live in the key's record, not in the table's: the definition
    // points nowhere.
    m_definition.RemoveAll();
    const bool walked = m_definition.AddDictionaryChildren(node, nullptr, flags);
    m_names.Free();
    m_numbers.Free();
    m_counter = 0;
    const bool owns = OwnsRecord();
    RemoveAll();
    SetOwnsRecord(owns);
    for (int i = 0; i < m_definition.GetCount(); ++i)
        Append(m_definition.GetAt(i)->CloneLocal());
    m_node = node;
    LayOut();
    return walked;
}
