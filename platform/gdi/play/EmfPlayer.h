#pragma once
// Plays an enhanced metafile onto any device context. The picture's own mapping (mapping
// mode, window and viewport, world transform) and the mapping of its frame onto the target
// rectangle are composed into one transform, and every record is drawn on the target in the
// target's device units; a recording context therefore receives plain device-space records,
// so pictures nested in pictures stay one flat metafile. Unknown records and the EMF+
// comments of dual pictures are skipped.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/EnhMetaFile.h"

namespace gdi {

// The picture's frame is mapped onto `rect` (logical units of `dc`). The context's state is
// saved before the play and restored after it. False when the picture is damaged (what was
// read before the damage is drawn) or the context refuses drawing.
bool PlayEnhMetaFile(DeviceContext& dc, const EnhMetaFile& picture, const RECT& rect);
bool PlayEnhMetaFile(DeviceContext& dc, const void* bytes, std::size_t size, const RECT& rect);

} // namespace gdi
