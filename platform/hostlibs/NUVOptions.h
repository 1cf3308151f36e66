#pragma once
// The developer option bits of the general utility library: 0x1 and 0x2 let a developer
// edit supplied models, 0x2 and 0x4 turn on the capture of plan translations, 0x2 enables
// the version-control commands. The host (or a test) sets them for the whole process.
#include <cstdint>

// The argument is reserved: callers pass null.
uint32_t GetNUVOptions(const void* reserved);
void SetNUVOptions(uint32_t options);
