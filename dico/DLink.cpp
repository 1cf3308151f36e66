#include "dico/DLink.h"

#include "dico/DDicoHandler.h"
#include "dico/DRubric.h"

DDicoBase* DLink::GetSubRoot() const
{
    const DDicoBase* rubric = GetParent();
    return rubric ? rubric->GetSubRoot() : nullptr;
}

DSubLinkAttached* DLink::AddField(DVariable* variable)
{
    if (!variable || variable->GetParent() != GetParent() || variable->GetArrayDim() != 1)
        return nullptr;
    DDicoLock lock(GetDicoHandler());
    return Adopt(std::make_unique<DSubLinkAttached>(GetDicoHandler(), variable));
}

void DLink::Layout()
{
    for (int i = 0; i < GetChildCount(); ++i) {
        auto* field = static_cast<DSubLinkAttached*>(GetChildAt(i));
        field->m_hasPlace = field->GetAttachedVariable()->IsBufferOK();
    }
}
