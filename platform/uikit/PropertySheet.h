#pragma once
// Property sheets and wizards: pages built from dialog templates, the Apply button enabled by
// a page's SetModified, and in wizard mode the back, next and finish buttons that the pages
// set and whose handlers may stay on the page (-1) or jump to another page by template id.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/uikit/Dialog.h"

namespace ui {

constexpr uint32_t ID_APPLY_NOW = 0x3021;
constexpr uint32_t ID_WIZBACK = 0x3023;
constexpr uint32_t ID_WIZNEXT = 0x3024;
constexpr uint32_t ID_WIZFINISH = 0x3025;
constexpr uint32_t PSWIZB_BACK = 0x1;
constexpr uint32_t PSWIZB_NEXT = 0x2;
constexpr uint32_t PSWIZB_FINISH = 0x4;
constexpr uint32_t PSWIZB_DISABLEDFINISH = 0x8;

class CPropertySheet;

class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(uint16_t templateId) : CDialog(templateId) {}
    CPropertySheet* GetSheet() const;
    void SetModified(bool changed = true);
    bool IsModified() const { return m_modified; }

    virtual bool OnSetActive() { return true; }
    virtual bool OnKillActive() { return UpdateData(true); }
    virtual bool OnApply()
    {
        m_modified = false;
        return true;
    }
    // 0 goes to the next (previous) page, -1 stays, another value is a page's template id.
    virtual intptr_t OnWizardNext() { return 0; }
    virtual intptr_t OnWizardBack() { return 0; }
    virtual bool OnWizardFinish() { return OnKillActive(); }
    virtual void OnReset() {}

private:
    friend class CPropertySheet;
    bool m_created = false;
    bool m_modified = false;
};

class CPropertySheet : public CDialog {
public:
    explicit CPropertySheet(const char* title, CWnd* parent = nullptr) : CDialog(0, parent), m_title(title) {}
    void AddPage(CPropertyPage* page) { m_pages.push_back(page); }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const { return m_pages.at(index); }
    CPropertyPage* GetActivePage() const { return m_active < 0 ? nullptr : m_pages[m_active]; }
    int GetActiveIndex() const { return m_active; }
    // The page is left only when its OnKillActive agrees.
    bool SetActivePage(int index);
    void SetWizardMode() { m_wizard = true; }
    bool IsWizard() const { return m_wizard; }
    void SetWizardButtons(uint32_t flags);
    uint32_t WizardButtons() const { return m_wizardButtons; }
    void SetTitle(const char* title);
    // Called by a page's SetModified.
    void PageModified();

    const MessageMap* GetMessageMap() const override;
    void Paint(gdi::DeviceContext& dc, const RECT& box) const override;

protected:
    bool CreateModalWindow() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnApplyNow();
    void OnWizardBack();
    void OnWizardNext();
    void OnWizardFinish();
    bool ApplyAll();
    int IndexOfTemplate(intptr_t templateId) const;
    void AddButton(uint32_t id, uint16_t textId, int32_t left, int32_t top, bool enabled);

    static constexpr int32_t kMargin = 7;
    static constexpr int32_t kTabHeight = 22;

    std::string m_title;
    std::vector<std::string> m_pageTitles; // the tabs, from the pages' templates
    std::vector<CPropertyPage*> m_pages;
    std::vector<std::unique_ptr<CButton>> m_buttons;
    int m_active = -1;
    bool m_wizard = false;
    uint32_t m_wizardButtons = 0;
};

} // namespace ui
