#pragma once
// Packed device-independent bitmaps made from device bitmaps and drawn into a device context.
#include <cstdint>
#include <memory>

#include "platform/gdi/DeviceContext.h"
#include "platform/sys/GlobalMemory.h"

// The packed DIB (info header, colour table, bits) of a device bitmap at its own depth, with
// `compression`; null for bit-field compression (BI_BITFIELDS), an unknown bitmap or bits
// that cannot be made (this platform makes uncompressed bits only). The colour table of a
// depth of 8 bits or fewer comes from `palette`, or the default palette when it is null.
std::unique_ptr<sys::GlobalBlock> DibFromBitmap(gdi::HBITMAP bitmap, uint32_t compression, gdi::HPALETTE palette);

// Draws the `source` rectangle of the DIB (pixels, from its top-left corner) into the
// `destination` rectangle (device units) of the context: copied unscaled when both have the
// same size, stretched otherwise. The drawing call's result, 0 without a block.
int PaintDib(gdi::HDC dc, const RECT& destination, const sys::GlobalBlock* dib, const RECT& source,
             gdi::HPALETTE palette);
