#include "platform/uikit/Controls.h"

#include <algorithm>
#include <cctype>

namespace ui {

namespace {

void Notify(CWnd& control, uint32_t code)
{
    if (CWnd* parent = control.GetParent())
        parent->SendMessage(WM_COMMAND, (static_cast<uintptr_t>(code) << 16) | control.GetDlgCtrlID(),
                            reinterpret_cast<intptr_t>(control.GetSafeHwnd()));
}

bool SameNoCase(const std::string& a, const char* b)
{
    const std::string other = b ? b : "";
    return std::equal(a.begin(), a.end(), other.begin(), other.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

void CButton::SetCheck(int check)
{
    m_check = check;
    if (m_kind != Kind::kRadio || check == 0 || !GetParent())
        return;
    const std::vector<CWnd*>& siblings = GetParent()->Children();
    const auto self = std::find(siblings.begin(), siblings.end(), this);
    auto start = self;
    while (start != siblings.begin() && !((*start)->GetStyle() & WS_GROUP))
        --start;
    for (auto it = start; it != siblings.end(); ++it) {
        if (it != start && ((*it)->GetStyle() & WS_GROUP))
            break;
        if (auto* radio = dynamic_cast<CButton*>(*it); radio && radio != this && radio->m_kind == Kind::kRadio)
            radio->m_check = 0;
    }
}

void CButton::Click()
{
    if (!IsWindowEnabled())
        return;
    if (m_kind == Kind::kCheck)
        SetCheck(m_check ? 0 : 1);
    else if (m_kind == Kind::kRadio)
        SetCheck(1);
    Notify(*this, BN_CLICKED);
}

void CEdit::Type(const std::string& text)
{
    std::string now = GetWindowText().Str();
    for (const char c : text) {
        if ((GetStyle() & ES_NUMBER) && !std::isdigit(static_cast<unsigned char>(c)))
            continue;
        if (m_filter && !m_filter(c))
            continue;
        if (m_limit > 0 && static_cast<int>(now.size()) >= m_limit)
            break;
        now += c;
    }
    SetWindowText(now.c_str());
}

void CEdit::OnTextChanged() { Notify(*this, EN_CHANGE); }

int CComboBox::AddString(const char* text)
{
    m_items.push_back({text ? text : "", 0});
    return GetCount() - 1;
}

void CComboBox::ResetContent()
{
    m_items.clear();
    m_selection = CB_ERR;
}

int CComboBox::SetCurSel(int index)
{
    if (index < 0 || index >= GetCount()) {
        m_selection = CB_ERR;
        return CB_ERR;
    }
    m_selection = index;
    SetWindowText(m_items[index].text.c_str());
    return index;
}

CString CComboBox::GetLBText(int index) const
{
    return index >= 0 && index < GetCount() ? CString(m_items[index].text) : CString();
}

bool CComboBox::SetItemData(int index, uintptr_t data)
{
    if (index < 0 || index >= GetCount())
        return false;
    m_items[index].data = data;
    return true;
}

uintptr_t CComboBox::GetItemData(int index) const
{
    return index >= 0 && index < GetCount() ? m_items[index].data : static_cast<uintptr_t>(-1);
}

int CComboBox::FindStringExact(int after, const char* text) const
{
    const int n = GetCount();
    for (int k = 1; k <= n; ++k) {
        const int i = ((after < 0 ? -1 : after) + k) % n;
        if (SameNoCase(m_items[i].text, text))
            return i;
    }
    return CB_ERR;
}

void CComboBox::Choose(int index)
{
    if (SetCurSel(index) != CB_ERR)
        Notify(*this, CBN_SELCHANGE);
}

int CSpinButtonCtrl::SetPos32(int pos)
{
    const int previous = m_pos;
    m_pos = std::clamp(pos, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    return previous;
}

int CProgressCtrl::SetPos(int pos)
{
    const int previous = m_pos;
    m_pos = std::clamp(pos, m_lower, m_upper);
    return previous;
}

} // namespace ui

namespace ui {

void CComboBox::DrawItemOn(gdi::DeviceContext& dc, const RECT& rect, int index) const
{
    if (m_draw && index >= 0 && index < GetCount())
        m_draw(dc, rect, index, m_items[index].data);
}

int CListCtrl::InsertColumn(int index, const char* text, int format, int32_t width)
{
    index = std::clamp(index, 0, GetColumnCount());
    Column c;
    c.text = text ? text : "";
    c.format = format;
    c.width = width < 0 ? 100 : width;
    m_columns.insert(m_columns.begin() + index, std::move(c));
    for (Item& item : m_items)
        if (index > 0 && static_cast<std::size_t>(index) <= item.texts.size())
            item.texts.insert(item.texts.begin() + index, std::string());
    return index;
}

const CListCtrl::Column* CListCtrl::GetColumn(int index) const
{
    return index >= 0 && index < GetColumnCount() ? &m_columns[index] : nullptr;
}

bool CListCtrl::SetColumnWidth(int index, int32_t width)
{
    if (!GetColumn(index))
        return false;
    m_columns[index].width = width;
    return true;
}

bool CListCtrl::SetHeaderItem(int index, int format, int image)
{
    if (!GetColumn(index))
        return false;
    m_columns[index].headerFormat = format;
    m_columns[index].headerImage = image;
    return true;
}

int CListCtrl::InsertItem(int index, const char* text, int image)
{
    index = std::clamp(index, 0, GetItemCount());
    Item item;
    item.texts.push_back(text ? text : "");
    item.image = image;
    m_items.insert(m_items.begin() + index, std::move(item));
    return index;
}

bool CListCtrl::DeleteItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return false;
    m_items.erase(m_items.begin() + index);
    return true;
}

bool CListCtrl::DeleteAllItems()
{
    m_items.clear();
    return true;
}

bool CListCtrl::SetItemText(int item, int subItem, const char* text)
{
    if (item < 0 || item >= GetItemCount() || subItem < 0 || (subItem > 0 && subItem >= GetColumnCount()))
        return false;
    std::vector<std::string>& texts = m_items[item].texts;
    if (texts.size() <= static_cast<std::size_t>(subItem))
        texts.resize(subItem + 1);
    texts[subItem] = text ? text : "";
    return true;
}

CString CListCtrl::GetItemText(int item, int subItem) const
{
    if (item < 0 || item >= GetItemCount() || subItem < 0)
        return CString();
    const std::vector<std::string>& texts = m_items[item].texts;
    return static_cast<std::size_t>(subItem) < texts.size() ? CString(texts[subItem]) : CString();
}

bool CListCtrl::SetItemData(int item, uintptr_t data)
{
    if (item < 0 || item >= GetItemCount())
        return false;
    m_items[item].data = data;
    return true;
}

uintptr_t CListCtrl::GetItemData(int item) const
{
    return item >= 0 && item < GetItemCount() ? m_items[item].data : 0;
}

bool CListCtrl::SetItemImage(int item, int image)
{
    if (item < 0 || item >= GetItemCount())
        return false;
    m_items[item].image = image;
    return true;
}

int CListCtrl::GetItemImage(int item) const { return item >= 0 && item < GetItemCount() ? m_items[item].image : -1; }

bool CListCtrl::SetItemState(int item, uint32_t state, uint32_t mask)
{
    if (item < -1 || item >= GetItemCount())
        return false;
    // Item -1 sets the state of every item, as the control does.
    for (int i = item < 0 ? 0 : item; i < (item < 0 ? GetItemCount() : item + 1); ++i)
        m_items[i].state = (m_items[i].state & ~mask) | (state & mask);
    return true;
}

uint32_t CListCtrl::GetItemState(int item, uint32_t mask) const
{
    return item >= 0 && item < GetItemCount() ? m_items[item].state & mask : 0;
}

int CListCtrl::GetNextItem(int start, uint32_t state) const
{
    for (int i = start + 1; i < GetItemCount(); ++i)
        if ((m_items[i].state & state) == state)
            return i;
    return -1;
}

bool CListCtrl::SortItems(Compare compare, uintptr_t context)
{
    if (!compare)
        return false;
    std::stable_sort(m_items.begin(), m_items.end(),
                     [&](const Item& a, const Item& b) { return compare(a.data, b.data, context) < 0; });
    return true;
}

bool CToolTipCtrl::AddTool(CWnd* control, const char* text)
{
    if (!control)
        return false;
    m_tools.push_back({control->GetSafeHwnd(), true, RECT{}, 0, text ? text : ""});
    return true;
}

bool CToolTipCtrl::AddTool(CWnd* window, const char* text, const RECT& rect, uint32_t toolId)
{
    if (!window)
        return false;
    m_tools.push_back({window->GetSafeHwnd(), false, rect, toolId, text ? text : ""});
    return true;
}

CString CToolTipCtrl::TextAt(CWnd& window, POINT point) const
{
    if (!m_active)
        return CString();
    for (const Tool& t : m_tools) {
        if (!t.whole && t.window == window.GetSafeHwnd() && point.x >= t.rect.left && point.x < t.rect.right &&
            point.y >= t.rect.top && point.y < t.rect.bottom)
            return CString(t.text);
    }
    for (const CWnd* child : window.Children()) {
        const RECT r = child->GetWindowRect();
        if (child->IsWindowVisible() && point.x >= r.left && point.x < r.right && point.y >= r.top &&
            point.y < r.bottom)
            return TextOf(*child);
    }
    return CString();
}

CString CToolTipCtrl::TextOf(const CWnd& control) const
{
    for (const Tool& t : m_tools)
        if (t.whole && t.window == control.GetSafeHwnd())
            return m_active ? CString(t.text) : CString();
    return CString();
}

int CScrollBar::SetScrollPos(int pos)
{
    const int previous = m_pos;
    m_pos = std::clamp(pos, m_min, std::max(m_min, m_max - std::max(m_page - 1, 0)));
    return previous;
}

} // namespace ui
