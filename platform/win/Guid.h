#pragma once
// The registry text form of a GUID.
#include "platform/win/ComTypes.h"

namespace win {

// StringFromGUID2: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper-case hexadecimal into a
// UTF-16 buffer; returns the characters written with the terminator, 0 when `size` is short.
int StringFromGUID2(const GUID& guid, char16_t* out, int size);

} // namespace win
