#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/locale/ELoc.h"
#include "foundation/strings/Chaine.h"
#include "platform/uikit/Dialog.h"
#include "platform/win/CompareString.h"
#include "tests/support/ChainePrinter.h"
#include "tests/support/EnvOverride.h"

namespace {

std::unique_ptr<ui::CWnd> Window(const char* text)
{
    auto w = std::make_unique<ui::CWnd>();
    w->Create("test", text, ui::WS_VISIBLE, RECT{}, nullptr, 0);
    return w;
}

TEST(ChaineWindowsTest, WindowTextsAndFrameworkStrings)
{
    const auto w = Window("R\xE9sultat");
    EXPECT_EQ(Chaine(*w), "R\xE9sultat");
    EXPECT_EQ(Chaine(w.get()), "R\xE9sultat");
    EXPECT_EQ(Chaine(static_cast<const ui::CWnd*>(nullptr)), "") << "a null window gives the empty string";
    EXPECT_EQ(Chaine(w->GetSafeHwnd()), "R\xE9sultat");

    HWND stale = nullptr;
    {
        const auto gone = Window("x");
        stale = gone->GetSafeHwnd();
    }
    EXPECT_EQ(Chaine(stale), "") << "a handle of no window: nothing read";

    Chaine s("Aper\xE7u");
    s.SetWindowText(*w);
    EXPECT_EQ(w->GetWindowText().Str(), "Aper\xE7u");
    Chaine read;
    read.GetWindowText(*w);
    EXPECT_EQ(read, "Aper\xE7u");

    const ui::CString framework("page");
    Chaine t(framework);
    EXPECT_EQ(t, "page");
    t += ui::CString(" 2");
    EXPECT_EQ(t, "page 2");
    t = ui::CString("");
    EXPECT_EQ(t.GetLength(), 0);
    t += ui::CString();
    EXPECT_EQ(t, "");
}

TEST(ChaineWindowsTest, CompareLocaleIsTheWordSortMinusTwo)
{
    struct Case {
        const char* intent;
        const char* a;
        const char* b;
        uint32_t flags;
        int expected;
    } cases[] = {
        {"letters before accents", "c\xF4te", "cotf", 0, -1},
        {"accents before case", "Muller", "m\xFCller", 0, -1},
        {"lower case first", "muller", "Muller", 0, -1},
        {"case ignored on request", "MULLER", "muller", win::NORM_IGNORECASE, 0},
        {"greater", "cot\xE9", "cote", 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Chaine(c.a).CompareLocale(Chaine(c.b), c.flags, 1036), c.expected) << c.intent;
    const Chaine same("x");
    const Chaine shared(same);
    EXPECT_EQ(same.CompareLocale(shared, 0, 1036), 0) << "same buffer";
}

// "cdLangID" names the interface language; a running dialog reloads its texts when told.
TEST(ChaineWindowsTest, TheLanguageVariableSwitchesARunningDialog)
{
    const uint16_t before = ELoc::GetLanguageID();
    EnvOverride variable("cdLangID", "0000040C");
    ASSERT_TRUE(ELoc::InitLanguage());
    std::vector<std::string> seen;
    ui::ScopedModalScript script([&](ui::CDialog& d) {
        d.Item<ui::CComboBox>(1170)->SetCurSel(0);
        seen.push_back(Chaine(d).operator const char*());
        seen.push_back(d.GetDlgItemText(1170).Str());
        sys::SetEnvironmentVariable("cdLangID", "00000807");
        ELoc::InitLanguage();
        d.SendMessage(ui::WM_UI_LANGUAGECHANGED);
        seen.push_back(Chaine(d).operator const char*());
        seen.push_back(Chaine(*d.GetDlgItem(1186)).operator const char*());
        seen.push_back(d.GetDlgItemText(1170).Str());
        d.PressButton(ui::IDCANCEL);
    });
    ui::CDialog(15041).DoModal();
    ELoc::SetLanguage(before);
    EXPECT_EQ(seen, (std::vector<std::string>{"Options de d\xE9pannage pour %s", "Aucun", "Problembehandlung f\xFCr %s",
                                              "Assistent", "Keine(r)"}))
        << "title, button and the selected list item follow the language";
}

} // namespace
