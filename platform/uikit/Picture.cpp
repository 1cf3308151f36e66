#include "platform/uikit/Picture.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/win/Resources.h"

namespace ui {

namespace {

bool Load(uint16_t type, uint16_t id, win::PictureTemplate& picture)
{
    const win::ResourceData* data = win::FindResourceHandle(id, type)->FindDefault(type, id);
    return data && win::ReadPictureTemplate({reinterpret_cast<const char*>(data->bytes), data->size}, picture);
}

} // namespace

bool LoadIcon(uint16_t id, win::PictureTemplate& picture) { return Load(win::RT_GROUP_ICON, id, picture); }

bool LoadCursor(uint16_t id, win::PictureTemplate& picture) { return Load(win::RT_GROUP_CURSOR, id, picture); }

void DrawPicture(gdi::DeviceContext& dc, const win::PictureTemplate& picture, int32_t x, int32_t y, int32_t width,
                 int32_t height)
{
    const int32_t w = width > 0 ? width : picture.width;
    const int32_t h = height > 0 ? height : picture.height;
    auto px = [&](int32_t v) { return x + v * w / picture.width; };
    auto py = [&](int32_t v) { return y + v * h / picture.height; };
    for (const win::PictureShape& s : picture.shapes) {
        const gdi::HPEN pen = s.pen == win::PictureShape::kNone ? gdi::kNullObject : gdi::CreatePen(PS_SOLID, 1, s.pen);
        const gdi::HBRUSH brush =
            s.fill == win::PictureShape::kNone ? gdi::kNullObject : gdi::CreateSolidBrush(s.fill);
        const gdi::HGDIOBJ oldPen = dc.SelectObject(pen == gdi::kNullObject ? gdi::GetStockObject(NULL_PEN) : pen);
        const gdi::HGDIOBJ oldBrush =
            dc.SelectObject(brush == gdi::kNullObject ? gdi::GetStockObject(NULL_BRUSH) : brush);
        switch (s.kind) {
        case win::PictureShape::Kind::kRect:
            dc.Rectangle(px(s.x1), py(s.y1), px(s.x2), py(s.y2));
            break;
        case win::PictureShape::Kind::kEllipse:
            dc.Ellipse(px(s.x1), py(s.y1), px(s.x2), py(s.y2));
            break;
        case win::PictureShape::Kind::kLine:
            dc.MoveToEx(px(s.x1), py(s.y1));
            dc.LineTo(px(s.x2), py(s.y2));
            break;
        }
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
        if (pen != gdi::kNullObject)
            gdi::DeleteObject(pen);
        if (brush != gdi::kNullObject)
            gdi::DeleteObject(brush);
    }
}

} // namespace ui
