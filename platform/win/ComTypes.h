#pragma once
// The Windows types of interface queries: 16-byte interface identifiers and result codes.
#include <cstdint>

namespace win {

struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
static_assert(sizeof(GUID) == 16, "identifiers are stored as 16 bytes");
using IID = GUID;

using HRESULT = int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);

} // namespace win
