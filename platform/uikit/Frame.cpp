#include "platform/uikit/Frame.h"

#include "platform/uikit/Dialog.h"

namespace ui {

namespace {

class PaneCmdUI : public CCmdUI {
public:
    PaneCmdUI(CStatusBar& bar, int index) : m_bar(bar), m_index(index) {}
    void Enable(bool on) override
    {
        CCmdUI::Enable(on);
        if (!on)
            m_bar.SetPaneText(m_index, "");
    }
    void SetText(const char* text) override
    {
        CCmdUI::SetText(text);
        m_bar.SetPaneText(m_index, text);
    }

private:
    CStatusBar& m_bar;
    int m_index;
};

} // namespace

bool CStatusBar::SetIndicators(const uint32_t* ids, int count)
{
    m_panes.clear();
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        Pane pane;
        pane.id = ids[i];
        if (pane.id != 0) {
            pane.text = LoadResourceString(static_cast<uint16_t>(pane.id));
            ok = ok && !pane.text.empty();
        }
        m_panes.push_back(std::move(pane));
    }
    return ok;
}

int CStatusBar::CommandToIndex(uint32_t id) const
{
    for (std::size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].id == id)
            return static_cast<int>(i);
    return -1;
}

bool CStatusBar::SetPaneText(int index, const char* text)
{
    if (index < 0 || index >= static_cast<int>(m_panes.size()))
        return false;
    m_panes[index].text = text ? text : "";
    return true;
}

CString CStatusBar::GetPaneText(int index) const
{
    return index >= 0 && index < static_cast<int>(m_panes.size()) ? CString(m_panes[index].text) : CString();
}

void CStatusBar::SetPaneWidth(int index, int32_t width)
{
    if (index >= 0 && index < static_cast<int>(m_panes.size()))
        m_panes[index].width = width;
}

void CStatusBar::UpdateFrom(CCmdTarget& target)
{
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        if (m_panes[i].id == 0)
            continue;
        PaneCmdUI state(*this, static_cast<int>(i));
        target.OnCmdMsg(m_panes[i].id, 0, &state);
    }
}

void CFrameWnd::OnIdleUpdate()
{
    if (m_statusBar)
        m_statusBar->UpdateFrom(*this);
}

CCmdUI CFrameWnd::QueryCommand(uint32_t id)
{
    CCmdUI state;
    OnCmdMsg(id, 0, &state);
    return state;
}

bool CFrameWnd::OnCmdMsg(uint32_t id, uint32_t code, CCmdUI* cmdUI)
{
    if (m_activeView && m_activeView->OnCmdMsg(id, code, cmdUI))
        return true;
    return CWnd::OnCmdMsg(id, code, cmdUI);
}

bool CFrameWnd::PreTranslateKey(uint16_t virtualKey)
{
    const uint32_t command = m_accelerators.Translate(virtualKey);
    if (command == 0)
        return false;
    // A disabled command is not run, as with a greyed menu item.
    if (!QueryCommand(command).Enabled())
        return true;
    SendMessage(WM_COMMAND, command, 0);
    return true;
}

void CMDIFrameWnd::ChildClosing(CMDIChildWnd* child)
{
    if (m_active == child)
        m_active = nullptr;
}

bool CMDIFrameWnd::OnCmdMsg(uint32_t id, uint32_t code, CCmdUI* cmdUI)
{
    if (m_active && m_active->OnCmdMsg(id, code, cmdUI))
        return true;
    return CFrameWnd::OnCmdMsg(id, code, cmdUI);
}

CMDIChildWnd::~CMDIChildWnd()
{
    if (m_frame)
        m_frame->ChildClosing(this);
}

bool CMDIChildWnd::CreateChild(const char* title, const RECT& rect, CMDIFrameWnd& frame)
{
    if (!Create("MDIChild", title, WS_CHILD | WS_VISIBLE, rect, &frame, 0))
        return false;
    m_frame = &frame;
    frame.MDIActivate(this);
    return true;
}

void CMDIChildWnd::MDIActivate()
{
    if (m_frame)
        m_frame->MDIActivate(this);
}

} // namespace ui
