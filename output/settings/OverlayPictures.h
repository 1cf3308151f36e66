#pragma once
// The two status overlay pictures drawn over the pages of non-approved and provisional
// documents: each is loaded from the engine's resources on its first request, once even when
// two threads ask together, and kept until the library unloads.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/gdi/EnhMetaFile.h"

namespace NUVPrn {

// Builds a picture from the resource id (resource type "EMF"); null when there is none.
using OverlayLoader = std::function<std::unique_ptr<gdi::EnhMetaFile>(uint16_t resourceId)>;

constexpr uint16_t kNonAgreeResource = 15023;
constexpr uint16_t kProvisoireResource = 15024;

class EOverlayPicture {
public:
    explicit EOverlayPicture(uint16_t resourceId) : m_resourceId(resourceId) {}

    // The first call loads the picture with the loader given; every call returns it. Null
    // when the resource is missing, and then for good.
    const gdi::EnhMetaFile* Get(const OverlayLoader& loader);

private:
    const uint16_t m_resourceId;
    std::once_flag m_once;
    std::unique_ptr<gdi::EnhMetaFile> m_picture;
};

// The loader that the first request of each overlay uses; without one, the pictures the
// library carries. Set it before the first request.
void SetOverlayLoader(OverlayLoader loader);
// The library's own pictures: copies of those drawn for it (engine/pages/OverlayArt).
OverlayLoader DefaultOverlayLoader();

// The pictures stay owned by the library.
const gdi::EnhMetaFile* GetNonAgreeEMF();
const gdi::EnhMetaFile* GetProvisoireEMF();

} // namespace NUVPrn
