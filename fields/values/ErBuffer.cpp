/*
 * Gives a value its storage, its raw byte copies and the default conversions that concrete types
 * override where they differ. The defaults form a funnel: date, time, currency, decimal and
 * boolean setters end in SetInt64, numeric getters start from GetInt64 or GetDouble, and those
 * ends do nothing or return zero until a type overrides them. The copies work on `data`, which
 * points to m_storage after Allocate here, or to bytes kept elsewhere after SetData. Operate
 * combines these parts: it makes a value of the result type, converts self into it and computes
 * there in place.
 */
#include "fields/values/ErBuffer.h"

#include <algorithm>
#include <cstring>

#include "fields/values/ValueCasts.h"
#include "foundation/memory/CSBlob.h"
#include "foundation/time/ETimeZone.h"

// `data` stays null until Allocate or SetData, and the byte copies do nothing while it is.
ErBuffer::ErBuffer(int32_t size, bool upperCase) : size(size), upperCase(upperCase ? 1 : 0) {}

ErBuffer::~ErBuffer() = default;

bool ErBuffer::HoldsOwnBytes(int16_t type)
{
    // A text object, a GUID object or a blob holder sits behind `data` for these.
    return type != ErType::Chaine && type != ErType::Guid && (type < ErType::Blob || type > ErType::BlobVideo);
}

void ErBuffer::Allocate()
{
    if (size > 0) {
        // make_unique zero-fills the array, so a fresh value starts with all its bytes zero.
        m_storage = std::make_unique<unsigned char[]>(static_cast<size_t>(size));
        data = m_storage.get();
    } else {
        m_storage.reset();
        data = nullptr;
    }
}

void ErBuffer::Free()
{
    // Only m_storage is released. Bytes that SetData pointed to are merely let go, since another
    // object keeps them.
    m_storage.reset();
    data = nullptr;
}

void ErBuffer::CopySame(const ErBuffer& other)
{
    // The shorter size limits the copy: with size 10 and other.size 4, bytes 0 to 3 are replaced
    // and bytes 4 to 9 keep their old content. memmove allows both values to point into the same
    // record image.
    if (data && other.data && size > 0 && other.size > 0)
        std::memmove(data, other.data, static_cast<size_t>(std::min(size, other.size)));
}

void ErBuffer::CopyTo(void* place) const
{
    // The place must have room for `size` bytes; nothing here can check that.
    if (data && size > 0)
        std::memmove(place, data, static_cast<size_t>(size));
}

void ErBuffer::CopyFrom(const void* place)
{
    if (data && size > 0)
        std::memmove(data, place, static_cast<size_t>(size));
}

void ErBuffer::Clear()
{
    if (data && size > 0)
        std::memset(data, 0, static_cast<size_t>(size));
}

// The base takes no GUID or untyped and media blobs: whatever comes in, the value becomes empty,
// which SetEmpty turns into SetMin.
void ErBuffer::SetGuid(const EGuid&) { SetEmpty(); }
void ErBuffer::SetBlobVideo(const EBlobHolder&) { SetEmpty(); }
void ErBuffer::SetBlobSound(const EBlobHolder&) { SetEmpty(); }
void ErBuffer::SetBlobImage(const EBlobHolder&) { SetEmpty(); }
void ErBuffer::SetBlob(const EBlobHolder&) { SetEmpty(); }

namespace {

// The text a blob holds, up to its first zero byte.
Chaine BlobText(const EBlobHolder& blob)
{
    return Chaine(blob.GetData(), static_cast<int>(blob.GetReadableSize()), true);
}

} // namespace

void ErBuffer::SetBlobRichText(const EBlobHolder& blob)
{
    // A blob without bytes leaves the old value standing; it does not empty it.
    if (blob.GetData() && blob.GetReadableSize() > 0) {
        Chaine text = BlobText(blob);
        SetChaine(text.RtfToText());
    }
}

void ErBuffer::SetBlobText(const EBlobHolder& blob)
{
    if (blob.GetData() && blob.GetReadableSize() > 0)
        SetChaine(BlobText(blob));
}

