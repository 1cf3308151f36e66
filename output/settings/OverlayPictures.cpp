#include "output/settings/OverlayPictures.h"

#include <utility>

#include "engine/pages/OverlayArt.h"

namespace NUVPrn {

namespace {

struct LoaderSlot {
    std::mutex lock;
    OverlayLoader loader;
};

LoaderSlot& TheLoaderSlot()
{
    static LoaderSlot slot;
    return slot;
}

OverlayLoader CurrentLoader()
{
    LoaderSlot& slot = TheLoaderSlot();
    std::lock_guard guard(slot.lock);
    return slot.loader ? slot.loader : DefaultOverlayLoader();
}

} // namespace

const gdi::EnhMetaFile* EOverlayPicture::Get(const OverlayLoader& loader)
{
    std::call_once(m_once, [&] {
        if (loader)
            m_picture = loader(m_resourceId);
    });
    return m_picture.get();
}

OverlayLoader DefaultOverlayLoader()
{
    return [](uint16_t id) -> std::unique_ptr<gdi::EnhMetaFile> {
        const gdi::EnhMetaFile* picture = EmbeddedOverlayPicture(id);
        return picture ? picture->Copy() : nullptr;
    };
}

void SetOverlayLoader(OverlayLoader loader)
{
    LoaderSlot& slot = TheLoaderSlot();
    std::lock_guard guard(slot.lock);
    slot.loader = std::move(loader);
}

const gdi::EnhMetaFile* GetNonAgreeEMF()
{
    static EOverlayPicture picture(kNonAgreeResource);
    return picture.Get(CurrentLoader());
}

const gdi::EnhMetaFile* GetProvisoireEMF()
{
    static EOverlayPicture picture(kProvisoireResource);
    return picture.Get(CurrentLoader());
}

} // namespace NUVPrn
