#include "platform/uikit/Wnd.h"

#include <algorithm>
#include <deque>
#include <map>

#include "platform/sys/Clock.h"
#include "platform/uikit/Controls.h"

namespace ui {

namespace {

// Handles are numbers, never addresses, so a stale handle finds no window.
struct WindowTable {
    std::map<uintptr_t, CWnd*> windows;
    uintptr_t next = 0x10000;
    CWnd* focus = nullptr;
    CWnd* capture = nullptr;
};

WindowTable& Table()
{
    static WindowTable table;
    return table;
}

struct Posted {
    HWND hwnd;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

std::deque<Posted>& Queue()
{
    static std::deque<Posted> queue;
    return queue;
}

struct Timer {
    uint32_t elapse;
    uint64_t due;
};

std::map<std::pair<uintptr_t, uint32_t>, Timer>& Timers()
{
    static std::map<std::pair<uintptr_t, uint32_t>, Timer> timers;
    return timers;
}

uintptr_t Key(HWND hwnd) { return reinterpret_cast<uintptr_t>(hwnd); }

} // namespace

const MessageMap* CCmdTarget::GetMessageMap() const
{
    static const MessageMap map{nullptr, {}};
    return &map;
}

bool CCmdTarget::DispatchFromMap(MessageMapEntry::Kind kind, uint32_t code, MapCall& call)
{
    for (const MessageMap* map = GetMessageMap(); map; map = map->base)
        for (const MessageMapEntry& e : map->entries) {
            if (e.kind != kind)
                continue;
            const bool matches = kind == MessageMapEntry::Kind::kMessage
                                     ? e.message == call.message
                                     : call.id >= e.first && call.id <= e.last &&
                                           (kind != MessageMapEntry::Kind::kNotify || e.message == code);
            if (matches) {
                e.call(*this, call);
                return true;
            }
        }
    return false;
}

bool CCmdTarget::OnCmdMsg(uint32_t id, uint32_t code, CCmdUI* cmdUI)
{
    MapCall call;
    call.id = id;
    call.cmdUI = cmdUI;
    if (cmdUI) {
        cmdUI->m_nID = id;
        return DispatchFromMap(MessageMapEntry::Kind::kUpdate, 0, call);
    }
    if (code == BN_CLICKED && DispatchFromMap(MessageMapEntry::Kind::kCommand, 0, call))
        return true;
    return DispatchFromMap(MessageMapEntry::Kind::kNotify, code, call);
}

CWnd::CWnd() = default;

CWnd::~CWnd() { DestroyWindow(); }

bool CWnd::Create(const char* className, const char* text, uint32_t style, const RECT& rect, CWnd* parent,
                  uint32_t id)
{
    if (m_hwnd)
        return false;
    WindowTable& t = Table();
    m_hwnd = reinterpret_cast<HWND>(t.next++);
    t.windows[Key(m_hwnd)] = this;
    m_className = className ? className : "";
    m_text = text ? text : "";
    m_style = style;
    m_rect = rect;
    m_id = id;
    m_parent = parent;
    if (parent)
        parent->m_children.push_back(this);
    return true;
}

void CWnd::DestroyWindow()
{
    if (!m_hwnd)
        return;
    for (CWnd* child : std::vector<CWnd*>(m_children))
        child->DestroyWindow();
    WindowTable& t = Table();
    if (t.focus == this)
        t.focus = nullptr;
    if (t.capture == this)
        t.capture = nullptr;
    auto& timers = Timers();
    for (auto it = timers.begin(); it != timers.end();)
        it = it->first.first == Key(m_hwnd) ? timers.erase(it) : std::next(it);
    t.windows.erase(Key(m_hwnd));
    if (m_parent)
        std::erase(m_parent->m_children, this);
    m_parent = nullptr;
    m_hwnd = nullptr;
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    const auto it = Table().windows.find(Key(hwnd));
    return it == Table().windows.end() ? nullptr : it->second;
}

void CWnd::SetWindowText(const char* text)
{
    m_text = text ? text : "";
    OnTextChanged();
}

bool CWnd::IsWindowVisible() const
{
    for (const CWnd* w = this; w; w = w->m_parent)
        if (!(w->m_style & WS_VISIBLE))
            return false;
    return true;
}

CWnd* CWnd::GetDlgItem(uint32_t id) const
{
    for (CWnd* child : m_children)
        if (child->m_id == id)
            return child;
    return nullptr;
}

void CWnd::SetDlgItemText(uint32_t id, const char* text)
{
    if (CWnd* item = GetDlgItem(id))
        item->SetWindowText(text);
}

CString CWnd::GetDlgItemText(uint32_t id) const
{
    const CWnd* item = GetDlgItem(id);
    return item ? item->GetWindowText() : CString();
}

CWnd* CWnd::SetFocus()
{
    CWnd* previous = Table().focus;
    Table().focus = this;
    return previous;
}

CWnd* CWnd::GetFocus() { return Table().focus; }

CWnd* CWnd::SetCapture()
{
    CWnd* previous = Table().capture;
    Table().capture = this;
    return previous;
}

CWnd* CWnd::GetCapture() { return Table().capture; }

void CWnd::ReleaseCapture() { Table().capture = nullptr; }

uint32_t CWnd::SetTimer(uint32_t id, uint32_t elapseMs)
{
    if (!m_hwnd || id == 0)
        return 0;
    Timers()[{Key(m_hwnd), id}] = Timer{elapseMs, sys::GetTickCount64() + elapseMs};
    return id;
}

bool CWnd::KillTimer(uint32_t id) { return m_hwnd && Timers().erase({Key(m_hwnd), id}) > 0; }

intptr_t CWnd::SendMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    return m_hwnd ? WindowProc(message, wParam, lParam) : 0;
}

bool CWnd::PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (!m_hwnd)
        return false;
    Queue().push_back({m_hwnd, message, wParam, lParam});
    return true;
}

