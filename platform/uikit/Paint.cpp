// The faces of the windows and controls, drawn with the drawing layer's calls.
#include <algorithm>
#include <string>

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/play/CairoContext.h"
#include "platform/gdi/text/ContextText.h"
#include "platform/gdi/text/TextLayout.h"
#include "platform/uikit/Controls.h"
#include "platform/uikit/Frame.h"
#include "platform/uikit/Picture.h"
#include "platform/uikit/PropertySheet.h"
#include "platform/uikit/Render.h"

namespace ui {

namespace {

constexpr COLORREF kFace = RGB(240, 240, 240);
constexpr COLORREF kShadow = RGB(160, 160, 160);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kGreyText = RGB(150, 150, 150);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kCaption = RGB(0, 84, 153);
constexpr int32_t kCaptionHeight = 24;

// Selects a pen and brush for one shape and gives the old ones back.
class Tools {
public:
    Tools(gdi::DeviceContext& dc, COLORREF pen, COLORREF brush, bool hollow = false) : m_dc(dc)
    {
        m_pen = gdi::CreatePen(PS_SOLID, 1, pen);
        m_brush = hollow ? gdi::kNullObject : gdi::CreateSolidBrush(brush);
        m_oldPen = dc.SelectObject(m_pen);
        m_oldBrush = dc.SelectObject(hollow ? gdi::GetStockObject(NULL_BRUSH) : m_brush);
    }
    ~Tools()
    {
        m_dc.SelectObject(m_oldPen);
        m_dc.SelectObject(m_oldBrush);
        gdi::DeleteObject(m_pen);
        if (m_brush != gdi::kNullObject)
            gdi::DeleteObject(m_brush);
    }
    Tools(const Tools&) = delete;
    Tools& operator=(const Tools&) = delete;

private:
    gdi::DeviceContext& m_dc;
    gdi::HPEN m_pen;
    gdi::HBRUSH m_brush;
    gdi::HGDIOBJ m_oldPen, m_oldBrush;
};

void Box(gdi::DeviceContext& dc, const RECT& r, COLORREF pen, COLORREF fill)
{
    Tools t(dc, pen, fill);
    dc.Rectangle(r.left, r.top, r.right, r.bottom);
}

void Text(gdi::DeviceContext& dc, const std::string& text, RECT r, uint32_t format, COLORREF colour)
{
    if (text.empty())
        return;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(colour);
    const gdi::HGDIOBJ old = dc.SelectObject(gdi::GetStockObject(DEFAULT_GUI_FONT));
    gdi::DrawTextExA(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
    dc.SelectObject(old);
}

COLORREF TextColour(const CWnd& w) { return w.IsWindowEnabled() ? kText : kGreyText; }

RECT Inset(RECT r, int32_t dx, int32_t dy) { return RECT{r.left + dx, r.top + dy, r.right - dx, r.bottom - dy}; }

void PaintTree(const CWnd& w, gdi::DeviceContext& dc, POINT origin)
{
    const RECT r = w.GetWindowRect();
    const RECT box{origin.x, origin.y, origin.x + (r.right - r.left), origin.y + (r.bottom - r.top)};
    w.Paint(dc, box);
    for (const CWnd* child : w.Children()) {
        if (!(child->GetStyle() & WS_VISIBLE))
            continue;
        const RECT c = child->GetWindowRect();
        PaintTree(*child, dc, POINT{origin.x + c.left, origin.y + c.top});
    }
}

} // namespace

void CWnd::Paint(gdi::DeviceContext& dc, const RECT& box) const
{
    if (!GetParent() || !(GetStyle() & WS_CHILD)) {
        Box(dc, box, kFace, kFace);
        return;
    }
    Box(dc, box, kShadow, kFace);
    Text(dc, m_text, Inset(box, 3, 2), DT_LEFT | DT_WORDBREAK, TextColour(*this));
}

void CButton::Paint(gdi::DeviceContext& dc, const RECT& box) const
{
    const std::string text = GetWindowText().Str();
    const COLORREF colour = TextColour(*this);
    switch (m_kind) {
    case Kind::kPush:
    case Kind::kDefault:
        Box(dc, box, m_kind == Kind::kDefault ? RGB(0, 120, 215) : kShadow, RGB(225, 225, 225));
        Text(dc, text, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE, colour);
        break;
    case Kind::kCheck:
    case Kind::kRadio: {
        const int32_t side = 13;
        const int32_t top = box.top + (box.bottom - box.top - side) / 2;
        const RECT mark{box.left, top, box.left + side, top + side};
        {
            Tools t(dc, RGB(50, 50, 50), kWhite);
            if (m_kind == Kind::kCheck)
                dc.Rectangle(mark.left, mark.top, mark.right, mark.bottom);
            else
                dc.Ellipse(mark.left, mark.top, mark.right, mark.bottom);
        }
        if (m_check) {
            Tools t(dc, kText, kText);
            if (m_kind == Kind::kCheck) {
                const POINT tick[] = {{mark.left + 3, mark.top + 6}, {mark.left + 5, mark.top + 9}, {mark.left + 10, mark.top + 3}};
                dc.Polyline(tick, 3);
            } else {
                dc.Ellipse(mark.left + 4, mark.top + 4, mark.right - 4, mark.bottom - 4);
            }
        }
        Text(dc, text, RECT{mark.right + 4, box.top, box.right, box.bottom}, DT_LEFT | DT_WORDBREAK | DT_VCENTER,
             colour);
        break;
    }
    case Kind::kGroup: {
        {
            Tools t(dc, kShadow, 0, true);
            dc.Rectangle(box.left, box.top + 7, box.right, box.bottom);
        }
        gdi::DeviceContext& d = dc;
        RECT label{box.left + 8, box.top, box.right - 8, box.top + 15};
        RECT measure = label;
        gdi::HGDIOBJ old = d.SelectObject(gdi::GetStockObject(DEFAULT_GUI_FONT));
        gdi::DrawTextExA(d, text.c_str(), static_cast<int>(text.size()), &measure, DT_CALCRECT | DT_SINGLELINE);
        d.SelectObject(old);
        if (!text.empty())
            Box(dc, RECT{label.left - 2, label.top, measure.right + 2, label.bottom}, kFace, kFace);
        Text(dc, text, label, DT_LEFT | DT_SINGLELINE, colour);
        break;
    }
    }
}

void CEdit::Paint(gdi::DeviceContext& dc, const RECT& box) const
{
    Box(dc, box, RGB(122, 122, 122), IsWindowEnabled() ? kWhite : kFace);
    Text(dc, GetWindowText().Str(), Inset(box, 3, 0), DT_LEFT | DT_VCENTER | DT_SINGLELINE, TextColour(*this));
}

void CStatic::Paint(gdi::DeviceContext& dc, const RECT& box) const
{
    if (m_icon) {
        win::PictureTemplate picture;
        if (LoadIcon(m_icon, picture))
            DrawPicture(dc, picture, box.left, box.top);
        else
            Box(dc, RECT{box.left, box.top, box.left + 32, box.top + 32}, kShadow, kFace);
        return;
    }
    Text(dc, GetWindowText().Str(), box, DT_LEFT | DT_WORDBREAK, TextColour(*this));
}

void CComboBox::Paint(gdi::DeviceContext& dc, const RECT& box) const
{
    // The closed box: the template's height is the dropped list's, the field one line.
    const RECT field{box.left, box.top, box.right, std::min<int32_t>(box.bottom, box.top + 21)};
    Box(dc, field, RGB(122, 122, 122), IsWindowEnabled() ? kWhite : kFace);
    const RECT arrow{field.right - 17, field.top + 1, field.right - 1, field.bottom - 1};
    Box(dc, arrow, kFace, kFace);
    {
        Tools t(dc, kText, kText);
        const int32_t cx = (arrow.left + arrow.right) / 2, cy = (arrow.top + arrow.bottom) / 2;
        const POINT tri[] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}};
        dc.Polygon(tri, 3);
    }
    const RECT itemBox{field.left + 2, field.top + 2, arrow.left - 1, field.bottom - 2};
    if (IsOwnerDraw() && GetCurSel() >= 0)
        DrawItemOn(dc, itemBox, GetCurSel());
    else
        Text(dc, GetCurSel() >= 0 ? GetLBText(GetCurSel()).Str() : GetWindowText().Str(), itemBox,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE, TextColour(*this));
}

