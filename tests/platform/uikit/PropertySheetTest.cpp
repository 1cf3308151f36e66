#include "platform/uikit/PropertySheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/Render.h"
#include "tests/platform/uikit/UiTestSupport.h"

namespace {

using namespace ui;

// A page that records what the sheet asks of it.
class Page : public CPropertyPage {
public:
    Page(uint16_t id, std::vector<std::string>& log) : CPropertyPage(id), m_log(log) {}
    intptr_t next = 0;
    uint32_t buttons = PSWIZB_BACK | PSWIZB_NEXT;
    bool leave = true;

    bool OnSetActive() override
    {
        m_log.push_back("enter " + std::to_string(TemplateId()));
        if (CPropertySheet* sheet = GetSheet(); sheet && sheet->IsWizard())
            sheet->SetWizardButtons(buttons);
        return true;
    }
    bool OnKillActive() override { return leave; }
    bool OnApply() override
    {
        m_log.push_back("apply " + std::to_string(TemplateId()));
        return CPropertyPage::OnApply();
    }
    intptr_t OnWizardNext() override { return next; }
    bool OnWizardFinish() override
    {
        m_log.push_back("finish");
        return true;
    }

private:
    std::vector<std::string>& m_log;
};

TEST(PropertySheetTest, ApplyIsEnabledByAModifiedPageAndAppliesEveryVisitedPage)
{
    std::vector<std::string> log;
    Page general(15052, log), info(15049, log);
    CPropertySheet sheet("Configurer les imprimantes");
    sheet.AddPage(&general);
    sheet.AddPage(&info);
    ScopedModalScript script([&](CDialog& d) {
        auto& s = static_cast<CPropertySheet&>(d);
        EXPECT_FALSE(d.GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled()) << "nothing changed yet";
        EXPECT_EQ(d.GetDlgItemText(ID_APPLY_NOW).Str(), "Appli&quer");
        EXPECT_TRUE(s.SetActivePage(1));
        info.SetModified();
        EXPECT_TRUE(d.GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled());
        EXPECT_TRUE(d.PressButton(ID_APPLY_NOW));
        EXPECT_FALSE(d.GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled()) << "applied: nothing left to apply";
        info.leave = false;
        EXPECT_FALSE(s.SetActivePage(0)) << "a page that refuses to be left stays";
        EXPECT_EQ(s.GetActiveIndex(), 1);
        info.leave = true;
        d.PressButton(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(log, (std::vector<std::string>{"enter 15052", "enter 15049", "apply 15052", "apply 15049",
                                             "apply 15052", "apply 15049"}));
}

TEST(PropertySheetTest, WizardFollowsButtonFlagsStaysOnMinusOneAndJumpsByTemplate)
{
    for (const uint16_t language : {uint16_t{1036}, uint16_t{2055}}) {
        ScopedThreadLanguage thread(language);
        std::vector<std::string> log;
        Page welcome(15000, log), measure(15050, log), test(15051, log);
        welcome.buttons = PSWIZB_NEXT;
        test.buttons = PSWIZB_BACK | PSWIZB_FINISH;
        CPropertySheet wizard("");
        wizard.AddPage(&welcome);
        wizard.AddPage(&measure);
        wizard.AddPage(&test);
        wizard.SetWizardMode();
        ScopedModalScript script([&](CDialog& d) {
            auto& w = static_cast<CPropertySheet&>(d);
            EXPECT_FALSE(d.GetDlgItem(ID_WIZBACK)->IsWindowEnabled()) << "no way back from the first page";
            EXPECT_FALSE(d.GetDlgItem(ID_WIZFINISH)->IsWindowVisible());
            EXPECT_TRUE(d.PressButton(ID_WIZNEXT));
            EXPECT_EQ(w.GetActiveIndex(), 1);
            measure.next = -1;
            d.PressButton(ID_WIZNEXT);
            EXPECT_EQ(w.GetActiveIndex(), 1) << "-1 stays on the page";
            measure.next = 15051;
            d.PressButton(ID_WIZNEXT);
            EXPECT_EQ(w.GetActiveIndex(), 2) << "a template id jumps to that page";
            EXPECT_FALSE(d.GetDlgItem(ID_WIZNEXT)->IsWindowVisible()) << "finish replaces next";
            EXPECT_TRUE(d.GetDlgItem(ID_WIZFINISH)->IsWindowVisible());
            w.SetWizardButtons(PSWIZB_BACK | PSWIZB_DISABLEDFINISH);
            EXPECT_FALSE(d.PressButton(ID_WIZFINISH)) << "a disabled finish";
            RenderToPng(d, LookPath("wizard-" + std::to_string(language)));
            d.PressButton(ID_WIZBACK);
            EXPECT_EQ(w.GetActiveIndex(), 1);
            d.PressButton(ID_WIZNEXT);
            test.buttons = PSWIZB_BACK | PSWIZB_FINISH;
            w.SetWizardButtons(test.buttons);
            d.PressButton(ID_WIZFINISH);
        });
        EXPECT_EQ(wizard.DoModal(), static_cast<int>(ID_WIZFINISH));
        EXPECT_EQ(log, (std::vector<std::string>{"enter 15000", "enter 15050", "enter 15051", "enter 15050",
                                                 "enter 15051", "finish"}));
    }
}

} // namespace