// Seconds from 1970 to that time today, on the local clock.
void ErBuffer::SetTime(const bdTime& time) { SetUInt64(static_cast<uint64_t>(time.GetSecondsSince1970())); }
// The stamp's day on the local clock.
void ErBuffer::SetTimeStamp(const ETimeStamp& stamp) { SetDate(stamp.GetDate(ETimeZone::Local())); }
void ErBuffer::SetDate(const bdDate& date) { SetInt64(date.GetJulianDay()); }
void ErBuffer::SetChaine(const Chaine&) {}
void ErBuffer::SetCurrency(const ECurrency& value) { SetDouble(value.ToDouble()); }
void ErBuffer::SetDecimal64(const EDecimal64& value) { SetDouble(value.ToDouble()); }
void ErBuffer::SetDouble(double value) { SetInt64(ervalue::TruncateToInt64(value)); }
void ErBuffer::SetChar(int8_t value) { SetInt64(value); }
// Values above the signed maximum wrap to negative ones: 2^64 - 1 arrives in SetInt64 as -1.
void ErBuffer::SetUInt64(uint64_t value) { SetInt64(static_cast<int64_t>(value)); }
void ErBuffer::SetInt64(int64_t) {}
void ErBuffer::SetBool(bool value) { SetInt64(value ? 1 : 0); }
void ErBuffer::SetEmpty() { SetMin(); }

Chaine ErBuffer::GetEditMask(int, int, unsigned) const { return Chaine("XX"); }
Chaine ErBuffer::Format(int, int, unsigned) const { return Chaine(); }
// Not derived from GetInt64: a type that overrides only the integer reading still gives 0.0 here,
// and so do the decimal and currency getters built on it.
double ErBuffer::GetDouble() const { return 0.0; }
bdDate ErBuffer::GetDate() const
{
    bdDate date;
    // Only the low 32 bits become the day number, so 2^32 gives day 0.
    date.SetJulianDay(static_cast<uint32_t>(GetInt64()));
    return date;
}

// Midnight, local time, of the day the number counts.
ETimeStamp ErBuffer::GetTimeStamp() const { return ETimeStamp(GetDate(), bdTime(), ETimeZone::Local()); }

