/*
 * Handles a value as a plain run of bytes, whatever type the other operand has. Assign, Compare
 * and Operate obtain the other side through BytesOf, which returns a view and not a copy, so the
 * value and the holder must outlive it. Missing storage becomes an empty span. Ordering is by
 * unsigned bytes from the first one on, which is not numeric order for little-endian numbers.
 */
#include "fields/values/ErBufferRaw.h"

#include <algorithm>
#include <cstring>

#include "fields/values/ErResultTypes.h"
#include "fields/values/ErTextValue.h"
#include "foundation/memory/CSBlob.h"

std::span<const unsigned char> ErBufferRaw::OwnBytes() const
{
    // The size is tested before the cast, since a negative one would turn into a huge length.
    if (!data || size < 1)
        return {};
    return {Bytes(), static_cast<size_t>(size)};
}

std::span<const unsigned char> ErBufferRaw::BytesOf(const ErBuffer& value, EBlobHolder& holder)
{
    // The type code decides the path: either a view of the value's own storage, or the bytes its
    // blob puts in the holder.
    if (HoldsOwnBytes(value.GetType())) {
        const auto* bytes = static_cast<const unsigned char*>(value.GetData());
        if (!bytes || value.GetSize() < 1)
            return {};
        return {bytes, static_cast<size_t>(value.GetSize())};
    }
    value.GetBlob(holder);
    if (!holder.GetData())
        return {};
    return {holder.GetData(), holder.GetReadableSize()};
}

void ErBufferRaw::Assign(const ErBuffer& other)
{
    EBlobHolder holder;
    const std::span<const unsigned char> source = BytesOf(other, holder);
    // memmove, because the source may be this value's own storage. A shorter source leaves the
    // tail alone: two bytes assigned to a four-byte value change only the first two.
    if (data && size > 0 && !source.empty())
        std::memmove(data, source.data(), std::min(static_cast<size_t>(size), source.size()));
}

void ErBufferRaw::StoreValueBytes(const void* bytes, size_t n)
{
    // A double stored in a four-byte value leaves its first four bytes there, and GetDouble then
    // gives 0 because eight are needed.
    if (data && size > 0)
        std::memcpy(data, bytes, std::min(n, static_cast<size_t>(size)));
}

void ErBufferRaw::SetChaine(const Chaine& text)
{
    const Chaine entered = ervalue::Entering(text, upperCase);
    StoreValueBytes(entered.GetString(), static_cast<size_t>(entered.GetLength()));
}

// Tests the first four bytes only. A two-byte value is false whatever it holds, though IsEmpty may
// say it is not empty.
bool ErBufferRaw::GetBool() const { return Leading<int32_t>() != 0; }

Chaine ErBufferRaw::GetChaine() const
{
    const std::span<const unsigned char> bytes = OwnBytes();
    return Chaine(bytes.data(), static_cast<int>(bytes.size()));
}

void ErBufferRaw::SetMax()
{
    // 0xFF in each byte is the highest value of this length in Compare's order.
    if (data && size > 0)
        std::memset(data, 0xFF, static_cast<size_t>(size));
}

void ErBufferRaw::SetMin() { Clear(); }

int ErBufferRaw::Compare(const ErBuffer& other) const
{
    EBlobHolder holder;
    const std::span<const unsigned char> mine = OwnBytes();
    const std::span<const unsigned char> theirs = BytesOf(other, holder);
    const size_t common = std::min(mine.size(), theirs.size());
    // memcmp is skipped when either side is empty, as its span may hold a null pointer.
    if (common) {
        const int order = std::memcmp(mine.data(), theirs.data(), common);
        if (order != 0)
            return order;
    }
    // Equal over the common length: the shorter value comes first.
    return mine.size() < theirs.size() ? -1 : mine.size() > theirs.size() ? 1 : 0;
}

// Length counts: the bytes 01 and 01 00 are not equal, and the shorter one is less.
bool ErBufferRaw::IsEqual(const ErBuffer& other) const { return Compare(other) == 0; }
bool ErBufferRaw::IsLessOrEqual(const ErBuffer& other) const { return Compare(other) <= 0; }
bool ErBufferRaw::IsGreaterOrEqual(const ErBuffer& other) const { return Compare(other) >= 0; }

bool ErBufferRaw::IsEmpty() const
{
    const std::span<const unsigned char> bytes = OwnBytes();
    // all_of is true for an empty range, so a value without storage is empty.
    return std::all_of(bytes.begin(), bytes.end(), [](unsigned char b) { return b == 0; });
}

int16_t ErBufferRaw::GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const
{
    return erresult::Raw(*this, op, other, size);
}

// Bytes that the largest value cannot hold make no result rather than a cut one.
std::unique_ptr<ErBuffer> ErBufferRaw::Operate(int16_t op, const ErBuffer& other) const
{
    if (op != ErOperator::Add)
        return nullptr;
    EBlobHolder holder;
    const std::span<const unsigned char> mine = OwnBytes();
    const std::span<const unsigned char> theirs = BytesOf(other, holder);
    const size_t total = std::max<int32_t>(size, 0) + theirs.size();
    if (total > static_cast<size_t>(kMaxSize))
        return nullptr;
    std::unique_ptr<ErBuffer> result = Create(ErType::Raw, static_cast<int32_t>(total), false);
    result->Allocate();
    auto* out = static_cast<unsigned char*>(result->GetData());
    // Without storage the result is returned as it is, with no bytes copied.
    if (!out)
        return result;
    if (!mine.empty())
        std::memcpy(out, mine.data(), mine.size());
    if (!theirs.empty())
        std::memcpy(out + size, theirs.data(), theirs.size());
    return result;
}
