// Chaine to and from the bytes of a blob holder.
#include <cstring>

#include "foundation/memory/CSBlob.h"
#include "foundation/strings/Chaine.h"

Chaine::Chaine(const EBlobHolder& holder) : Chaine() { *this = holder; }

Chaine::Chaine(const EBlobHolder* holder) : Chaine()
{
    if (holder)
        *this = *holder;
}

Chaine& Chaine::operator=(const EBlobHolder& holder)
{
    const unsigned char* data = holder.GetData();
    const uint32_t n = holder.GetReadableSize();
    if (!data || n == 0) {
        Empty();
        return *this;
    }
    Assign(reinterpret_cast<const char*>(data), n);
    return *this;
}

bool Chaine::StoreInBlob(EBlobHolder& holder) const
{
    return holder.SetData(m_text, static_cast<uint32_t>(GetLength()));
}
