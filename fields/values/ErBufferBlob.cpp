/*
 * Keeps blob values in an EBlobHolder that `data` points to, and moves them between values, other
 * holders and record images. Assign asks the other value, through ReadOwnKind, to write its
 * content straight into this holder in the kind this type wants. TakeBlob and GiveBlob carry bytes
 * together with the low flags, while CopyTo and CopyFrom share the blob and pass the whole flag
 * word. The text kinds build on HeldText and StoreText, which read and write bytes ending in a
 * zero terminator.
 */
#include "fields/values/ErBufferBlob.h"

#include <cstring>

#include "fields/values/ErResultTypes.h"

namespace {

// Flags that travel with the value; bits 4-6 belong to the record field that holds it.
constexpr uint32_t kValueFlags = 0x0F;

void CarryFlags(EBlobHolder& to, const EBlobHolder& from)
{
    // Bits 0-3 come from the source and the others stay with the destination: 0x35 receiving from
    // 0x0A becomes 0x3A, before kHasBlob is added. That flag is set even when no bytes were moved.
    to.SetWord((to.GetWord() & ~kValueFlags) | (from.GetWord() & kValueFlags) | EBlobHolder::kHasBlob);
}

} // namespace

void ErBufferBlobBase::Allocate()
{
    // The size is not used here: the holder always exists after this call and the blob inside
    // brings its own length. Holder() casts `data` unchecked, so a place given to SetData must be
    // an EBlobHolder too.
    m_holder = std::make_unique<EBlobHolder>();
    data = m_holder.get();
}

void ErBufferBlobBase::Free()
{
    m_holder.reset();
    data = nullptr;
}

std::span<const unsigned char> ErBufferBlobBase::HeldBytes() const
{
    if (!Holder() || !Holder()->GetData())
        return {};
    // A view, not a copy: it must not be used after the held blob is replaced.
    return {Holder()->GetData(), Holder()->GetReadableSize()};
}

void ErBufferBlobBase::TakeBlob(const EBlobHolder& source)
{
    if (!Holder())
        return;
    // Null data counts as length zero, whatever size the source reports.
    const uint32_t n = source.GetData() ? source.GetReadableSize() : 0;
    Holder()->SetData(n ? source.GetData() : nullptr, n);
    CarryFlags(*Holder(), source);
}

void ErBufferBlobBase::GiveBlob(EBlobHolder& destination) const
{
    const std::span<const unsigned char> bytes = HeldBytes();
    destination.SetData(bytes.empty() ? nullptr : bytes.data(), static_cast<uint32_t>(bytes.size()));
    if (Holder())
        CarryFlags(destination, *Holder());
}

Chaine ErBufferBlobBase::HeldText() const
{
    const std::span<const unsigned char> bytes = HeldBytes();
    return Chaine(bytes.data(), static_cast<int>(bytes.size()), true);
}

void ErBufferBlobBase::StoreText(const Chaine& text)
{
    if (Holder())
        Holder()->SetData(text.GetString(), static_cast<uint32_t>(text.GetLength()) + 1);
}

void ErBufferBlobBase::CopySame(const ErBuffer& other)
{
    // The cast below is valid only for another blob value, which an equal type code ensures; other
    // types go through conversion.
    if (other.GetType() != GetType()) {
        Assign(other);
        return;
    }
    const EBlobHolder* source = static_cast<const ErBufferBlobBase&>(other).Holder();
    // A source without storage counts as an empty holder, so this value loses its bytes instead of
    // keeping the old ones.
    TakeBlob(source ? *source : EBlobHolder());
}

void ErBufferBlobBase::Assign(const ErBuffer& other)
{
    if (Holder())
        ReadOwnKind(other, *Holder());
}

// The record keeps a holder of its own that shares the blob.
void ErBufferBlobBase::CopyTo(void* place) const
{
    // The place must already hold a constructed EBlobHolder, because its blob member is assigned
    // to.
    auto& record = *static_cast<EBlobHolder*>(place);
    if (!Holder()) {
        record.SetWord(0);
        return;
    }
    record.SetWord(Holder()->GetWord());
    record.GetBlob() = Holder()->GetBlob();
}

void ErBufferBlobBase::CopyFrom(const void* place)
{
    if (!Holder())
        return;
    const auto& record = *static_cast<const EBlobHolder*>(place);
    Holder()->SetWord(record.GetWord());
    Holder()->GetBlob() = record.GetBlob();
}

void ErBufferBlobBase::Clear()
{
    // Replaces the holder as a whole, flag word included, whereas SetMin only takes away the
    // bytes.
    if (Holder())
        *Holder() = EBlobHolder();
}

