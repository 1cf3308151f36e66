#include "fields/record/ErField.h"

#include <array>

namespace {

// A field that no dictionary node has defined yet holds raw bytes and points nowhere.
std::unique_ptr<ErBuffer> NoValue() { return ErBuffer::Create(ErType::Raw, 0, false); }

// Print types of the type codes 0 to 25.
constexpr std::array<int16_t, 26> kPrintTypes = {
    0, 1, 2, -1, 4, 5, 1, 7, -1, 0, -1, -1, 20, 1, 1, 1, 1, -1, 1, 1, 20, 1, 1, 2, 0, 0,
};

// The codes above the table print as their nearest kin: 64-bit integers as integers, time
// stamps as dates, currency as fixed point, text blobs as text; GUIDs and the other blobs
// have nothing to print.
int16_t PrintTypeAbove(int16_t type)
{
    switch (type) {
    case ErType::Int64:
    case ErType::UInt64: return 1;
    case ErType::TimeStamp: return 4;
    case ErType::Currency: return 20;
    case ErType::BlobText:
    case ErType::BlobRichText: return 0;
    default: return -1;
    }
}

} // namespace

ErFieldMini::ErFieldMini() : m_buffer(NoValue()) {}

ErFieldMini::ErFieldMini(const ErFieldMini& other)
    : m_buffer(ErBuffer::Create(other.Buffer().GetType(), other.Buffer().GetSize(), other.Buffer().IsUpperCase()))
{
}

ErFieldMini::~ErFieldMini() = default;

void ErFieldMini::SetBufferType(int16_t type, int32_t size, bool upperCase)
{
    void* place = m_buffer->GetData();
    m_buffer = ErBuffer::Create(type, size, upperCase);
    m_buffer->SetData(place);
}

void ErFieldMini::ReleaseBuffer() { m_buffer = NoValue(); }

void ErFieldMini::ShareData(ErFieldMini& other) { SetDataPointer(other.Buffer().GetData()); }

ErBuffer* ErFieldMini::GetBuffer() { return m_buffer.get(); }
void ErFieldMini::SetMax() { m_buffer->SetMax(); }
void ErFieldMini::SetMin() { m_buffer->SetMin(); }
void ErFieldMini::SetEmpty() { m_buffer->SetEmpty(); }
void ErFieldMini::SetDefault() { SetEmpty(); }
void ErFieldMini::SetDataPointer(void* address) { m_buffer->SetData(address); }
EDecimal64 ErFieldMini::GetDecimal64() { return GetBuffer()->GetDecimal64(); }

ErField::ErField() = default;

ErField::ErField(const ErField& other) : ErFieldMini(other), m_name(other.m_name), m_accelerator(other.m_accelerator) {}

void ErField::ReleaseBuffer() {}

std::unique_ptr<ErField> ErField::Clone() const { return std::make_unique<ErField>(*this); }
std::unique_ptr<ErField> ErField::CloneField() const { return std::make_unique<ErField>(*this); }
std::unique_ptr<ErField> ErField::CloneLocal() const { return Clone(); }
DDicoBase* ErField::GetSubRoot() const { return nullptr; }
bool ErField::IsTableField() const { return false; }
bool ErField::IsLocal() const { return true; }
bool ErField::IsMapped() const { return false; }
void ErField::Remap() {}
void ErField::SetRecord(void*) {}
void* ErField::GetRecord() const { return nullptr; }
Chaine ErField::GetHeader() const { return m_name; }
void ErField::SetHeader(const Chaine&) {}

void ErField::GetEditMask(Chaine& out, int length, int precision, unsigned flags)
{
    out = GetBuffer()->GetEditMask(length, precision, flags);
}

void ErField::Format(Chaine& out, int length, int precision, unsigned flags)
{
    out = GetBuffer()->Format(length, precision, flags);
}

void ErField::CopyDefinition(const ErField& other)
{
    const ErBuffer& value = other.Buffer();
    ReplaceBuffer(ErBuffer::Create(value.GetType(), value.GetSize(), value.IsUpperCase()));
    m_name = other.m_name;
    m_accelerator = other.m_accelerator;
}

int16_t ErField::GetPrintType() const
{
    const int16_t type = Buffer().GetType();
    if (type >= 0 && static_cast<size_t>(type) < kPrintTypes.size())
        return kPrintTypes[static_cast<size_t>(type)];
    return PrintTypeAbove(type);
}

int16_t ErField::NormalizeFieldType(int16_t type)
{
    switch (type) {
    case 0:
    case 7: return 0;
    case 1:
    case 2:
    case 4:
    case 5:
    case 20: return 2;
    default: return type;
    }
}

std::unique_ptr<ErField> ErFieldLinked::Clone() const { return std::make_unique<ErFieldLinked>(*this); }

std::unique_ptr<ErField> ErFieldRefLocal::Clone() const { return std::make_unique<ErFieldRefLocal>(*this); }

void ErFieldRefLocal::CopyFrom(const ErField& other)
{
    CopyDefinition(other);
    m_header = other.GetHeader();
}
