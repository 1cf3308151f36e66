#pragma once
// The calling thread's last Win32 error code (SetLastError / GetLastError).
#include <cstdint>

namespace win {

uint32_t GetLastError();
void SetLastError(uint32_t code);

} // namespace win
