#pragma once
// The Macintosh Roman character set of old rich texts, mapped to code page 1252.
#include <cstddef>

namespace rtf {

// Bytes below 0x80 stay; the others go through the fixed table.
void MacToAnsi(char* text, std::size_t n);

} // namespace rtf
