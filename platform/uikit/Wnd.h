#pragma once
// A window of the headless window layer: id, class, text, rectangle, style bits, state,
// parent and children, and messages sent or posted to it. Nothing is shown; tests and the
// drawing layer read the state. The layer runs on one thread, the host's interface thread.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/uikit/CString.h"
#include "platform/uikit/MessageMap.h"
#include "platform/uikit/Messages.h"
#include "platform/win/WindowHandles.h"

namespace gdi {
class DeviceContext;
}

namespace ui {

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Gives the window a handle, a place under its parent and its first state.
    bool Create(const char* className, const char* text, uint32_t style, const RECT& rect, CWnd* parent,
                uint32_t id);
    void DestroyWindow();
    HWND GetSafeHwnd() const { return m_hwnd; }
    static CWnd* FromHandle(HWND hwnd);

    const std::string& GetClassName() const { return m_className; }
    uint32_t GetDlgCtrlID() const { return m_id; }
    void SetWindowText(const char* text);
    CString GetWindowText() const { return CString(m_text); }
    int GetWindowTextLength() const { return static_cast<int>(m_text.size()); }
    RECT GetWindowRect() const { return m_rect; }
    void MoveWindow(const RECT& rect) { m_rect = rect; }
    uint32_t GetStyle() const { return m_style; }
    void ModifyStyle(uint32_t remove, uint32_t add) { m_style = (m_style & ~remove) | add; }
    bool IsWindowEnabled() const { return (m_style & WS_DISABLED) == 0; }
    void EnableWindow(bool enable = true) { ModifyStyle(enable ? WS_DISABLED : 0, enable ? 0 : WS_DISABLED); }
    bool IsWindowVisible() const;
    void ShowWindow(bool show) { ModifyStyle(show ? 0 : WS_VISIBLE, show ? WS_VISIBLE : 0); }

    CWnd* GetParent() const { return m_parent; }
    const std::vector<CWnd*>& Children() const { return m_children; }
    CWnd* GetDlgItem(uint32_t id) const;
    void SetDlgItemText(uint32_t id, const char* text);
    CString GetDlgItemText(uint32_t id) const;

    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    static void ReleaseCapture();

    // Timers fire on the steady clock (its manual mode in tests) when messages are pumped.
    uint32_t SetTimer(uint32_t id, uint32_t elapseMs);
    bool KillTimer(uint32_t id);

    intptr_t SendMessage(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
    bool PostMessage(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);

    const MessageMap* GetMessageMap() const override;
    // Runs the target's update handlers on the children that have ids: enabled state, check
    // and text. A push button without a handler is disabled when asked.
    void UpdateDialogControls(CCmdTarget& target, bool disableIfNoHandler);
    // Paints the window's own face (not its children) into its box, in device pixels.
    virtual void Paint(gdi::DeviceContext& dc, const RECT& box) const;
    // A key on its way to the window or one of its children; true when taken (accelerators).
    virtual bool PreTranslateKey(uint16_t /*virtualKey*/) { return false; }

protected:
    virtual intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam);
    virtual bool OnCommand(uintptr_t wParam, intptr_t lParam);
    virtual intptr_t DefWindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // The text changed by WM_SETTEXT or SetWindowText.
    virtual void OnTextChanged() {}

private:
    HWND m_hwnd = nullptr;
    std::string m_className;
    std::string m_text;
    RECT m_rect{};
    uint32_t m_style = 0;
    uint32_t m_id = 0;
    CWnd* m_parent = nullptr;
    std::vector<CWnd*> m_children;
};

// Dispatches the posted messages and the timers that are due, until none is left.
void PumpMessages();
// Windows of the layer that still live (tests check that nothing leaks a handle).
std::size_t LiveWindowCount();

// GetWindowTextLengthA and GetWindowTextA on a handle; -1 and 0 for a handle of no window.
int GetWindowTextLengthA(HWND hwnd);
int GetWindowTextA(HWND hwnd, char* buffer, int size);

} // namespace ui
