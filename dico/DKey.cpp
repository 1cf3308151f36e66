#include "dico/DKey.h"

#include "dico/DDicoHandler.h"
#include "dico/DRubric.h"

DSegmentAttached* DKey::AddSegment(DVariable* variable)
{
    if (!variable || variable->GetParent() != GetParent() || variable->GetArrayDim() != 1)
        return nullptr;
    DDicoLock lock(GetDicoHandler());
    return Adopt(std::make_unique<DSegmentAttached>(GetDicoHandler(), variable));
}

uint32_t DKey::GetKeySize() const
{
    uint32_t size = 0;
    for (int i = 0; i < GetChildCount(); ++i)
        size += static_cast<uint32_t>(static_cast<const DVariable*>(GetChildAt(i))->GetSize());
    return size;
}

void DKey::Layout()
{
    // Segments lie end to end, in the key's own buffer.
    uint32_t offset = 0;
    for (int i = 0; i < GetChildCount(); ++i) {
        auto* segment = static_cast<DSegmentAttached*>(GetChildAt(i));
        segment->m_attachedOffset = offset;
        segment->m_hasPlace = true;
        offset += static_cast<uint32_t>(segment->GetSize());
    }
}
