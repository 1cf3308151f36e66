#include "platform/uikit/Wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sys/Clock.h"
#include "platform/uikit/Controls.h"

namespace {

using namespace ui;

constexpr uint32_t kOpen = 100, kZoomFirst = 200, kZoomLast = 206, kEdit = 300, kCustom = WM_USER + 5;

// A window whose static table covers every kind of entry.
class Target : public CWnd {
public:
    std::vector<std::string> log;
    bool openEnabled = true;

    const MessageMap* GetMessageMap() const override
    {
        static const MessageMapEntry entries[] = {
            ui::OnCommand<&Target::OnOpen>(kOpen),
            ui::OnUpdate<&Target::OnUpdateOpen>(kOpen),
            ui::OnCommandRange<&Target::OnZoom>(kZoomFirst, kZoomLast),
            ui::OnUpdateRange<&Target::OnUpdateZoom>(kZoomFirst, kZoomLast),
            ui::OnNotify<&Target::OnEditChange>(EN_CHANGE, kEdit),
            ui::OnMessage<&Target::OnTimer>(WM_TIMER),
            ui::OnMessage<&Target::OnCustom>(kCustom),
        };
        static const MessageMap map{CWnd::GetMessageMap(), entries};
        return &map;
    }

    void OnOpen() { log.push_back("open"); }
    void OnUpdateOpen(CCmdUI* ui) { ui->Enable(openEnabled); }
    void OnZoom(uint32_t id) { log.push_back("zoom " + std::to_string(id - kZoomFirst)); }
    void OnUpdateZoom(CCmdUI* ui) { ui->SetCheck(ui->m_nID == kZoomFirst + 2); }
    void OnEditChange() { log.push_back("edit changed"); }
    intptr_t OnTimer(uintptr_t id, intptr_t) { log.push_back("timer " + std::to_string(id)); return 0; }
    intptr_t OnCustom(uintptr_t w, intptr_t l) { log.push_back("custom"); return static_cast<intptr_t>(w) + l; }
};

// A derived class's table is searched before its base's.
class Derived : public Target {
public:
    const MessageMap* GetMessageMap() const override
    {
        static const MessageMapEntry entries[] = {ui::OnCommand<&Derived::OnOpenHere>(kOpen)};
        static const MessageMap map{Target::GetMessageMap(), entries};
        return &map;
    }
    void OnOpenHere() { log.push_back("derived open"); }
};

uintptr_t Command(uint32_t id, uint32_t code = 0) { return (static_cast<uintptr_t>(code) << 16) | id; }

TEST(WindowTest, MessageMapsDispatchCommandsRangesNotificationsAndMessages)
{
    Target w;
    ASSERT_TRUE(w.Create("test", "Fen\xEAtre", WS_VISIBLE, RECT{0, 0, 100, 50}, nullptr, 0));
    CEdit edit;
    edit.Create("edit", "", WS_CHILD | WS_VISIBLE, RECT{5, 5, 50, 20}, &w, kEdit);

    w.SendMessage(WM_COMMAND, Command(kOpen));
    w.SendMessage(WM_COMMAND, Command(kZoomFirst + 3));
    edit.Type("12");
    EXPECT_EQ(w.SendMessage(kCustom, 40, 2), 42) << "a message handler's result is the message's";
    w.SendMessage(WM_COMMAND, Command(999));
    EXPECT_EQ(w.log, (std::vector<std::string>{"open", "zoom 3", "edit changed", "custom"}));

    Derived d;
    d.Create("test", "", WS_VISIBLE, RECT{}, nullptr, 0);
    d.SendMessage(WM_COMMAND, Command(kOpen));
    d.SendMessage(WM_COMMAND, Command(kZoomLast));
    EXPECT_EQ(d.log, (std::vector<std::string>{"derived open", "zoom 6"})) << "the base's entries still serve";
}

TEST(WindowTest, UpdateHandlersGiveStateAndRefuseDisabledCommands)
{
    Target w;
    w.Create("test", "", WS_VISIBLE, RECT{}, nullptr, 0);
    CCmdUI zoom;
    EXPECT_TRUE(w.OnCmdMsg(kZoomFirst + 2, 0, &zoom));
    EXPECT_EQ(zoom.Check(), 1);
    CCmdUI none;
    EXPECT_FALSE(w.OnCmdMsg(555, 0, &none)) << "no handler: not handled";

    w.openEnabled = false;
    w.SendMessage(WM_COMMAND, Command(kOpen));
    EXPECT_TRUE(w.log.empty()) << "a disabled command does not run";

    // Controls of a window take their state from the handlers.
    CButton open, zoom2;
    open.Create("button", "Ouvrir", WS_CHILD | WS_VISIBLE, RECT{}, &w, kOpen);
    zoom2.Create("button", "Zoom", WS_CHILD | WS_VISIBLE, RECT{}, &w, kZoomFirst + 2);
    CButton orphan;
    orphan.Create("button", "Rien", WS_CHILD | WS_VISIBLE, RECT{}, &w, 777);
    w.UpdateDialogControls(w, true);
    EXPECT_FALSE(open.IsWindowEnabled());
    EXPECT_EQ(zoom2.GetCheck(), 1);
    EXPECT_FALSE(orphan.IsWindowEnabled()) << "no handler, disabled as asked";
}

TEST(WindowTest, PostedMessagesWaitForThePumpAndDieWithTheirWindow)
{
    Target w;
    w.Create("test", "", WS_VISIBLE, RECT{}, nullptr, 0);
    EXPECT_TRUE(w.PostMessage(kCustom));
    EXPECT_TRUE(w.log.empty());
    PumpMessages();
    EXPECT_EQ(w.log, std::vector<std::string>{"custom"});

    auto gone = std::make_unique<Target>();
    gone->Create("test", "", WS_VISIBLE, RECT{}, nullptr, 0);
    gone->PostMessage(kCustom);
    gone.reset();
    PumpMessages(); // must not reach the destroyed window
    EXPECT_EQ(w.log.size(), 1u);
}

TEST(WindowTest, TimersFireOnTheTestClockOncePerPump)
{
    sys::ScopedManualSteadyClock clock;
    Target w;
    w.Create("test", "", WS_VISIBLE, RECT{}, nullptr, 0);
    EXPECT_EQ(w.SetTimer(7, 500), 7u);
    PumpMessages();
    EXPECT_TRUE(w.log.empty()) << "not due yet";
    sys::AdvanceSteadyClock(499);
    PumpMessages();
    EXPECT_TRUE(w.log.empty());
    sys::AdvanceSteadyClock(1);
    PumpMessages();
    EXPECT_EQ(w.log, std::vector<std::string>{"timer 7"});
    sys::AdvanceSteadyClock(5000);
    PumpMessages();
    EXPECT_EQ(w.log.size(), 2u) << "periods that passed unseen give one message";
    EXPECT_TRUE(w.KillTimer(7));
    sys::AdvanceSteadyClock(5000);
    PumpMessages();
    EXPECT_EQ(w.log.size(), 2u);
    EXPECT_FALSE(w.KillTimer(7));
}

TEST(WindowTest, HandlesTextsStateAndTree)
{
    const std::size_t before = LiveWindowCount();
    HWND handle = nullptr;
    {
        CWnd parent;
        parent.Create("frame", "Aper\xE7u", WS_VISIBLE, RECT{0, 0, 200, 100}, nullptr, 0);
        CWnd child;
        child.Create("static", "Page 1", WS_CHILD | WS_VISIBLE, RECT{10, 10, 60, 30}, &parent, 42);
        handle = parent.GetSafeHwnd();
        EXPECT_EQ(CWnd::FromHandle(handle), &parent);
        EXPECT_EQ(parent.GetDlgItem(42), &child);
        EXPECT_EQ(GetWindowTextLengthA(handle), 6);
        char buffer[4];
        EXPECT_EQ(GetWindowTextA(handle, buffer, sizeof buffer), 3) << "cut to the buffer, terminated";
        EXPECT_STREQ(buffer, "Ape");

        parent.ShowWindow(false);
        EXPECT_FALSE(child.IsWindowVisible()) << "a hidden parent hides its children";
        child.EnableWindow(false);
        EXPECT_FALSE(child.IsWindowEnabled());
        child.SetFocus();
        child.SetCapture();
        EXPECT_EQ(CWnd::GetFocus(), &child);
        EXPECT_EQ(CWnd::GetCapture(), &child);
    }
    EXPECT_EQ(CWnd::FromHandle(handle), nullptr) << "a stale handle finds no window";
    EXPECT_EQ(GetWindowTextLengthA(handle), -1);
    EXPECT_EQ(CWnd::GetFocus(), nullptr);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(LiveWindowCount(), before);
}

} // namespace
