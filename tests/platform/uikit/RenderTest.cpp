#include "platform/uikit/Render.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/uikit/Dialog.h"
#include "platform/uikit/PropertySheet.h"
#include "tests/platform/uikit/UiTestSupport.h"

namespace {

using namespace ui;

bool IsPng(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    return in && std::string(magic, 8) == std::string("\x89PNG\r\n\x1a\n", 8);
}

// The troubleshooting and go-to-page dialogs in both languages, for a person to look at.
TEST(RenderTest, DialogsRenderInBothLanguages)
{
    for (const uint16_t language : {uint16_t{1036}, uint16_t{2055}}) {
        ScopedThreadLanguage thread(language);
        for (const uint16_t id : {uint16_t{15041}, uint16_t{15002}, uint16_t{15049}}) {
            const std::string path = LookPath("dialog-" + std::to_string(id) + "-" + std::to_string(language));
            std::filesystem::remove(path);
            ScopedModalScript script([&](CDialog& d) {
                if (auto* fax = d.Item<CComboBox>(1170))
                    fax->SetCurSel(0);
                if (auto* duplex = d.Item<CButton>(1167))
                    duplex->SetCheck(1);
                d.SetDlgItemText(1179, "4961 x 7016 pixels soit 210 x 297 mm (600 x 600 dpi)");
                EXPECT_TRUE(RenderToPng(d, path));
                d.PressButton(IDCANCEL);
            });
            CDialog(id).DoModal();
            EXPECT_TRUE(IsPng(path)) << path;
        }
    }
}

TEST(RenderTest, APropertySheetShowsItsPagesAsTabs)
{
    CPropertyPage misc(15052), info(15049);
    CPropertySheet sheet("Configurer les imprimantes");
    sheet.AddPage(&misc);
    sheet.AddPage(&info);
    const std::string path = LookPath("sheet-1036");
    ScopedModalScript script([&](CDialog& d) {
        static_cast<CPropertySheet&>(d).SetActivePage(1);
        EXPECT_TRUE(RenderToPng(d, path));
        d.PressButton(IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_TRUE(IsPng(path));
}

} // namespace

namespace {

TEST(RenderTest, AnOwnerDrawnComboDrawsItsSelectedItemThroughTheCallback)
{
    std::vector<std::string> drawn;
    ui::ScopedModalScript script([&](ui::CDialog& d) {
        auto* fax = d.Item<ui::CComboBox>(1170);
        fax->SetItemData(2, 77);
        fax->SetOwnerDraw([&](gdi::DeviceContext& dc, const RECT& r, int index, uintptr_t data) {
            drawn.push_back(std::to_string(index) + ":" + std::to_string(data) + ":" +
                            std::to_string(r.right > r.left && r.bottom > r.top));
            dc.Rectangle(r.left, r.top, r.right, r.bottom);
        });
        fax->SetCurSel(2);
        EXPECT_TRUE(ui::RenderToPng(d, LookPath("owner-draw")));
        d.PressButton(ui::IDCANCEL);
    });
    ui::CDialog(15041).DoModal();
    EXPECT_EQ(drawn, std::vector<std::string>{"2:77:1"}) << "the selected item, its data and a real rectangle";
}

} // namespace
