#include "fields/values/ErBufferChaine.h"

#include <algorithm>
#include <new>

#include "fields/values/ErResultTypes.h"
#include "foundation/memory/CSBlob.h"

ErBufferChaine::ErBufferChaine(int32_t size, bool upperCase) : ErTextValue(std::max(size, kMinSize), upperCase) {}

void ErBufferChaine::Allocate()
{
    m_text = std::make_unique<Chaine>();
    data = m_text.get();
}

void ErBufferChaine::Free()
{
    m_text.reset();
    data = nullptr;
}

void ErBufferChaine::CopySame(const ErBuffer& other) { SetChaine(other.GetChaine()); }

void ErBufferChaine::Assign(const ErBuffer& other) { SetChaine(other.GetChaine()); }

void ErBufferChaine::CopyTo(void* place) const
{
    if (Text())
        *std::launder(static_cast<Chaine*>(place)) = *Text();
}

void ErBufferChaine::CopyFrom(const void* place)
{
    if (Text())
        *Text() = *std::launder(static_cast<const Chaine*>(place));
}

void ErBufferChaine::Clear()
{
    if (Text())
        Text()->Empty();
}

void ErBufferChaine::SetChaine(const Chaine& text)
{
    if (!Text())
        return;
    *Text() = text;
    if (upperCase)
        Text()->MakeUpper();
}

void ErBufferChaine::SetBlobText(const EBlobHolder& blob)
{
    SetChaine(Chaine(blob.GetData(), static_cast<int>(blob.GetReadableSize()), true));
}

void ErBufferChaine::SetMax()
{
    if (Text())
        *Text() = Chaine('\xFF', 256);
}

void ErBufferChaine::SetMin() { Clear(); }

Chaine ErBufferChaine::GetChaine() const { return Text() ? *Text() : Chaine(); }

// A holder that cannot record the text keeps what it held; the value has no error to give.
void ErBufferChaine::GetBlob(EBlobHolder& blob) const { static_cast<void>(GetChaine().StoreInBlob(blob)); }

void ErBufferChaine::GetBlobText(EBlobHolder& blob) const
{
    const Chaine text = GetChaine();
    blob.SetData(text.GetString(), static_cast<uint32_t>(text.GetLength()) + 1);
    blob.SetWord(blob.GetWord() & ~uint32_t{0x0F});
}

void ErBufferChaine::Add(const ErBuffer& other) { SetChaine(GetChaine() + other.GetChaine()); }

bool ErBufferChaine::IsEmpty() const { return GetChaine().IsEmpty(); }

int16_t ErBufferChaine::GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const
{
    return erresult::Text(*this, op, other, size);
}
