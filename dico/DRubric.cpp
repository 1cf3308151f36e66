#include "dico/DRubric.h"

#include "dico/DDicoHandler.h"
#include "dico/DKey.h"
#include "dico/DLink.h"
#include "dico/DVariable.h"
#include "dico/DicoValue.h"

int DRubric::GetKeyCount() const
{
    int n = 0;
    for (int i = 0; i < GetChildCount(); ++i)
        n += GetChildAt(i)->GetNodeKind() == kDicoKey;
    return n;
}

DKey* DRubric::GetKeyAt(int index) const
{
    for (int i = 0; i < GetChildCount(); ++i) {
        DDicoBase* child = GetChildAt(i);
        if (child->GetNodeKind() == kDicoKey && index-- == 0)
            return static_cast<DKey*>(child);
    }
    return nullptr;
}

DVariable* DRubric::FindVariable(const char* name) const
{
    if (!name)
        return nullptr;
    DDicoLock lock(GetDicoHandler());
    // Names are unique among a rubric's children, whatever their kind.
    if (DDicoBase* child = FindChild(name); child && IsDicoVariableKind(child->GetNodeKind()))
        return static_cast<DVariable*>(child);
    if (const DDicoBase* part = GetSecondaryNode()) {
        for (int g = 0; g < part->GetChildCount(); ++g) {
            DDicoBase* found = part->GetChildAt(g)->FindChild(name);
            if (found && IsDicoVariableKind(found->GetNodeKind()))
                return static_cast<DVariable*>(found);
        }
    }
    return nullptr;
}

DDicoBase* DRubric::GetSecondaryNode() const
{
    for (int i = 0; i < GetChildCount(); ++i) {
        if (GetChildAt(i)->GetNodeKind() == kDicoRunTimePart)
            return GetChildAt(i);
    }
    return nullptr;
}

DDicoBase* DRubric::CreateItem(int kind, const char* name, int flags)
{
    if (!name || !*name)
        return nullptr;
    DDicoLock lock(GetDicoHandler());
    DDicoBase* child = nullptr;
    if (IsDicoVariableKind(kind)) {
        if (FindVariable(name) || FindChild(name))
            return nullptr;
        child = Adopt(std::make_unique<DVariable>(GetDicoHandler(), name, kind, 0, 0));
    } else if (kind == kDicoRunTimePart) {
        child = AddSecondaryNode(name);
    }
    if (child)
        child->SetTemporary((flags & kDicoCreateTemporary) != 0);
    return child;
}

DVariable* DRubric::AddVariable(const Chaine& name, int valueType, int size, int kind)
{
    DDicoLock lock(GetDicoHandler());
    if (m_laidOut || name.IsEmpty() || !IsDicoVariableKind(kind) || FindChild(name))
        return nullptr;
    DVariable* variable = Adopt(std::make_unique<DVariable>(GetDicoHandler(), name, kind, valueType, size));
    variable->m_inLayout = true;
    if (kind == kDicoCalcVariable)
        variable->m_storage = kDicoCalculated;
    return variable;
}

DKey* DRubric::AddKey(const Chaine& name)
{
    DDicoLock lock(GetDicoHandler());
    if (m_laidOut || name.IsEmpty() || FindChild(name))
        return nullptr;
    return Adopt(std::make_unique<DKey>(GetDicoHandler(), name));
}

DLink* DRubric::AddLink(const Chaine& name, DKey* linkedKey)
{
    DDicoLock lock(GetDicoHandler());
    if (m_laidOut || name.IsEmpty() || !linkedKey || FindChild(name))
        return nullptr;
    return Adopt(std::make_unique<DLink>(GetDicoHandler(), name, linkedKey));
}

DDicoBase* DRubric::AddSecondaryNode(const Chaine& name)
{
    DDicoLock lock(GetDicoHandler());
    if (name.IsEmpty() || GetSecondaryNode() || FindChild(name))
        return nullptr;
    return Adopt(std::make_unique<DDicoGroup>(GetDicoHandler(), name, kDicoRunTimePart));
}

void DRubric::Layout()
{
    DDicoLock lock(GetDicoHandler());
    if (m_laidOut)
        return;
    m_laidOut = true;
    uint64_t offset = 0;
    for (int i = 0; i < GetChildCount(); ++i) {
        DDicoBase* child = GetChildAt(i);
        if (!IsDicoVariableKind(child->GetNodeKind()))
            continue;
        auto* v = static_cast<DVariable*>(child);
        const bool placed = v->m_storage == kDicoStoredInRecord || v->m_storage == kDicoCalculated;
        if (!v->m_inLayout || !placed || v->m_dim <= 0)
            continue;
        const uint32_t align = dico::SlotAlignment(v->m_valueType);
        const uint64_t start = (offset + align - 1) / align * align;
        const uint64_t end = start + uint64_t{v->GetValueSize()};
        if (end > kMaxRecordSize) {
            if (!m_oversized)
                m_oversized = v;
            continue;
        }
        v->m_offset = static_cast<uint32_t>(start);
        v->m_hasPlace = true;
        if (dico::IsObject(v->m_valueType))
            m_objectSlots.push_back({v->m_valueType, v->m_offset, static_cast<uint32_t>(v->GetSize()),
                                     static_cast<uint32_t>(v->m_dim)});
        offset = end;
    }
    m_recordSize = static_cast<uint32_t>(offset);
    for (int i = 0; i < GetChildCount(); ++i) {
        DDicoBase* child = GetChildAt(i);
        if (child->GetNodeKind() == kDicoKey)
            static_cast<DKey*>(child)->Layout();
        else if (child->GetNodeKind() == kDicoLink)
            static_cast<DLink*>(child)->Layout();
    }
}
