#include "fields/record/ErFieldComposite.h"

#include <algorithm>

#include "fields/record/ErFieldTable.h"
#include "fields/record/ErLocalRecord.h"
#include "dico/DDicoHandler.h"
#include "dico/DVariable.h"

namespace {

constexpr uint32_t kItemFlagMacroFilter = 0x100;
constexpr uint32_t kItemFlagCountryFilter = 0x40000;

bool FailsMacroConditions(const DDicoBase& node)
{
    return !node.IsForGlobalMacros() || !node.IsForCurrentCountry();
}

// Whether a variable of a table stays out of the composite.
bool Skipped(const DDicoBase& child, uint32_t flags)
{
    const auto* variable = dynamic_cast<const DVariable*>(&child);
    const int storage = child.GetStorageClass();
    const int dataType = child.GetDataType();
    if (!(variable && variable->IsBufferOK()) && storage != kDicoReferenced)
        return true;
    if (child.IsTemporary() && !(flags & ErFieldComposite::kWithTemporary))
        return true;
    if ((flags & ErFieldComposite::kNoLongTexts) && dataType == kDicoLongText)
        return true;
    if (flags & ErFieldComposite::kMacroFilter)
        return (child.GetFlags() & kItemFlagMacroFilter) ||
               (storage != kDicoStoredInRecord && dataType != kDicoLongText) || FailsMacroConditions(child);
    if (flags & ErFieldComposite::kCountryFilter)
        return (child.GetFlags() & kItemFlagCountryFilter) || FailsMacroConditions(child);
    return false;
}

int32_t SizeOf(const ErField& field) { return field.Value().GetSize(); }

} // namespace

ErFieldComposite::ErFieldComposite(const ErFieldComposite& other) : m_own(other.m_own) { CopyFrom(other); }

ErFieldComposite::~ErFieldComposite() = default;

void ErFieldComposite::RemoveAll()
{
    m_children.clear();
    m_recordSize = 0;
}

void ErFieldComposite::CopyFrom(const ErFieldComposite& other)
{
    m_recordSize = other.m_recordSize;
    for (const auto& child : other.m_children)
        m_children.push_back(child->Clone());
}

std::unique_ptr<ErFieldComposite> ErFieldComposite::Clone() const { return std::make_unique<ErFieldComposite>(*this); }

void ErFieldComposite::Append(std::unique_ptr<ErField> field)
{
    m_recordSize += SizeOf(*field);
    m_children.push_back(std::move(field));
}

bool ErFieldComposite::AddField(const ErField& field)
{
    Append(field.Clone());
    return true;
}

int ErFieldComposite::IndexOf(const Chaine& name) const
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i]->GetName().EqualsNoCase(name))
            return static_cast<int>(i);
    return -1;
}

ErField* ErFieldComposite::Find(const Chaine& name) const
{
    const int i = IndexOf(name);
    return i < 0 ? nullptr : GetAt(i);
}

bool ErFieldComposite::RemoveField(const Chaine& name)
{
    const int i = IndexOf(name);
    if (i < 0)
        return false;
    m_recordSize -= SizeOf(*GetAt(i));
    m_children.erase(m_children.begin() + i);
    return true;
}

bool ErFieldComposite::AddDictionaryChildren(DDicoBase* node, void* record, uint32_t flags)
{
    if (!node)
        return false;
    const int kind = node->GetNodeKind();
    const bool table = IsDicoRubricKind(kind);
    if (!table && kind != kDicoKey && kind != kDicoLink)
        return false;
    const int browse = table ? kDicoBrowseVariables : kDicoBrowseAll;
    DDicoLock lock(node->GetDicoHandler());
    ErFieldTable scratch;
    for (DDicoBase* child = DDicoBase::GetFirstChild(node, browse); child;
         child = DDicoBase::GetNextItem(child, browse)) {
        if (table) {
            if (Skipped(*child, flags))
                continue;
            const int dim = child->GetArrayDim();
            if (dim == 0)
                continue;
            if (dim > 1) {
                for (int element = 0; element < dim; ++element)
                    if (scratch.InitFromVariableElement(child, element, record, (flags & kArrayBrackets) != 0))
                        AddField(scratch);
                continue;
            }
        }
        if (scratch.InitFromVariable(child, record))
            AddField(scratch);
    }
    return true;
}

