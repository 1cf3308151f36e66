#include "platform/uikit/Frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/Input.h"
#include "platform/uikit/Menu.h"
#include "platform/uikit/Render.h"
#include "tests/platform/uikit/UiTestSupport.h"

namespace {

using namespace ui;

constexpr uint32_t kPrintAll = 57608, kParvis = 15563, kZoom100 = 15507, kZoom200 = 15505, kInfos = 15043;
constexpr uint32_t kFirstPage = 59648, kLastPage = 59649, kNextPage = 59650, kPreviousPage = 59651;

std::vector<std::string> Texts(const CMenu& menu)
{
    std::vector<std::string> texts;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        texts.push_back(menu.ItemAt(i)->separator ? "-" : menu.ItemAt(i)->text);
    return texts;
}

TEST(MenuTest, PreviewMenusBuildInBothLanguagesWithFrenchTexts)
{
    struct Case {
        uint16_t menu;
        uint16_t language;
        std::vector<std::string> items;
    } cases[] = {
        {15013, 1036, {"&Imprimer toutes les pages", "Envoyer toutes les pages par &mail...", "&Exporter toutes les pages",
                       "Parvis", "-", "&Copier la page vers le presse-papiers", "-", "&Zoom"}},
        {15013, 2055, {"&Imprimer toutes les pages", "Envoyer toutes les pages par &mail...", "&Exporter toutes les pages",
                       "-", "&Copier la page vers le presse-papiers", "-", "&Zoom"}},
        {15060, 1036, {"&Imprimer toutes les pages", "Envoyer toutes les pages par &mail...", "&Exporter toutes les pages",
                       "Parvis", "-", "&Copier la page", "Importer la page au format EMF...",
                       "Exporter la page au format EMF...", "-", "&Zoom", "-", "Informations..."}},
        {15060, 2055, {"&Imprimer toutes les pages", "Envoyer toutes les pages par &mail...", "&Exporter toutes les pages",
                       "-", "&Copier la page", "Importer la page au format EMF...",
                       "Exporter la page au format EMF...", "-", "&Zoom", "-", "Informations..."}},
        {15038, 2055, {"&Configurer", "&D\xE9panner", "-", "&Affichage", "-", "&Options du convertisseur de fichiers..."}},
    };
    for (const Case& c : cases) {
        ScopedThreadLanguage language(c.language);
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(c.menu)) << c.menu;
        ASSERT_NE(menu.GetSubMenu(0), nullptr);
        EXPECT_EQ(Texts(*menu.GetSubMenu(0)), c.items) << c.menu << " in " << c.language;
    }
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(15013));
    const CMenu* zoom = menu.GetSubMenu(0)->GetSubMenu(7);
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(Texts(*zoom), (std::vector<std::string>{"&200%", "15&0%", "&100%", "&50%", "25&%", "&Largeur de page",
                                                      "&Page enti\xE8re"}));
    EXPECT_EQ(zoom->GetMenuItemID(6), 15511u);
    EXPECT_FALSE(menu.LoadMenu(4321)) << "no such menu";
}

// A view of a preview-like child frame: it handles the zoom and page commands.
class PreviewView : public CView {
public:
    std::vector<std::string> log;
    int zoom = 2;
    int page = 1, pages = 3;

    const MessageMap* GetMessageMap() const override
    {
        static const MessageMapEntry entries[] = {
            ui::OnCommandRange<&PreviewView::OnZoom>(kZoom200, 15511),
            ui::OnUpdateRange<&PreviewView::OnUpdateZoom>(kZoom200, 15511),
            ui::OnCommand<&PreviewView::OnNext>(kNextPage),
            ui::OnUpdate<&PreviewView::OnUpdateNext>(kNextPage),
            ui::OnCommand<&PreviewView::OnFirst>(kFirstPage),
            ui::OnUpdate<&PreviewView::OnUpdatePage>(15513),
            ui::OnMessage<&PreviewView::OnRightClick>(WM_RBUTTONUP),
            ui::OnMessage<&PreviewView::OnWheel>(WM_MOUSEWHEEL),
        };
        static const MessageMap map{CView::GetMessageMap(), entries};
        return &map;
    }
    void OnZoom(uint32_t id) { zoom = static_cast<int>(id - kZoom200); }
    void OnUpdateZoom(CCmdUI* ui) { ui->SetCheck(static_cast<int>(ui->m_nID - kZoom200) == zoom); }
    void OnNext() { ++page; }
    void OnUpdateNext(CCmdUI* ui) { ui->Enable(page < pages); }
    void OnFirst() { page = 1; }
    void OnUpdatePage(CCmdUI* ui) { ui->SetText(("Page " + std::to_string(page) + " sur " + std::to_string(pages)).c_str()); }
    intptr_t OnRightClick(uintptr_t, intptr_t)
    {
        CMenu menu;
        menu.LoadMenu(15013);
        menu.GetSubMenu(0)->TrackPopupMenu(0, 10, 10, this);
        return 0;
    }
    intptr_t OnWheel(uintptr_t w, intptr_t)
    {
        log.push_back("wheel " + std::to_string(static_cast<int16_t>(w >> 16)));
        return 0;
    }
};

// The MDI frame handles the print command itself and owns the status bar.
class MainFrame : public CMDIFrameWnd {
public:
    std::vector<std::string> log;
    const MessageMap* GetMessageMap() const override
    {
        static const MessageMapEntry entries[] = {
            ui::OnCommand<&MainFrame::OnPrintAll>(kPrintAll),
            ui::OnUpdate<&MainFrame::OnUpdateParvis>(kParvis),
        };
        static const MessageMap map{CMDIFrameWnd::GetMessageMap(), entries};
        return &map;
    }
    void OnPrintAll() { log.push_back("print all"); }
    void OnUpdateParvis(CCmdUI* ui) { ui->Enable(false); }
};

