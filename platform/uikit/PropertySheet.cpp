#include "platform/uikit/PropertySheet.h"

#include <algorithm>

namespace ui {

namespace {

// The sheet's own button texts, in the window layer's string block.
constexpr uint16_t kTextOk = 61716;
constexpr uint16_t kTextCancel = 61717;
constexpr uint16_t kTextApply = 61718;
constexpr uint16_t kTextBack = 61719;
constexpr uint16_t kTextNext = 61720;
constexpr uint16_t kTextFinish = 61721;

constexpr int32_t kButtonWidth = 75, kButtonHeight = 23, kButtonBand = 40;

} // namespace

CPropertySheet* CPropertyPage::GetSheet() const { return dynamic_cast<CPropertySheet*>(GetParent()); }

void CPropertyPage::SetModified(bool changed)
{
    m_modified = changed;
    if (CPropertySheet* sheet = GetSheet())
        sheet->PageModified();
}

const MessageMap* CPropertySheet::GetMessageMap() const
{
    static const MessageMapEntry entries[] = {
        ui::OnCommand<&CPropertySheet::OnApplyNow>(ID_APPLY_NOW),
        ui::OnCommand<&CPropertySheet::OnWizardBack>(ID_WIZBACK),
        ui::OnCommand<&CPropertySheet::OnWizardNext>(ID_WIZNEXT),
        ui::OnCommand<&CPropertySheet::OnWizardFinish>(ID_WIZFINISH),
    };
    static const MessageMap map{CDialog::GetMessageMap(), entries};
    return &map;
}

void CPropertySheet::AddButton(uint32_t id, uint16_t textId, int32_t left, int32_t top, bool enabled)
{
    auto button = std::make_unique<CButton>(id == IDOK ? CButton::Kind::kDefault : CButton::Kind::kPush);
    button->Create("button", LoadResourceString(textId).c_str(), WS_CHILD | WS_VISIBLE | (enabled ? 0 : WS_DISABLED),
                   RECT{left, top, left + kButtonWidth, top + kButtonHeight}, this, id);
    m_buttons.push_back(std::move(button));
}

bool CPropertySheet::CreateModalWindow()
{
    if (m_pages.empty())
        return false;
    // The sheet is as large as its largest page, with the buttons below.
    int32_t width = 0, height = 0;
    m_pageTitles.clear();
    for (CPropertyPage* page : m_pages) {
        win::DialogTemplate t;
        if (!LoadDialogTemplate(page->TemplateId(), t))
            return false;
        m_pageTitles.push_back(t.title);
        const RECT r = MapDialogRect(0, 0, t.width, t.height);
        width = std::max(width, r.right);
        height = std::max(height, r.bottom);
    }
    width = std::max<int32_t>(width + 2 * kMargin, 4 * (kButtonWidth + kMargin) + kMargin);
    if (!m_wizard)
        height += kTabHeight;
    Create("#32770", m_title.c_str(), WS_VISIBLE, RECT{0, 0, width, height + kButtonBand + kMargin}, Owner(), 0);
    const int32_t top = height + kMargin + (kButtonBand - kButtonHeight) / 2;
    int32_t left = width - 4 * (kButtonWidth + kMargin);
    if (m_wizard) {
        AddButton(ID_WIZBACK, kTextBack, left, top, true);
        AddButton(ID_WIZNEXT, kTextNext, left += kButtonWidth, top, true);
        AddButton(ID_WIZFINISH, kTextFinish, left, top, true);
        AddButton(IDCANCEL, kTextCancel, left += kButtonWidth + kMargin, top, true);
        SetWizardButtons(PSWIZB_NEXT);
    } else {
        AddButton(IDOK, kTextOk, left, top, true);
        AddButton(IDCANCEL, kTextCancel, left += kButtonWidth + kMargin, top, true);
        AddButton(ID_APPLY_NOW, kTextApply, left += kButtonWidth + kMargin, top, false);
    }
    return true;
}

bool CPropertySheet::OnInitDialog()
{
    m_active = -1;
    return SetActivePage(0);
}

bool CPropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return false;
    if (CPropertyPage* old = GetActivePage()) {
        if (index == m_active)
            return true;
        if (!old->OnKillActive())
            return false;
        old->ShowWindow(false);
    }
    CPropertyPage* page = m_pages[index];
    if (!page->m_created) {
        if (!page->CreateFromTemplate(this))
            return false;
        const RECT r = page->GetWindowRect();
        const int32_t top = kMargin + (m_wizard ? 0 : kTabHeight);
        page->MoveWindow(RECT{kMargin, top, kMargin + r.right - r.left, top + r.bottom - r.top});
        page->ModifyStyle(0, WS_CHILD);
        page->m_created = true;
        page->OnInitDialog();
    }
    page->ShowWindow(true);
    m_active = index;
    // A wizard without a title of its own shows its page's.
    if (m_wizard && m_title.empty() && static_cast<std::size_t>(index) < m_pageTitles.size())
        SetWindowText(m_pageTitles[index].c_str());
    page->OnSetActive();
    return true;
}

