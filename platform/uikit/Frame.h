#pragma once
// Frames and views: a frame routes commands to its active view first, then to itself; an
// MDI frame to its active child frame (and that child's view) first. Update handlers give
// menu items, controls and status-bar panes their state through the same routing.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/uikit/Menu.h"
#include "platform/uikit/Wnd.h"

namespace ui {

class CView : public CWnd {};

// The status bar: indicator panes with ids, texts and widths.
class CStatusBar : public CWnd {
public:
    struct Pane {
        uint32_t id = 0;
        std::string text;
        int32_t width = 0;
    };
    // Indicator ids: each pane's text comes from the string of its id (0: a separator pane).
    bool SetIndicators(const uint32_t* ids, int count);
    int CommandToIndex(uint32_t id) const;
    bool SetPaneText(int index, const char* text);
    CString GetPaneText(int index) const;
    void SetPaneWidth(int index, int32_t width);
    const std::vector<Pane>& Panes() const { return m_panes; }
    // The panes' update handlers, through the target's routing; a disabled pane is blank.
    void UpdateFrom(CCmdTarget& target);
    void Paint(gdi::DeviceContext& dc, const RECT& box) const override;

private:
    std::vector<Pane> m_panes;
};

class CFrameWnd : public CWnd {
public:
    void SetActiveView(CView* view) { m_activeView = view; }
    CView* GetActiveView() const { return m_activeView; }
    bool LoadAccelTable(uint16_t id) { return m_accelerators.Load(id); }
    void SetStatusBar(CStatusBar* bar) { m_statusBar = bar; }
    CStatusBar* GetStatusBar() const { return m_statusBar; }
    // What the framework does when the application is idle: the status bar's panes are
    // updated from the handlers.
    virtual void OnIdleUpdate();
    // The handlers' state for one command (enabled, check, text), through the routing.
    CCmdUI QueryCommand(uint32_t id);

    bool OnCmdMsg(uint32_t id, uint32_t code, CCmdUI* cmdUI) override;
    bool PreTranslateKey(uint16_t virtualKey) override;

private:
    CView* m_activeView = nullptr;
    CStatusBar* m_statusBar = nullptr;
    CAcceleratorTable m_accelerators;
};

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
public:
    void MDIActivate(CMDIChildWnd* child) { m_active = child; }
    CMDIChildWnd* MDIGetActive() const { return m_active; }
    // A child frame that goes away is no longer active.
    void ChildClosing(CMDIChildWnd* child);
    bool OnCmdMsg(uint32_t id, uint32_t code, CCmdUI* cmdUI) override;

private:
    CMDIChildWnd* m_active = nullptr;
};

class CMDIChildWnd : public CFrameWnd {
public:
    ~CMDIChildWnd() override;
    bool CreateChild(const char* title, const RECT& rect, CMDIFrameWnd& frame);
    CMDIFrameWnd* GetMDIFrame() const { return m_frame; }
    void MDIActivate();

private:
    CMDIFrameWnd* m_frame = nullptr;
};

} // namespace ui