struct MdiPreview {
    MainFrame frame;
    CStatusBar status;
    CMDIChildWnd child;
    PreviewView view;

    MdiPreview()
    {
        frame.Create("MDIFrame", "Aper\xE7u", WS_VISIBLE, RECT{0, 0, 420, 300}, nullptr, 0);
        frame.LoadAccelTable(15012);
        child.CreateChild("Document 1", RECT{0, 0, 420, 250}, frame);
        view.Create("View", "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 420, 250}, &child, 0xE900);
        child.SetActiveView(&view);
        status.Create("Status", "", WS_CHILD | WS_VISIBLE, RECT{0, 250, 420, 276}, &frame, 0xE801);
        const uint32_t panes[] = {0, 15513};
        status.SetIndicators(panes, 2);
        status.SetPaneWidth(0, 200);
        status.SetPaneWidth(1, 200);
        frame.SetStatusBar(&status);
        view.SetFocus();
    }
};

TEST(FrameTest, CommandsRouteThroughTheActiveChildAndItsViewToTheFrame)
{
    MdiPreview p;
    p.frame.SendMessage(WM_COMMAND, kZoom100);
    EXPECT_EQ(p.view.zoom, 2) << "15507 is the 100% zoom, position 2";
    p.frame.SendMessage(WM_COMMAND, kZoom200);
    EXPECT_EQ(p.view.zoom, 0) << "the view of the active child got it";
    p.frame.SendMessage(WM_COMMAND, kPrintAll);
    EXPECT_EQ(p.frame.log, std::vector<std::string>{"print all"}) << "no view handler: the frame's";

    EXPECT_EQ(p.frame.QueryCommand(kZoom200).Check(), 1);
    p.view.page = 3;
    EXPECT_FALSE(p.frame.QueryCommand(kNextPage).Enabled()) << "the last page";
    p.frame.SendMessage(WM_COMMAND, kNextPage);
    EXPECT_EQ(p.view.page, 3) << "refused while disabled";

    p.frame.OnIdleUpdate();
    EXPECT_EQ(p.status.GetPaneText(1).Str(), "Page 3 sur 3") << "the status pane from its update handler";

    p.frame.MDIActivate(nullptr);
    p.frame.SendMessage(WM_COMMAND, kZoom100);
    EXPECT_EQ(p.view.zoom, 0) << "no active child: the view is out of the route";
}

TEST(FrameTest, AcceleratorsAndPopupMenusRunCommands)
{
    MdiPreview p;
    {
        ScopedKeys ctrl({VK_CONTROL});
        InjectKey(VK_DOWN);
        EXPECT_EQ(p.view.page, 2) << "Ctrl+Down: next page";
        InjectKey(VK_HOME);
        EXPECT_EQ(p.view.page, 1) << "Ctrl+Home: first page";
    }
    InjectKey(VK_DOWN);
    EXPECT_EQ(p.view.page, 1) << "Down without Ctrl is no accelerator";

    std::vector<std::string> offered;
    {
        ScopedMenuScript script([&](const CMenu& menu, POINT) {
            const CMenu::Item* parvis = menu.Find(kParvis);
            offered.push_back(parvis && parvis->grayed ? "parvis greyed" : "parvis enabled");
            const CMenu::Item* zoom = menu.Find(kZoom100);
            offered.push_back(zoom && zoom->checked ? "100% checked" : "100% unchecked");
            return kZoom100;
        });
        InjectClick(p.frame, POINT{50, 50}, true);
        PumpMessages();
    }
    EXPECT_EQ(offered, (std::vector<std::string>{"parvis greyed", "100% checked"}))
        << "the menu was updated through the view's owner route before it was shown";
    EXPECT_EQ(p.view.zoom, 2) << "the chosen item was sent to the view";

    {
        ScopedMenuScript script([](const CMenu&, POINT) { return kParvis; });
        CMenu menu;
        menu.LoadMenu(15013);
        EXPECT_EQ(menu.GetSubMenu(0)->TrackPopupMenu(TPM_RETURNCMD, 0, 0, &p.frame), 0u)
            << "a greyed item cannot be chosen";
    }
    InjectWheel(p.frame, POINT{10, 10}, -120);
    EXPECT_EQ(p.view.log, std::vector<std::string>{"wheel -120"}) << "the wheel goes to the focus window";

    p.view.page = 2;
    p.frame.OnIdleUpdate();
    EXPECT_TRUE(RenderToPng(p.frame, LookPath("mdi-preview")));
}

TEST(FrameTest, TheAcceleratorTableHasNoLanguage)
{
    CAcceleratorTable table;
    ASSERT_TRUE(table.Load(15012));
    struct Entry {
        uint16_t key;
        uint32_t command;
    } expected[] = {{VK_DOWN, kNextPage}, {VK_RIGHT, kNextPage}, {VK_UP, kPreviousPage},
                    {VK_LEFT, kPreviousPage}, {VK_HOME, kFirstPage}, {VK_END, kLastPage}};
    for (const uint16_t language : {uint16_t{1036}, uint16_t{2055}}) {
        ScopedThreadLanguage thread(language);
        ScopedKeys ctrl({VK_CONTROL});
        for (const Entry& e : expected)
            EXPECT_EQ(table.Translate(e.key), e.command) << e.key;
    }
    EXPECT_EQ(table.Translate(VK_DOWN), 0u) << "without Ctrl";
    ASSERT_EQ(table.Entries().size(), 6u);
    for (const win::AcceleratorEntry& e : table.Entries())
        EXPECT_EQ(e.flags, win::FVIRTKEY | win::FCONTROL);
}

} // namespace
