#pragma once
// The pixels of a device bitmap as device-independent bits (GetDIBits).
#include <cstdint>

#include "platform/gdi/DeviceContext.h"

namespace gdi {

// Fills the info header at `info` (its biSize, width, height, planes, bit count and
// compression given; a colour table of the depth's size after it) from the bitmap: the image
// size and, for 8 bits or fewer, the colour table from the context's palette. With `bits`,
// also the `lines` rows from `start` (counted from the bottom), bottom-up, each padded to 32
// bits, colours of 8 bits or fewer mapped to the nearest palette entry. Only uncompressed
// bits (BI_RGB) are made. The rows copied (the bitmap's height without `bits`), 0 on failure.
int GetDIBits(const DeviceContext& dc, HBITMAP bitmap, uint32_t start, uint32_t lines, void* bits,
              BITMAPINFOHEADER* info, uint32_t usage);

} // namespace gdi
