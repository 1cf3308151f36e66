#include "platform/uikit/Dialog.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/sys/Clock.h"
#include "platform/sys/MessageBox.h"
#include "tests/platform/uikit/UiTestSupport.h"

namespace {

using namespace ui;

// The go-to-page dialog as the preview uses it: a page number bound to edit 1000.
class GotoPage : public CDialog {
public:
    GotoPage() : CDialog(15002) {}
    uint32_t m_page = 0;
    int spinLower = 0, spinUpper = 0;

protected:
    void DoDataExchange(CDataExchange& dx) override { DDX_Text(dx, 1000, m_page); }
    bool OnInitDialog() override
    {
        CDialog::OnInitDialog();
        auto* spin = Item<CSpinButtonCtrl>(1001);
        spin->SetRange32(1, 32766);
        spin->GetRange32(spinLower, spinUpper);
        return true;
    }
};

// Message boxes answered and recorded for one test.
class ShownBoxes {
public:
    ShownBoxes() : m_sink(std::make_shared<sys::ScriptedMessageSink>())
    {
        sys::SetInteractive(true);
        m_previous = sys::SetMessageSink(m_sink);
    }
    ~ShownBoxes()
    {
        sys::SetMessageSink(m_previous);
        sys::SetInteractive(false);
    }
    std::vector<sys::ScriptedMessageSink::Shown> Boxes() const { return m_sink->Boxes(); }

private:
    std::shared_ptr<sys::ScriptedMessageSink> m_sink;
    std::shared_ptr<sys::MessageSink> m_previous;
};

struct LanguageCase {
    const char* intent;
    uint16_t language;
    const char* title;
    const char* cancel;
    const char* notANumber;
};

const LanguageCase kLanguages[] = {
    {"French", 1036, "Aller \xE0 la page...", "Annuler", "Entrez un entier positif."},
    {"Swiss German", 2055, "Gehe zu Seite...", "Abbrechen", "Geben Sie eine positive ganze Zahl ein."},
};

TEST(DialogTest, TemplateDialogRunsUnderAScriptInBothLanguages)
{
    for (const LanguageCase& c : kLanguages) {
        ScopedThreadLanguage language(c.language);
        ShownBoxes boxes;
        GotoPage dialog;
        dialog.m_page = 3;
        std::vector<std::string> seen;
        ScopedModalScript script([&](CDialog& d) {
            seen.push_back(d.GetWindowText().Str());
            seen.push_back(d.GetDlgItemText(1000).Str());
            seen.push_back(d.GetDlgItemText(IDCANCEL).Str());
            d.Item<CEdit>(1000)->SetWindowText("");
            d.Item<CEdit>(1000)->Type("x1y2");
            seen.push_back(d.GetDlgItemText(1000).Str());
            d.SetDlgItemText(1000, "abc");
            EXPECT_TRUE(d.PressButton(IDOK));
            EXPECT_FALSE(d.IsEnded()) << c.intent << ": a text that is no number keeps the dialog open";
            EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(1000)) << "the faulty field gets the focus";
            d.SetDlgItemText(1000, "12");
            d.PressButton(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.intent;
        EXPECT_EQ(script.Runs(), 1);
        EXPECT_EQ(seen, (std::vector<std::string>{c.title, "3", c.cancel, "12"}))
            << c.intent << ": title, the initialised number, the button text, the digits the edit kept";
        EXPECT_EQ(dialog.m_page, 12u);
        EXPECT_EQ(dialog.spinLower, 1);
        EXPECT_EQ(dialog.spinUpper, 32766);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, c.notANumber) << c.intent;
    }
}

TEST(DialogTest, ADialogNobodyAnswersIsCancelled)
{
    GotoPage unanswered;
    unanswered.m_page = 5;
    EXPECT_EQ(unanswered.DoModal(), IDCANCEL) << "no script";
    {
        ScopedModalScript script([](CDialog& d) { d.SetDlgItemText(1000, "9"); });
        GotoPage left;
        left.m_page = 5;
        EXPECT_EQ(left.DoModal(), IDCANCEL) << "a script that leaves it open";
        EXPECT_EQ(left.m_page, 5u);
    }
    {
        ScopedModalScript script([](CDialog& d) {
            d.Item<CButton>(IDOK)->EnableWindow(false);
            EXPECT_FALSE(d.PressButton(IDOK)) << "a disabled button cannot be pressed";
            EXPECT_FALSE(d.PressButton(4242)) << "nor a missing one";
            d.PressButton(IDCANCEL);
        });
        GotoPage cancelled;
        EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(CDialog(9999).DoModal(), -1) << "no template";
}

// Validation of ranges and lengths with the layer's own texts.
class Ranges : public CDialog {
public:
    Ranges() : CDialog(15041) {}
    int offset = 0;
    CString factor;

protected:
    void DoDataExchange(CDataExchange& dx) override
    {
        DDX_Text(dx, 1181, offset);
        DDV_MinMaxInt(dx, 1181, offset, -50, 50);
        DDX_Text(dx, 1184, factor);
        DDV_MaxChars(dx, 1184, factor, 3);
    }
};

TEST(DialogTest, ValidationNamesTheLimitsInTheThreadLanguage)
{
    struct Case {
        uint16_t language;
        const char* offsetText;
        const char* factorText;
        const char* message;
    } cases[] = {
        {1036, "60", "100", "Entrez un entier compris entre -50 et 50."},
        {2055, "-51", "100", "Geben Sie eine ganze Zahl zwischen -50 und 50 ein."},
        {1036, "10", "1000", "Entrez au plus 3 caract\xE8res."},
        {2055, "10", "1000", "Geben Sie h\xF6" "chstens 3 Zeichen ein."},
    };
    for (const Case& c : cases) {
        ScopedThreadLanguage language(c.language);
        ShownBoxes boxes;
        Ranges dialog;
        ScopedModalScript script([&](CDialog& d) {
            d.SetDlgItemText(1181, c.offsetText);
            d.SetDlgItemText(1184, c.factorText);
            d.PressButton(IDOK);
            d.SetDlgItemText(1181, "-50");
            d.SetDlgItemText(1184, "99");
            d.PressButton(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.offset, -50);
        ASSERT_EQ(boxes.Boxes().size(), 1u) << c.message;
        EXPECT_EQ(boxes.Boxes()[0].text, c.message);
    }
}

TEST(DialogTest, ControlsOfTheTemplateHaveTheirKindsAndData)
{
    ScopedThreadLanguage language(2055);
    ScopedModalScript script([](CDialog& d) {
        auto* fax = d.Item<CComboBox>(1170);
        ASSERT_NE(fax, nullptr);
        EXPECT_FALSE(fax->IsWindowEnabled()) << "the fax protocol list is disabled";
        ASSERT_EQ(fax->GetCount(), 4);
        EXPECT_EQ(fax->GetLBText(0).Str(), "Keine(r)");
        EXPECT_EQ(fax->GetLBText(3).Str(), "Olitec");
        EXPECT_EQ(fax->FindStringExact(-1, "microsoft fax"), 2) << "without regard to case";
        EXPECT_EQ(fax->FindStringExact(2, "Delrina"), 1) << "the search wraps round";
        EXPECT_EQ(fax->FindStringExact(-1, "Delrin"), CComboBox::CB_ERR) << "exact, not a prefix";
        auto* duplex = d.Item<CButton>(1167);
        ASSERT_NE(duplex, nullptr);
        EXPECT_EQ(duplex->GetKind(), CButton::Kind::kCheck);
        duplex->Click();
        EXPECT_EQ(duplex->GetCheck(), 1);
        EXPECT_EQ(d.GetDlgItemText(1183).Str(), "Kalibrierungskorrekturen");
        d.PressButton(IDCANCEL);
    });
    EXPECT_EQ(CDialog(15041).DoModal(), IDCANCEL);
}

} // namespace

namespace {

// A dialog that counts down on a timer and enables OK through its update handler.
class CountDown : public ui::CDialog {
public:
    CountDown() : CDialog(15002) {}
    int ticks = 0;

    const ui::MessageMap* GetMessageMap() const override
    {
        static const ui::MessageMapEntry entries[] = {
            ui::OnMessage<&CountDown::OnTimer>(ui::WM_TIMER),
            ui::OnUpdate<&CountDown::OnUpdateOk>(ui::IDOK),
        };
        static const ui::MessageMap map{CDialog::GetMessageMap(), entries};
        return &map;
    }

protected:
    bool OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetTimer(1, 250);
        UpdateDialogControls(*this, false);
        return true;
    }

private:
    intptr_t OnTimer(uintptr_t, intptr_t)
    {
        SetDlgItemText(1000, std::to_string(3 - ++ticks).c_str());
        UpdateDialogControls(*this, false);
        if (ticks == 3)
            KillTimer(1);
        return 0;
    }
    void OnUpdateOk(ui::CCmdUI* cmd) { cmd->Enable(ticks >= 3); }
};

TEST(DialogTest, TimersOfARunningDialogFollowTheTestClock)
{
    sys::ScopedManualSteadyClock clock;
    CountDown dialog;
    std::vector<std::string> texts;
    ui::ScopedModalScript script([&](ui::CDialog& d) {
        EXPECT_FALSE(d.PressButton(ui::IDOK)) << "OK waits for the count-down";
        for (int i = 0; i < 4; ++i) {
            sys::AdvanceSteadyClock(250);
            ui::PumpMessages();
            texts.push_back(d.GetDlgItemText(1000).Str());
        }
        EXPECT_TRUE(d.PressButton(ui::IDOK));
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(texts, (std::vector<std::string>{"2", "1", "0", "0"})) << "the killed timer fires no more";
}

} // namespace