void ErFieldComposite::StoreToRecord(void* record, int count)
{
    if (!record)
        return;
    auto* place = static_cast<unsigned char*>(record);
    const size_t n = count < 0 ? m_children.size() : std::min(m_children.size(), static_cast<size_t>(count));
    for (size_t i = 0; i < n; ++i) {
        ErBuffer* value = m_children[i]->GetBuffer();
        value->CopyTo(place);
        place += value->GetSize();
    }
}

void ErFieldComposite::LoadFromRecord(const void* record, int count)
{
    if (!record)
        return;
    const auto* place = static_cast<const unsigned char*>(record);
    const size_t n = count < 0 ? m_children.size() : std::min(m_children.size(), static_cast<size_t>(count));
    for (size_t i = 0; i < n; ++i) {
        ErBuffer* value = m_children[i]->GetBuffer();
        value->CopyFrom(place);
        place += value->GetSize();
    }
}

ErFieldCompositeLocal::ErFieldCompositeLocal(const ErFieldCompositeLocal& other) : ErFieldComposite(other)
{
    if (other.m_owns) {
        AllocateRecord();
        for (size_t i = 0; i < m_children.size(); ++i)
            if (const void* source = other.m_children[i]->Value().GetData())
                m_children[i]->GetBuffer()->CopyFrom(source);
    } else {
        m_record = other.m_record;
        LayOut();
    }
}

ErFieldCompositeLocal::~ErFieldCompositeLocal() = default;

void ErFieldCompositeLocal::RemoveAll()
{
    // The fields point into the record: they go before it.
    ErFieldComposite::RemoveAll();
    m_record.reset();
    m_owns = false;
}

std::unique_ptr<ErFieldComposite> ErFieldCompositeLocal::Clone() const
{
    return std::make_unique<ErFieldCompositeLocal>(*this);
}

bool ErFieldCompositeLocal::AddField(const ErField& field)
{
    Append(field.CloneLocal());
    LayOut();
    return true;
}

bool ErFieldCompositeLocal::RemoveField(const Chaine& name)
{
    if (!ErFieldComposite::RemoveField(name))
        return false;
    LayOut();
    return true;
}

void ErFieldCompositeLocal::AllocateRecord()
{
    m_owns = true;
    LayOut();
}

void ErFieldCompositeLocal::LayOut()
{
    std::vector<void*> wasAt;
    const std::shared_ptr<ErLocalRecord> old = m_record;
    if (m_owns) {
        std::vector<ErLocalRecord::Slot> slots;
        for (const auto& child : m_children) {
            wasAt.push_back(child->Value().GetData());
            slots.push_back({child->Value().GetType(), child->Value().GetSize()});
        }
        m_record = std::make_shared<ErLocalRecord>(std::move(slots));
    }
    for (size_t i = 0; i < m_children.size(); ++i) {
        ErField& child = *m_children[i];
        void* place = m_record ? m_record->Place(i, child.Value().GetType(), child.Value().GetSize()) : nullptr;
        child.SetDataPointer(place);
        if (m_owns && place && wasAt[i])
            child.GetBuffer()->CopyFrom(wasAt[i]);
    }
}

void ErFieldSubRecord::RemoveAll()
{
    ErFieldComposite::RemoveAll();
    m_subRoot = nullptr;
}

std::unique_ptr<ErFieldComposite> ErFieldSubRecord::Clone() const { return std::make_unique<ErFieldSubRecord>(*this); }

bool ErFieldSubRecord::AddField(const ErField& field)
{
    DDicoBase* subRoot = field.GetSubRoot();
    if (!subRoot || (m_subRoot && subRoot != m_subRoot))
        return false;
    m_subRoot = subRoot;
    return ErFieldComposite::AddField(field);
}

bool ErFieldSubRecord::AddDictionaryChildren(DDicoBase* node, void* record, uint32_t flags)
{
    if (!node)
        return false;
    DDicoBase* subRoot = node->GetSubRoot();
    if (!m_subRoot)
        m_subRoot = subRoot;
    else if (subRoot != m_subRoot)
        return false;
    return ErFieldComposite::AddDictionaryChildren(node, record, flags);
}