void CProgressCtrl::Paint(gdi::DeviceContext& dc, const RECT& box) const
{
    Box(dc, box, kShadow, RGB(230, 230, 230));
    const int32_t span = std::max(1, m_upper - m_lower);
    const int32_t filled = (box.right - box.left - 2) * (m_pos - m_lower) / span;
    if (filled > 0)
        Box(dc, RECT{box.left + 1, box.top + 1, box.left + 1 + filled, box.bottom - 1}, RGB(6, 176, 37), RGB(6, 176, 37));
}

void CListCtrl::Paint(gdi::DeviceContext& dc, const RECT& box) const
{
    Box(dc, box, RGB(122, 122, 122), kWhite);
    const int32_t row = 18;
    int32_t y = box.top + 1;
    const bool report = GetView() == LVS_REPORT;
    if (report) {
        int32_t x = box.left + 1;
        for (const Column& c : m_columns) {
            Box(dc, RECT{x, y, x + c.width, y + row}, kShadow, kFace);
            Text(dc, c.text, RECT{x + 4, y, x + c.width - 4, y + row},
                 DT_SINGLELINE | DT_VCENTER | (c.format == LVCFMT_RIGHT ? DT_RIGHT : 0), kText);
            x += c.width;
        }
        y += row;
    }
    for (const Item& item : m_items) {
        if (y + row > box.bottom)
            break;
        if (item.state & LVIS_SELECTED)
            Box(dc, RECT{box.left + 1, y, box.right - 1, y + row}, RGB(204, 232, 255), RGB(204, 232, 255));
        int32_t x = box.left + 4;
        const std::size_t columns = report ? std::max<std::size_t>(m_columns.size(), 1) : 1;
        for (std::size_t c = 0; c < columns; ++c) {
            const int32_t width = report && c < m_columns.size() ? m_columns[c].width : box.right - x;
            Text(dc, c < item.texts.size() ? item.texts[c] : std::string(), RECT{x, y, x + width - 8, y + row},
                 DT_SINGLELINE | DT_VCENTER, kText);
            x += width;
        }
        y += row;
    }
}

