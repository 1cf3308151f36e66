#include "platform/win/Guid.h"

namespace win {

namespace {

constexpr int kTextLength = 38;

char16_t* PutHex(char16_t* out, uint64_t value, int digits)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int i = digits - 1; i >= 0; --i)
        *out++ = static_cast<char16_t>(kHex[(value >> (4 * i)) & 0xF]);
    return out;
}

} // namespace

int StringFromGUID2(const GUID& guid, char16_t* out, int size)
{
    if (!out || size < kTextLength + 1)
        return 0;
    char16_t* p = out;
    *p++ = u'{';
    p = PutHex(p, guid.Data1, 8);
    *p++ = u'-';
    p = PutHex(p, guid.Data2, 4);
    *p++ = u'-';
    p = PutHex(p, guid.Data3, 4);
    *p++ = u'-';
    p = PutHex(p, guid.Data4[0], 2);
    p = PutHex(p, guid.Data4[1], 2);
    *p++ = u'-';
    for (int i = 2; i < 8; ++i)
        p = PutHex(p, guid.Data4[i], 2);
    *p++ = u'}';
    *p = 0;
    return kTextLength + 1;
}

} // namespace win
