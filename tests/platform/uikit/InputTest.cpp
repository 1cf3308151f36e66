#include "platform/uikit/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/Controls.h"

namespace {

using namespace ui;

class Recorder : public CWnd {
public:
    std::vector<std::string> log;
    const MessageMap* GetMessageMap() const override
    {
        static const MessageMapEntry entries[] = {
            ui::OnMessage<&Recorder::OnDown>(WM_LBUTTONDOWN),
            ui::OnMessage<&Recorder::OnUp>(WM_LBUTTONUP),
            ui::OnMessage<&Recorder::OnChar>(WM_CHAR),
            ui::OnMessage<&Recorder::OnKey>(WM_KEYDOWN),
        };
        static const MessageMap map{CWnd::GetMessageMap(), entries};
        return &map;
    }
    intptr_t OnDown(uintptr_t keys, intptr_t at) { return Log("down", keys, at); }
    intptr_t OnUp(uintptr_t keys, intptr_t at) { return Log("up", keys, at); }
    intptr_t OnChar(uintptr_t c, intptr_t) { log.push_back(std::string("char ") + static_cast<char>(c)); return 0; }
    intptr_t OnKey(uintptr_t key, intptr_t)
    {
        log.push_back("key " + std::to_string(key) + (GetKeyState(static_cast<int>(key)) < 0 ? " down" : " up"));
        return 0;
    }

private:
    intptr_t Log(const char* what, uintptr_t keys, intptr_t at)
    {
        log.push_back(std::string(what) + " " + std::to_string(at & 0xFFFF) + "," + std::to_string((at >> 16) & 0xFFFF) +
                      ((keys & MK_CONTROL) ? " ctrl" : ""));
        return 0;
    }
};

TEST(InputTest, ClicksReachTheDeepestChildInItsOwnCoordinatesOrTheCapture)
{
    Recorder top, inner, hidden;
    top.Create("t", "", WS_VISIBLE, RECT{0, 0, 200, 200}, nullptr, 0);
    inner.Create("c", "", WS_CHILD | WS_VISIBLE, RECT{50, 50, 150, 150}, &top, 1);
    hidden.Create("h", "", WS_CHILD, RECT{0, 0, 200, 200}, &top, 2);
    InjectClick(top, POINT{60, 70});
    EXPECT_EQ(inner.log, (std::vector<std::string>{"down 10,20", "up 10,20"}));
    InjectClick(top, POINT{10, 10});
    EXPECT_EQ(top.log, (std::vector<std::string>{"down 10,10", "up 10,10"})) << "hidden children take no click";
    EXPECT_TRUE(hidden.log.empty());

    top.SetCapture();
    {
        ScopedKeys ctrl({VK_CONTROL});
        InjectClick(top, POINT{60, 70});
    }
    CWnd::ReleaseCapture();
    EXPECT_EQ(top.log.back(), "up 60,70 ctrl") << "the capture gets the mouse, with the key state";
}

TEST(InputTest, KeysAndTextGoToTheFocusWindow)
{
    ResetKeyState();
    Recorder w;
    w.Create("t", "", WS_VISIBLE, RECT{}, nullptr, 0);
    w.SetFocus();
    InjectKey('A');
    {
        ScopedKeys shift({VK_SHIFT});
        InjectKey('B');
    }
    InjectText("z9");
    EXPECT_EQ(w.log, (std::vector<std::string>{"key 65 down", "char a", "key 66 down", "char B", "char z", "char 9"}));
    EXPECT_GE(GetKeyState('A'), 0) << "released after the press";
}

TEST(InputTest, ClipboardHoldsTypedFormatsWhileOpen)
{
    Clipboard::Reset();
    EXPECT_FALSE(Clipboard::SetData(CF_TEXT, {'a'})) << "closed";
    ASSERT_TRUE(Clipboard::Open(nullptr));
    EXPECT_FALSE(Clipboard::Open(nullptr)) << "already open";
    EXPECT_TRUE(Clipboard::Empty());
    EXPECT_TRUE(Clipboard::SetData(CF_TEXT, {'p', 0}));
    EXPECT_TRUE(Clipboard::SetData(CF_ENHMETAFILE, {1, 2, 3}));
    const uint32_t own = Clipboard::RegisterFormat("NUV Page");
    EXPECT_EQ(Clipboard::RegisterFormat("NUV Page"), own);
    EXPECT_GE(own, 0xC000u);
    EXPECT_TRUE(Clipboard::SetData(own, {9}));
    Clipboard::Close();
    EXPECT_TRUE(Clipboard::IsFormatAvailable(CF_ENHMETAFILE));
    EXPECT_EQ(Clipboard::Formats(), (std::vector<uint32_t>{CF_TEXT, CF_ENHMETAFILE, own}));
    EXPECT_FALSE(Clipboard::GetData(CF_TEXT).has_value()) << "reading needs the clipboard open";
    Clipboard::Open(nullptr);
    EXPECT_EQ(*Clipboard::GetData(CF_ENHMETAFILE), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(Clipboard::GetData(CF_DIB).has_value());
    Clipboard::Empty();
    EXPECT_FALSE(Clipboard::IsFormatAvailable(CF_TEXT));
    Clipboard::Close();
}

TEST(InputTest, CursorsBeepsAndFileChoosers)
{
    EXPECT_EQ(SetCursor(1157), IDC_ARROW);
    EXPECT_EQ(GetCursor(), 1157);
    SetCursor(IDC_ARROW);

    ClearBeeps();
    MessageBeep(0xFFFFFFFF);
    MessageBeep(0x30);
    EXPECT_EQ(Beeps(), (std::vector<uint32_t>{0xFFFFFFFF, 0x30}));

    CFileDialog unanswered(false, "pdf", "Rapport", 0, "PDF (*.pdf)|*.pdf||");
    EXPECT_EQ(unanswered.DoModal(), IDCANCEL) << "no script: cancelled";

    std::vector<std::string> seen;
    ScopedFileChooserScript script([&](const CFileDialog& d) -> std::optional<std::string> {
        seen.push_back(d.FileName() + " " + d.Filter());
        if (d.FileName() == "cancel")
            return std::nullopt;
        return std::string("C:\\Sorties\\") + d.FileName();
    });
    CFileDialog save(false, "pdf", "Rapport", 0, "PDF (*.pdf)|*.pdf||");
    EXPECT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName().Str(), "C:\\Sorties\\Rapport.pdf") << "the default extension is added";
    CFileDialog named(false, "pdf", "Rapport.v2.PDF", 0, "");
    named.DoModal();
    EXPECT_EQ(named.GetPathName().Str(), "C:\\Sorties\\Rapport.v2.PDF") << "a name with an extension keeps it";
    CFileDialog cancel(true, nullptr, "cancel", 0, "");
    EXPECT_EQ(cancel.DoModal(), IDCANCEL);
    EXPECT_EQ(seen.size(), 3u);
}

TEST(InputTest, ControlsKeepTheirState)
{
    CWnd parent;
    parent.Create("t", "", WS_VISIBLE, RECT{0, 0, 300, 300}, nullptr, 0);
    CButton a(CButton::Kind::kRadio), b(CButton::Kind::kRadio), c(CButton::Kind::kRadio);
    a.Create("radio", "A", WS_CHILD | WS_VISIBLE | WS_GROUP, RECT{}, &parent, 1);
    b.Create("radio", "B", WS_CHILD | WS_VISIBLE, RECT{}, &parent, 2);
    c.Create("radio", "C", WS_CHILD | WS_VISIBLE | WS_GROUP, RECT{}, &parent, 3);
    a.SetCheck(1);
    c.SetCheck(1);
    b.Click();
    EXPECT_EQ(a.GetCheck(), 0) << "a radio button clears its group";
    EXPECT_EQ(b.GetCheck(), 1);
    EXPECT_EQ(c.GetCheck(), 1) << "another group is left alone";

    CEdit digits;
    digits.Create("edit", "", WS_CHILD | WS_VISIBLE, RECT{}, &parent, 4);
    digits.SetCharFilter([](char ch) { return ch != 'x'; });
    digits.SetLimitText(4);
    digits.Type("axbxcdef");
    EXPECT_EQ(digits.GetWindowText().Str(), "abcd") << "filtered, then cut at the limit";

    CListCtrl list;
    list.Create("list", "", WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{}, &parent, 5);
    list.InsertColumn(0, "Nom");
    list.InsertColumn(1, "Port", LVCFMT_RIGHT, 80);
    list.SetHeaderItem(1, HDF_IMAGE | HDF_BITMAP_ON_RIGHT, 0);
    for (const char* name : {"Zebra", "Alpha", "Mid"}) {
        const int i = list.InsertItem(list.GetItemCount(), name, 2);
        list.SetItemText(i, 1, (std::string("LPT") + std::to_string(i + 1)).c_str());
        list.SetItemData(i, static_cast<uintptr_t>(name[0]));
    }
    EXPECT_FALSE(list.SetItemText(0, 2, "x")) << "no third column";
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list.SortItems([](uintptr_t x, uintptr_t y, uintptr_t) { return static_cast<int>(x) - static_cast<int>(y); }, 0);
    EXPECT_EQ(list.GetItemText(0, 0).Str(), "Alpha");
    EXPECT_EQ(list.GetItemText(0, 1).Str(), "LPT2") << "subitems move with their item";
    EXPECT_EQ(list.GetNextItem(-1, LVIS_SELECTED), 0) << "and so does the state";
    EXPECT_EQ(list.GetColumn(1)->headerFormat, HDF_IMAGE | HDF_BITMAP_ON_RIGHT);
    EXPECT_EQ(list.GetView(), LVS_REPORT);
    list.SetView(LVS_SMALLICON);
    EXPECT_EQ(list.GetView(), LVS_SMALLICON);

    CToolTipCtrl tips;
    tips.Create("tips", "", 0, RECT{}, &parent, 0);
    list.MoveWindow(RECT{10, 10, 110, 60});
    tips.AddTool(&list, "Imprimantes");
    tips.AddTool(&parent, "Zone", RECT{200, 200, 250, 250}, 9);
    EXPECT_EQ(tips.TextAt(parent, POINT{20, 20}).Str(), "Imprimantes");
    EXPECT_EQ(tips.TextAt(parent, POINT{210, 210}).Str(), "Zone");
    EXPECT_EQ(tips.TextAt(parent, POINT{150, 150}).Str(), "");

    CScrollBar bar;
    bar.Create("scroll", "", WS_CHILD, RECT{}, &parent, 6);
    bar.SetScrollRange(0, 99);
    bar.SetPageSize(10);
    bar.SetScrollPos(200);
    EXPECT_EQ(bar.GetScrollPos(), 90) << "the last page's position";
    CSpinButtonCtrl spin;
    spin.SetRange32(1, 32766);
    spin.SetPos32(40000);
    EXPECT_EQ(spin.GetPos32(), 32766);
    CProgressCtrl progress;
    progress.SetRange32(0, 10);
    progress.SetPos(-3);
    EXPECT_EQ(progress.GetPos(), 0);
}

} // namespace
