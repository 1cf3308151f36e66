#pragma once
// Measures a packed device-independent bitmap held as bytes: header, colour table, pixel
// rows. Every routine reads only within the size it is given and refuses what it cannot
// read (answering 0, or null): a block too short for its header, a header that is neither
// an info header (size field 40) nor a core header (size field 12), and, for the colour
// table and the bits, an info header with bit-field masks (compression 3), which put masks
// where these routines expect the colour table.
#include <cstddef>
#include <cstdint>

// The used-colour count of an info header when not 0, else 2, 16 or 256 for 1, 4 or 8
// bits per pixel, 0 for any other bit count.
uint32_t DibNumColors(const void* dib, std::size_t size);
// The colour table's bytes: 4 per colour after an info header, 3 after a core header.
std::size_t DibPaletteSize(const void* dib, std::size_t size);
// The first byte after the header and the colour table; null as well when the colour table
// runs past the end of the block.
const uint8_t* DibBits(const void* dib, std::size_t size);
int32_t DibWidth(const void* dib, std::size_t size);
int32_t DibHeight(const void* dib, std::size_t size);