void CStatusBar::Paint(gdi::DeviceContext& dc, const RECT& box) const
{
    Box(dc, box, kShadow, kFace);
    int32_t x = box.left + 2;
    for (const Pane& p : m_panes) {
        const int32_t width = p.width > 0 ? p.width : 120;
        Box(dc, RECT{x, box.top + 2, x + width, box.bottom - 2}, kShadow, kFace);
        Text(dc, p.text, RECT{x + 3, box.top + 2, x + width - 3, box.bottom - 2}, DT_SINGLELINE | DT_VCENTER,
             kText);
        x += width + 2;
    }
}

void CDialog::Paint(gdi::DeviceContext& dc, const RECT& box) const
{
    // A dialog is its face; a page inside a sheet draws no title of its own.
    Box(dc, box, kFace, kFace);
}

void CPropertySheet::Paint(gdi::DeviceContext& dc, const RECT& box) const
{
    Box(dc, box, kFace, kFace);
    if (m_wizard || m_pages.empty())
        return;
    const RECT page = m_pages[0]->GetWindowRect();
    int32_t x = box.left + kMargin;
    const int32_t top = box.top + kMargin;
    for (std::size_t i = 0; i < m_pageTitles.size(); ++i) {
        RECT measure{0, 0, 400, kTabHeight};
        const gdi::HGDIOBJ old = dc.SelectObject(gdi::GetStockObject(DEFAULT_GUI_FONT));
        gdi::DrawTextExA(dc, m_pageTitles[i].c_str(), static_cast<int>(m_pageTitles[i].size()), &measure,
                         DT_CALCRECT | DT_SINGLELINE);
        dc.SelectObject(old);
        const int32_t width = measure.right + 16;
        const bool active = static_cast<int>(i) == m_active;
        Box(dc, RECT{x, top + (active ? 0 : 2), x + width, top + kTabHeight + 1}, kShadow, active ? kWhite : kFace);
        Text(dc, m_pageTitles[i], RECT{x, top, x + width, top + kTabHeight}, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
             kText);
        x += width;
    }
    Box(dc, RECT{box.left + kMargin - 1, box.top + page.top - 1, box.left + page.right + 1, box.top + page.bottom + 1},
        kShadow, kWhite);
}

bool RenderToPng(const CWnd& window, const std::string& path)
{
    const RECT r = window.GetWindowRect();
    const bool framed = !window.GetParent() || !(window.GetStyle() & WS_CHILD);
    const int32_t width = std::max<int32_t>(1, r.right - r.left);
    const int32_t height = std::max<int32_t>(1, r.bottom - r.top) + (framed ? kCaptionHeight : 0);
    gdi::ImageContext image(width, height, 96);
    if (framed) {
        Box(image, RECT{0, 0, width, kCaptionHeight}, kCaption, kCaption);
        Text(image, window.GetWindowText().Str(), RECT{8, 0, width - 8, kCaptionHeight},
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, kWhite);
    }
    PaintTree(window, image, POINT{0, framed ? kCaptionHeight : 0});
    return image.WritePng(path);
}

} // namespace ui