void CPropertySheet::SetWizardButtons(uint32_t flags)
{
    m_wizardButtons = flags;
    const bool finish = (flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
    if (CWnd* back = GetDlgItem(ID_WIZBACK))
        back->EnableWindow((flags & PSWIZB_BACK) != 0);
    if (CWnd* next = GetDlgItem(ID_WIZNEXT)) {
        next->ShowWindow(!finish);
        next->EnableWindow((flags & PSWIZB_NEXT) != 0);
    }
    if (CWnd* done = GetDlgItem(ID_WIZFINISH)) {
        done->ShowWindow(finish);
        done->EnableWindow((flags & PSWIZB_FINISH) != 0);
    }
}

void CPropertySheet::SetTitle(const char* title)
{
    m_title = title ? title : "";
    SetWindowText(m_title.c_str());
}

void CPropertySheet::PageModified()
{
    bool any = false;
    for (CPropertyPage* page : m_pages)
        any = any || page->IsModified();
    if (CWnd* apply = GetDlgItem(ID_APPLY_NOW))
        apply->EnableWindow(any);
}

bool CPropertySheet::ApplyAll()
{
    CPropertyPage* active = GetActivePage();
    if (active && !active->OnKillActive())
        return false;
    for (CPropertyPage* page : m_pages)
        if (page->m_created && !page->OnApply())
            return false;
    PageModified();
    return true;
}

void CPropertySheet::OnApplyNow() { ApplyAll(); }

void CPropertySheet::OnOK()
{
    if (ApplyAll())
        EndDialog(IDOK);
}

void CPropertySheet::OnCancel()
{
    for (CPropertyPage* page : m_pages)
        if (page->m_created)
            page->OnReset();
    EndDialog(IDCANCEL);
}

int CPropertySheet::IndexOfTemplate(intptr_t templateId) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[i]->TemplateId() == templateId)
            return i;
    return -1;
}

void CPropertySheet::OnWizardBack()
{
    CPropertyPage* page = GetActivePage();
    const intptr_t r = page ? page->OnWizardBack() : -1;
    if (r != -1)
        SetActivePage(r == 0 ? m_active - 1 : IndexOfTemplate(r));
}

void CPropertySheet::OnWizardNext()
{
    CPropertyPage* page = GetActivePage();
    const intptr_t r = page ? page->OnWizardNext() : -1;
    if (r != -1)
        SetActivePage(r == 0 ? m_active + 1 : IndexOfTemplate(r));
}

void CPropertySheet::OnWizardFinish()
{
    CPropertyPage* page = GetActivePage();
    if (page && page->OnWizardFinish())
        EndDialog(ID_WIZFINISH);
}

} // namespace ui