// The number read as seconds: the time of day they end at (a negative count goes back
// from midnight).
bdTime ErBuffer::GetTime() const
{
    constexpr int64_t kSecondsPerDay = 86400;
    // The second % is needed because C++ keeps the sign of the dividend. For -1: -1 % 86400 is -1,
    // plus 86400 is 86399, which reads 23:59:59. For 90061 the sum 90061 % 86400 + 86400 is 90061,
    // reduced to 3661, which reads 01:01:01.
    const int64_t seconds = (GetInt64() % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
    bdTime time;
    time.hour = static_cast<uint8_t>(seconds / 3600);
    time.minute = static_cast<uint8_t>(seconds / 60 % 60);
    time.second = static_cast<uint8_t>(seconds % 60);
    return time;
}

EDecimal32 ErBuffer::GetDecimal32() const { return EDecimal32().FromDouble(GetDouble()); }
// The narrow getters keep the low bits and do not clamp: 300 reads as 44 here.
int8_t ErBuffer::GetChar() const { return static_cast<int8_t>(GetInt64()); }
uint8_t ErBuffer::GetUChar() const { return static_cast<uint8_t>(GetInt64()); }
int16_t ErBuffer::GetShort() const { return static_cast<int16_t>(GetInt64()); }
uint16_t ErBuffer::GetUShort() const { return static_cast<uint16_t>(GetInt64()); }
// All 64 bits count: a value of 2^32 is neither false nor empty.
bool ErBuffer::GetBool() const { return GetInt64() != 0; }
EDecimal64 ErBuffer::GetDecimal64() const { return EDecimal64().FromDouble(GetDouble()); }
float ErBuffer::GetFloat() const { return ervalue::ToSingle(GetDouble()); }
Chaine ErBuffer::GetChaine() const { return Chaine(); }
ECurrency ErBuffer::GetCurrency() const { return ECurrency(GetDouble()); }

void ErBuffer::GetBlob(EBlobHolder& blob) const
{
    // Passes the raw bytes as they are. Types whose `data` points to an object instead of plain
    // bytes have to override this.
    blob.SetData(data, data && size > 0 ? static_cast<uint32_t>(size) : 0);
}

namespace {

void StoreTextWithTerminator(EBlobHolder& blob, const Chaine& text)
{
    // The + 1 counts the terminator as part of the blob, so "abc" takes 4 bytes and an empty text
    // still takes 1.
    blob.SetData(text.GetString(), static_cast<uint32_t>(text.GetLength()) + 1);
}

} // namespace

void ErBuffer::GetBlobText(EBlobHolder& blob) const { StoreTextWithTerminator(blob, GetChaine()); }

void ErBuffer::GetBlobRichText(EBlobHolder& blob) const
{
    Chaine text = GetChaine();
    StoreTextWithTerminator(blob, text.TextToRtf(Chaine()));
}

void ErBuffer::GetBlobImage(EBlobHolder& blob) const { blob.SetData(nullptr, 0); }
void ErBuffer::GetBlobSound(EBlobHolder& blob) const { GetBlobImage(blob); }
void ErBuffer::GetBlobVideo(EBlobHolder& blob) const { GetBlobImage(blob); }

int64_t ErBuffer::GetInt64() const { return 0; }
uint64_t ErBuffer::GetUInt64() const { return static_cast<uint64_t>(GetInt64()); }

// These three negate the pure virtual comparisons, so a type has to supply only those; the
// negation presumes that values of the type are fully ordered.
bool ErBuffer::IsNotEqual(const ErBuffer& other) const { return !IsEqual(other); }
bool ErBuffer::IsLess(const ErBuffer& other) const { return !IsGreaterOrEqual(other); }
bool ErBuffer::IsGreater(const ErBuffer& other) const { return !IsLessOrEqual(other); }

// Arithmetic leaves the value unchanged unless a type overrides it.
void ErBuffer::Add(const ErBuffer&) {}
void ErBuffer::Subtract(const ErBuffer&) {}
void ErBuffer::Multiply(const ErBuffer&) {}
void ErBuffer::Divide(const ErBuffer&) {}

// Zero counts as empty. A type that does not override GetInt64 reads as 0, and so as empty, unless
// it overrides this too.
bool ErBuffer::IsEmpty() const { return GetInt64() == 0; }
int16_t ErBuffer::GetArithType() const { return ErArith::Integer; }
int16_t ErBuffer::GetTypeGroup() const { return ErGroup::None; }

std::unique_ptr<ErBuffer> ErBuffer::Operate(int16_t op, const ErBuffer& other) const
{
    // Starts at -1 so that the default size applies if GetResultType leaves it alone.
    int32_t resultSize = -1;
    const int16_t type = GetResultType(op, other, &resultSize);
    if (type == ErType::Undefined)
        return nullptr;
    // The 64-bit results have no default size; made with it they could hold nothing.
    if (resultSize < 0 && DefaultSize(type) == 0)
        resultSize = sizeof(int64_t);
    // The result takes its upper-case setting from self, the left value.
    std::unique_ptr<ErBuffer> result = Create(type, resultSize, IsUpperCase());
    // Storage must exist before Assign, which would otherwise have nowhere to put the converted
    // value.
    result->Allocate();
    // Self is converted to the result type first, so the operation runs in that type's own
    // arithmetic and neither operand changes.
    result->Assign(*this);
    switch (op) {
    case ErOperator::Multiply: result->Multiply(other); break;
    case ErOperator::Add: result->Add(other); break;
    case ErOperator::Subtract: result->Subtract(other); break;
    case ErOperator::Divide: result->Divide(other); break;
    default: return nullptr;
    }
    return result;
}
