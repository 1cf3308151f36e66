#pragma once
// The two status overlay pictures the library carries: vector drawings, without any text
// record, that mark a page as not approved (15023) and as a draft (15024). They are drawn
// with the metafile recorder once, on their first request, and kept for the process.
#include <cstdint>
#include <memory>

#include "platform/gdi/EnhMetaFile.h"

constexpr uint16_t kNonAgreeOverlayId = 15023;
constexpr uint16_t kProvisoireOverlayId = 15024;

// The picture of a resource id; null for any other id. Made once, even when threads ask
// together; never changed afterwards.
const gdi::EnhMetaFile* EmbeddedOverlayPicture(uint16_t resourceId);
