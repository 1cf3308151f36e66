#pragma once
// The standard controls of the window layer, with the state a dialog reads and sets.
#include <functional>
#include <string>
#include <vector>

#include "platform/uikit/Wnd.h"

namespace ui {

class CButton : public CWnd {
public:
    enum class Kind { kPush, kDefault, kCheck, kRadio, kGroup };
    explicit CButton(Kind kind = Kind::kPush) : m_kind(kind) {}
    Kind GetKind() const { return m_kind; }
    int GetCheck() const { return m_check; }
    // Checking a radio button clears the others of its group (the buttons from the one with
    // WS_GROUP up to the next group start).
    void SetCheck(int check);
    // A user's click: toggles a check box, checks a radio button, tells the parent.
    void Click();

private:
    Kind m_kind;
    int m_check = 0;
};

class CEdit : public CWnd {
public:
    // A filter gets each typed character; false drops it. ES_NUMBER keeps digits only.
    void SetCharFilter(std::function<bool(char)> filter) { m_filter = std::move(filter); }
    // Typing: each character that passes the filter is appended.
    void Type(const std::string& text);
    void SetLimitText(int limit) { m_limit = limit; }

protected:
    void OnTextChanged() override;

private:
    std::function<bool(char)> m_filter;
    int m_limit = 0;
};

class CStatic : public CWnd {
public:
    void SetIcon(uint16_t iconId) { m_icon = iconId; }
    uint16_t GetIcon() const { return m_icon; }

private:
    uint16_t m_icon = 0;
};

class CComboBox : public CWnd {
public:
    static constexpr int CB_ERR = -1;
    int AddString(const char* text);
    int GetCount() const { return static_cast<int>(m_items.size()); }
    void ResetContent();
    int GetCurSel() const { return m_selection; }
    int SetCurSel(int index);
    CString GetLBText(int index) const;
    bool SetItemData(int index, uintptr_t data);
    uintptr_t GetItemData(int index) const;
    // The first item equal to the text without regard to case, searching after `after`.
    int FindStringExact(int after, const char* text) const;
    // A user's choice: selects and tells the parent (CBN_SELCHANGE).
    void Choose(int index);

private:
    struct Item {
        std::string text;
        uintptr_t data = 0;
    };
    std::vector<Item> m_items;
    int m_selection = CB_ERR;
};

class CSpinButtonCtrl : public CWnd {
public:
    void SetRange32(int lower, int upper) { m_lower = lower, m_upper = upper; }
    void GetRange32(int& lower, int& upper) const { lower = m_lower, upper = m_upper; }
    int SetPos32(int pos);
    int GetPos32() const { return m_pos; }

private:
    int m_lower = 0, m_upper = 100, m_pos = 0;
};

class CProgressCtrl : public CWnd {
public:
    void SetRange32(int lower, int upper) { m_lower = lower, m_upper = upper; }
    int SetPos(int pos);
    int GetPos() const { return m_pos; }

private:
    int m_lower = 0, m_upper = 100, m_pos = 0;
};

} // namespace ui
