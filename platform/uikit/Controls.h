#pragma once
// The standard controls of the window layer, with the state a dialog reads and sets.
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/DeviceContext.h"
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
    void Paint(gdi::DeviceContext& dc, const RECT& box) const override;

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
    void Paint(gdi::DeviceContext& dc, const RECT& box) const override;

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
    void Paint(gdi::DeviceContext& dc, const RECT& box) const override;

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
    // An owner-drawn combo box draws its items itself: the callback gets a context, the
    // item's rectangle, its index and its data.
    using DrawItem = std::function<void(gdi::DeviceContext&, const RECT&, int, uintptr_t)>;
    void SetOwnerDraw(DrawItem draw) { m_draw = std::move(draw); }
    bool IsOwnerDraw() const { return static_cast<bool>(m_draw); }
    void DrawItemOn(gdi::DeviceContext& dc, const RECT& rect, int index) const;
    void Paint(gdi::DeviceContext& dc, const RECT& box) const override;

private:
    DrawItem m_draw;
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
    void Paint(gdi::DeviceContext& dc, const RECT& box) const override;

private:
    int m_lower = 0, m_upper = 100, m_pos = 0;
};

// The list control: items with subitems, images, data and state, columns with header items
// (text, width, format, image), a sort callback and the view bits of the style.
constexpr uint32_t LVS_ICON = 0x0000;
constexpr uint32_t LVS_REPORT = 0x0001;
constexpr uint32_t LVS_SMALLICON = 0x0002;
constexpr uint32_t LVS_LIST = 0x0003;
constexpr uint32_t LVS_TYPEMASK = 0x0003;
constexpr uint32_t LVIS_FOCUSED = 0x0001;
constexpr uint32_t LVIS_SELECTED = 0x0002;
constexpr int LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2;
constexpr int HDF_IMAGE = 0x0800, HDF_BITMAP_ON_RIGHT = 0x1000;

class CListCtrl : public CWnd {
public:
    struct Column {
        std::string text;
        int format = LVCFMT_LEFT;
        int32_t width = 0;
        int headerFormat = 0; // header item format bits (HDF_IMAGE, ...)
        int headerImage = -1;
    };

    int InsertColumn(int index, const char* text, int format = LVCFMT_LEFT, int32_t width = -1);
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    const Column* GetColumn(int index) const;
    bool SetColumnWidth(int index, int32_t width);
    // The header item: its format bits and image (an image from the header's image list).
    bool SetHeaderItem(int index, int format, int image);

    int InsertItem(int index, const char* text, int image = -1);
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    bool DeleteItem(int index);
    bool DeleteAllItems();
    bool SetItemText(int item, int subItem, const char* text);
    CString GetItemText(int item, int subItem) const;
    bool SetItemData(int item, uintptr_t data);
    uintptr_t GetItemData(int item) const;
    bool SetItemImage(int item, int image);
    int GetItemImage(int item) const;
    bool SetItemState(int item, uint32_t state, uint32_t mask);
    uint32_t GetItemState(int item, uint32_t mask) const;
    // The next item after `start` (-1: from the first) whose state has all the bits.
    int GetNextItem(int start, uint32_t state) const;
    // Sorts by the callback on the items' data (negative: first before second).
    using Compare = int (*)(uintptr_t, uintptr_t, uintptr_t);
    bool SortItems(Compare compare, uintptr_t context);
    uint32_t GetView() const { return GetStyle() & LVS_TYPEMASK; }
    void SetView(uint32_t view) { ModifyStyle(LVS_TYPEMASK, view & LVS_TYPEMASK); }
    void Paint(gdi::DeviceContext& dc, const RECT& box) const override;

private:
    struct Item {
        std::vector<std::string> texts;
        int image = -1;
        uintptr_t data = 0;
        uint32_t state = 0;
    };
    std::vector<Column> m_columns;
    std::vector<Item> m_items;
};

// Tooltips for controls or rectangles of a window.
class CToolTipCtrl : public CWnd {
public:
    bool AddTool(CWnd* control, const char* text);
    bool AddTool(CWnd* window, const char* text, const RECT& rect, uint32_t toolId);
    // The tip shown with the mouse at a point of the window (its own coordinates).
    CString TextAt(CWnd& window, POINT point) const;
    CString TextOf(const CWnd& control) const;
    void Activate(bool active) { m_active = active; }

private:
    struct Tool {
        HWND window;
        bool whole;
        RECT rect;
        uint32_t id;
        std::string text;
    };
    std::vector<Tool> m_tools;
    bool m_active = true;
};

class CScrollBar : public CWnd {
public:
    void SetScrollRange(int minimum, int maximum) { m_min = minimum, m_max = maximum, SetScrollPos(m_pos); }
    void GetScrollRange(int& minimum, int& maximum) const { minimum = m_min, maximum = m_max; }
    void SetPageSize(int page) { m_page = page; }
    int GetPageSize() const { return m_page; }
    // Kept within the range; the previous position.
    int SetScrollPos(int pos);
    int GetScrollPos() const { return m_pos; }

private:
    int m_min = 0, m_max = 100, m_page = 0, m_pos = 0;
};

} // namespace ui