const MessageMap* CWnd::GetMessageMap() const { return CCmdTarget::GetMessageMap(); }

intptr_t CWnd::WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (message == WM_COMMAND && OnCommand(wParam, lParam))
        return 0;
    MapCall call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    if (DispatchFromMap(MessageMapEntry::Kind::kMessage, 0, call))
        return call.result;
    return DefWindowProc(message, wParam, lParam);
}

bool CWnd::OnCommand(uintptr_t wParam, intptr_t /*lParam*/)
{
    const uint32_t id = static_cast<uint32_t>(wParam & 0xFFFF);
    const uint32_t code = static_cast<uint32_t>((wParam >> 16) & 0xFFFF);
    // A disabled command is refused, as a greyed menu item or button would be.
    if (code == BN_CLICKED) {
        CCmdUI state;
        if (OnCmdMsg(id, 0, &state) && !state.Enabled())
            return true;
    }
    return OnCmdMsg(id, code, nullptr);
}

intptr_t CWnd::DefWindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (message == WM_SETTEXT) {
        SetWindowText(reinterpret_cast<const char*>(lParam));
        return 1;
    }
    if (message == WM_GETTEXT && wParam > 0) {
        const std::size_t n = std::min<std::size_t>(m_text.size(), wParam - 1);
        char* out = reinterpret_cast<char*>(lParam);
        std::copy_n(m_text.data(), n, out);
        out[n] = 0;
        return static_cast<intptr_t>(n);
    }
    return 0;
}

namespace {

class ControlCmdUI : public CCmdUI {
public:
    explicit ControlCmdUI(CWnd& control) : m_control(control) {}
    void Enable(bool on) override
    {
        CCmdUI::Enable(on);
        m_control.EnableWindow(on);
    }
    void SetCheck(int check) override;
    void SetText(const char* text) override
    {
        CCmdUI::SetText(text);
        m_control.SetWindowText(text);
    }

private:
    CWnd& m_control;
};

} // namespace

void CWnd::UpdateDialogControls(CCmdTarget& target, bool disableIfNoHandler)
{
    for (CWnd* child : std::vector<CWnd*>(m_children)) {
        if (child->GetDlgCtrlID() == 0 || child->GetDlgCtrlID() >= 0xF000)
            continue;
        ControlCmdUI state(*child);
        if (!target.OnCmdMsg(child->GetDlgCtrlID(), 0, &state) && disableIfNoHandler &&
            (child->GetClassName() == "button" || child->GetClassName() == "defbutton"))
            child->EnableWindow(false);
    }
}

void PumpMessages()
{
    for (;;) {
        if (!Queue().empty()) {
            const Posted p = Queue().front();
            Queue().pop_front();
            if (CWnd* w = CWnd::FromHandle(p.hwnd))
                w->SendMessage(p.message, p.wParam, p.lParam);
            continue;
        }
        // One WM_TIMER per due timer and pump, however many periods passed, as Windows does.
        const uint64_t now = sys::GetTickCount64();
        std::vector<std::pair<uintptr_t, uint32_t>> due;
        for (auto& [key, timer] : Timers())
            if (timer.due <= now) {
                due.push_back(key);
                timer.due = now + timer.elapse;
            }
        if (due.empty())
            return;
        for (const auto& [hwnd, id] : due)
            if (CWnd* w = CWnd::FromHandle(reinterpret_cast<HWND>(hwnd)))
                w->SendMessage(WM_TIMER, id, 0);
        if (!Queue().empty())
            continue;
        return;
    }
}

void ControlCmdUI::SetCheck(int check)
{
    CCmdUI::SetCheck(check);
    if (auto* button = dynamic_cast<CButton*>(&m_control))
        button->SetCheck(check);
}

std::size_t LiveWindowCount() { return Table().windows.size(); }

int GetWindowTextLengthA(HWND hwnd)
{
    const CWnd* w = CWnd::FromHandle(hwnd);
    return w ? w->GetWindowTextLength() : -1;
}

int GetWindowTextA(HWND hwnd, char* buffer, int size)
{
    CWnd* w = CWnd::FromHandle(hwnd);
    if (!w || !buffer || size <= 0)
        return 0;
    return static_cast<int>(w->SendMessage(WM_GETTEXT, static_cast<uintptr_t>(size), reinterpret_cast<intptr_t>(buffer)));
}

} // namespace ui
