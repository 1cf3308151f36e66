#pragma once
// Dialogs built from the engine's dialog templates and run modally by a test script: the
// script gets the initialised dialog, acts on its controls and presses its buttons.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/Controls.h"
#include "platform/win/ResourceScript.h"

namespace ui {

class CDialog;

// Data exchange between a dialog's members and its controls; a failed check keeps the
// dialog open after the user has been told.
class CDataExchange {
public:
    CDataExchange(CDialog& dialog, bool save) : m_dialog(dialog), m_save(save) {}
    CDialog& Dialog() const { return m_dialog; }
    bool Saving() const { return m_save; }
    bool Failed() const { return m_failed; }
    // Shows the message (code page 1252), focuses the control and fails the exchange.
    void Fail(uint32_t controlId, const std::string& message);

private:
    CDialog& m_dialog;
    bool m_save;
    bool m_failed = false;
};

void DDX_Text(CDataExchange& dx, uint32_t id, CString& value);
void DDX_Text(CDataExchange& dx, uint32_t id, int& value);
void DDX_Text(CDataExchange& dx, uint32_t id, uint32_t& value);
void DDX_Check(CDataExchange& dx, uint32_t id, int& value);
// The index of the checked button of the group starting at id (-1: none).
void DDX_Radio(CDataExchange& dx, uint32_t id, int& value);
void DDX_CBIndex(CDataExchange& dx, uint32_t id, int& value);
void DDV_MinMaxInt(CDataExchange& dx, uint32_t id, int value, int minimum, int maximum);
void DDV_MaxChars(CDataExchange& dx, uint32_t id, const CString& value, int count);

class CDialog : public CWnd {
public:
    explicit CDialog(uint16_t templateId, CWnd* parent = nullptr) : m_templateId(templateId), m_owner(parent) {}
    ~CDialog() override;

    int DoModal();
    void EndDialog(int result);
    bool IsEnded() const { return m_ended; }
    uint16_t TemplateId() const { return m_templateId; }

    bool UpdateData(bool save = true);
    // Presses a button as a user would: a disabled or missing button does nothing.
    bool PressButton(uint32_t id);
    // The control of the template, of its own kind (CButton, CEdit, CComboBox, ...).
    template <class T>
    T* Item(uint32_t id) const
    {
        return dynamic_cast<T*>(GetDlgItem(id));
    }
    // Builds the window and its controls from the template in the current language.
    bool CreateFromTemplate(CWnd* parent);
    CWnd* Owner() const { return m_owner; }
    // Sets the title and the controls' texts again from the template in the current
    // language (the texts the dialog set itself are set again by OnLanguageChanged).
    void ReloadTexts();

    const MessageMap* GetMessageMap() const override;
    void Paint(gdi::DeviceContext& dc, const RECT& box) const override;

protected:
    // The window of a modal run; a dialog builds it from its template.
    virtual bool CreateModalWindow() { return CreateFromTemplate(m_owner); }
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange& /*dx*/) {}
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnLanguageChanged() {}

private:
    intptr_t OnLanguageMessage(uintptr_t, intptr_t);

    uint16_t m_templateId;
    CWnd* m_owner;
    std::vector<std::unique_ptr<CWnd>> m_controls;
    bool m_ended = false;
    int m_result = IDCANCEL;
};

// The script of the modal dialogs run while it lives (innermost first). A dialog that the
// script leaves open, or that runs with no script, ends with IDCANCEL: nobody answered.
class ScopedModalScript {
public:
    explicit ScopedModalScript(std::function<void(CDialog&)> script);
    ~ScopedModalScript();
    ScopedModalScript(const ScopedModalScript&) = delete;
    ScopedModalScript& operator=(const ScopedModalScript&) = delete;
    int Runs() const { return m_runs; }

private:
    friend class CDialog;
    std::function<void(CDialog&)> m_script;
    ScopedModalScript* m_outer;
    int m_runs = 0;
};

// Dialog units of a template to pixels, for the default dialog font (6 x 13 pixels for
// 4 x 8 units).
RECT MapDialogRect(int32_t x, int32_t y, int32_t width, int32_t height);

// The template of a dialog in the thread's language, with the default fallback.
bool LoadDialogTemplate(uint16_t id, win::DialogTemplate& dialog);
// A string of the string tables in the thread's language, code page 1252; empty when absent.
std::string LoadResourceString(uint16_t id);

} // namespace ui
