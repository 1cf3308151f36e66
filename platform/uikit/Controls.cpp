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
