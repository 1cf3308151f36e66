#include "fields/record/ErFieldTable.h"

#include <algorithm>
#include <cstring>

#include "dico/DDico.h"
#include "dico/DVariable.h"

namespace {

constexpr size_t kDefaultBytes = 8;

// Values whose record image is an object (a text, a GUID, a blob holder) rather than the
// value's own bytes: raw default bytes must never be copied over them.
bool IsObjectValue(int16_t type)
{
    return type == ErType::Chaine || type == ErType::Guid || (type >= ErType::Blob && type <= ErType::BlobVideo);
}

// The nodes a table field can stand for: variables of a rubric, key segments and link
// fields.
DVariable* BindableVariable(DDicoBase* node)
{
    if (!node)
        return nullptr;
    const int kind = node->GetNodeKind();
    const bool accepted = IsDicoVariableKind(kind) || kind == kDicoKeySegment || kind == kDicoLinkSegment ||
                          (kind == kDicoKeySegment + 1 && dynamic_cast<DSegmentAttached*>(node)) ||
                          (kind == kDicoLinkSegment + 1 && dynamic_cast<DSubLinkAttached*>(node));
    return accepted ? dynamic_cast<DVariable*>(node) : nullptr;
}

// Flag bits 0 and 2 of a variable of a rubric.
uint8_t DicoVariableFlags(const DVariable& variable)
{
    const int storage = variable.GetStorageClass();
    uint8_t flags = ErFieldTable::kDicoVariable;
    if (variable.IsDicoCalc() || variable.IsComputed())
        flags |= ErFieldTable::kCalculated;
    if (variable.IsComputed() || variable.IsDicoCalc() || storage == kDicoReferenced || storage == kDicoRunningTotal ||
        variable.GetDataType() == kDicoPageValue)
        flags |= ErFieldTable::kAddressAsked;
    return flags;
}

} // namespace

ErFieldTable::ErFieldTable(const ErFieldTable& other)
    : ErField(other),
      m_subRoot(other.m_subRoot),
      m_variable(other.m_variable),
      m_offset(other.m_offset),
      m_element(other.m_element),
      m_flags(other.m_flags & (kCalculated | kDicoVariable | kAddressAsked))
{
    SetRecord(other.m_record);
}

bool ErFieldTable::BindToVariable(const Chaine& rubric, const Chaine& variable, DDicoHandler* handler, void* record)
{
    DDico* dico = handler ? handler->GetDico() : nullptr;
    const DRubric* found = dico ? dico->FindRubric(rubric) : nullptr;
    DVariable* node = found ? found->FindVariable(variable) : nullptr;
    return node && InitFromVariable(node, record);
}

bool ErFieldTable::InitFromVariable(DDicoBase* node, void* record)
{
    DVariable* variable = BindableVariable(node);
    if (!variable)
        return false;
    m_flags = IsDicoVariableKind(variable->GetNodeKind()) ? DicoVariableFlags(*variable) : 0;
    SetName(variable->GetDDFName());
    Bind(variable, 0, record);
    return true;
}

bool ErFieldTable::InitFromVariableElement(DDicoBase* node, int element, void* record, bool brackets)
{
    auto* variable = dynamic_cast<DVariable*>(node);
    if (!variable || element < 0 || element >= variable->GetArrayDim())
        return false;
    Chaine name;
    name.Format(brackets ? "%s[%d]" : "%s%d", variable->GetDDFName().GetString(), element);
    SetName(name);
    m_flags = DicoVariableFlags(*variable);
    Bind(variable, element, record);
    return true;
}

void ErFieldTable::Bind(DVariable* variable, int element, void* record)
{
    m_variable = variable;
    m_element = element;
    SetBufferType(static_cast<int16_t>(variable->GetValueType()), variable->GetSize(),
                  variable->GetFlag(kDicoFlagUpperCase) != 0);
    // Segments and link fields sit where their key buffer or link places them.
    const uint32_t base = (m_flags & kDicoVariable) ? variable->GetRecordOffset() : variable->GetAttachedOffset();
    m_offset = base + static_cast<uint32_t>(Buffer().GetSize()) * static_cast<uint32_t>(element);
    m_subRoot = variable->GetSubRoot();
    SetAccelerator(element == 0 ? variable->GetAccelerator() : 0);
    // Always re-pointed: the old place belongs to the variable bound before.
    SetRecord(record);
}

void* ErFieldTable::PlaceIn(void* record) const
{
    if (!record)
        return nullptr;
    if (m_flags & kAddressAsked)
        return m_variable ? m_variable->GetFieldAdrInMappedRecord(record, m_element) : nullptr;
    return static_cast<uint8_t*>(record) + m_offset;
}

void ErFieldTable::SetRecord(void* record)
{
    m_record = static_cast<uint8_t*>(record);
    Buffer().SetData(PlaceIn(record));
}

void ErFieldTable::Remap()
{
    if (m_record && (m_flags & (kCalculated | kAddressAsked)))
        Buffer().SetData(PlaceIn(m_record));
}

ErBuffer* ErFieldTable::GetBuffer()
{
    if (m_variable && m_variable->GetDataType() == kDicoPageValue)
        Remap();
    return ErField::GetBuffer();
}

void ErFieldTable::SetDefault()
{
    if (!(m_flags & kDicoVariable) || !m_variable) {
        SetEmpty();
        return;
    }
    ErBuffer& value = Buffer();
    const int16_t type = value.GetType();
    if (IsObjectValue(type) || !value.GetData()) {
        value.SetEmpty();
        return;
    }
    // The default's bytes are a value of the variable's own type: read them as such, then
    // copy that value in.
    const std::unique_ptr<ErBuffer> given = ErBuffer::Create(type, value.GetSize(), value.IsUpperCase());
    given->Allocate();
    if (given->GetData())
        std::memcpy(given->GetData(), m_variable->GetDefault(),
                    std::min(kDefaultBytes, static_cast<size_t>(given->GetSize())));
    value.CopySame(*given);
}

std::unique_ptr<ErField> ErFieldTable::Clone() const { return std::make_unique<ErFieldTable>(*this); }

std::unique_ptr<ErField> ErFieldTable::CloneLocal() const
{
    auto local = std::make_unique<ErFieldRefLocal>();
    local->CopyFrom(*this);
    local->SetAccelerator(0);
    return local;
}

Chaine ErFieldTable::GetHeader() const { return m_variable ? m_variable->GetHeader() : Chaine(); }

void ErFieldTable::Complete(int& length, int& precision) const
{
    if (!m_variable)
        return;
    if (length == 0 && (m_flags & kDicoVariable))
        length = m_variable->GetControlSize();
    if (precision < 0)
        precision = m_variable->GetPrecision();
}

void ErFieldTable::GetEditMask(Chaine& out, int length, int precision, unsigned flags)
{
    Complete(length, precision);
    ErField::GetEditMask(out, length, precision, flags);
}

void ErFieldTable::Format(Chaine& out, int length, int precision, unsigned flags)
{
    Complete(length, precision);
    ErField::Format(out, length, precision, flags);
}

std::unique_ptr<ErField> ErFieldTableLinked::Clone() const { return std::make_unique<ErFieldTableLinked>(*this); }