// Without an order there is no largest blob, so the maximum is the empty one as well.
void ErBufferBlobBase::SetMax() { SetMin(); }

void ErBufferBlobBase::SetMin()
{
    if (Holder())
        Holder()->SetData(nullptr, 0);
}

void ErBufferBlobBase::GetBlob(EBlobHolder& blob) const { GiveBlob(blob); }

bool ErBufferBlobBase::IsEqual(const ErBuffer&) const { return false; }
bool ErBufferBlobBase::IsLessOrEqual(const ErBuffer&) const { return false; }
bool ErBufferBlobBase::IsGreaterOrEqual(const ErBuffer&) const { return false; }

int16_t ErBufferBlobBase::GetResultType(int16_t, const ErBuffer&, int32_t* size) const { return erresult::None(size); }

void ErBufferBlob::SetBlob(const EBlobHolder& blob) { TakeBlob(blob); }
void ErBufferBlob::SetChaine(const Chaine& text) { StoreText(text); }
void ErBufferBlob::SetChar(int8_t value) { StoreAs(value); }
void ErBufferBlob::SetBool(bool value) { StoreAs(static_cast<uint8_t>(value ? 1 : 0)); }
// Only the leading byte decides: the bytes 00 01 read as false.
bool ErBufferBlob::GetBool() const { return Leading<uint8_t>() != 0; }
Chaine ErBufferBlob::GetChaine() const { return HeldText(); }

void ErBufferBlob::StoreValueBytes(const void* bytes, size_t n)
{
    if (Holder())
        Holder()->SetData(bytes, static_cast<uint32_t>(n));
}

// GetChaine and SetChaine are virtual, so this one line serves both text kinds, and a value of
// another type joins in as its text. The joined text is complete before the old one is replaced,
// so a value can be added to itself.
void ErBufferBlobTextual::Add(const ErBuffer& other) { SetChaine(GetChaine() + other.GetChaine()); }

void ErBufferBlobText::SetBlobText(const EBlobHolder& blob) { TakeBlob(blob); }
void ErBufferBlobText::GetBlobText(EBlobHolder& blob) const { GiveBlob(blob); }
void ErBufferBlobText::SetChaine(const Chaine& text) { StoreText(ervalue::Entering(text, upperCase)); }

void ErBufferBlobText::SetMax()
{
    const uint32_t n = Holder() ? Holder()->GetReadableSize() : 0;
    // Without this check n - 1 would wrap around and memset would run far past the buffer.
    if (n == 0)
        return;
    unsigned char* bytes = Holder()->GetBuffer();
    // With 5 readable bytes, bytes 0 to 3 become 0xFF and byte 4 is the terminator. The length
    // does not grow.
    std::memset(bytes, 0xFF, n - 1);
    bytes[n - 1] = 0;
}

Chaine ErBufferBlobText::GetChaine() const { return HeldText(); }

bool ErBufferBlobText::IsEmpty() const
{
    const std::span<const unsigned char> bytes = HeldBytes();
    // An empty text is stored as its terminator alone, so a blob of one zero byte has to count as
    // empty too.
    return bytes.empty() || bytes[0] == 0;
}

int16_t ErBufferBlobText::GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const
{
    return erresult::Text(*this, op, other, size);
}

void ErBufferBlobRichText::SetBlobRichText(const EBlobHolder& blob) { TakeBlob(blob); }
void ErBufferBlobRichText::GetBlobRichText(EBlobHolder& blob) const { GiveBlob(blob); }

void ErBufferBlobRichText::SetChaine(const Chaine& text)
{
    Chaine rtf = text;
    StoreText(rtf.TextToRtf(Chaine()));
}

Chaine ErBufferBlobRichText::GetChaine() const { return HeldText().RtfToText(); }

// With a limit of 50, a stored RTF of 49 characters is empty and one of 50 is not, whatever plain
// text it yields.
bool ErBufferBlobRichText::IsEmpty() const { return HeldText().GetLength() < kMinRtfLength; }

int16_t ErBufferBlobRichText::GetResultType(int16_t op, const ErBuffer&, int32_t* size) const
{
    return erresult::RichText(op, size);
}

void ErBufferBlobMedia::SetBlobRichText(const EBlobHolder&) { SetEmpty(); }
void ErBufferBlobMedia::SetBlobText(const EBlobHolder&) { SetEmpty(); }
void ErBufferBlobMedia::SetChaine(const Chaine&) { SetEmpty(); }
// The base's date, time and number setters end here, so this single override makes all of them
// empty the media.
void ErBufferBlobMedia::SetInt64(int64_t) { SetEmpty(); }
