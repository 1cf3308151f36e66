#include "platform/uikit/Dialog.h"

#include <cstdio>
#include <cstdlib>

#include "platform/sys/MessageBox.h"
#include "platform/codepages/CodePages.h"
#include "platform/win/Resources.h"

namespace ui {

namespace {

// Validation messages of the window layer's own string table block.
constexpr uint16_t kParseInt = 61712;
constexpr uint16_t kParseUint = 61713;
constexpr uint16_t kIntRange = 61714;
constexpr uint16_t kMaxChars = 61715;

ScopedModalScript*& CurrentScript()
{
    static ScopedModalScript* current = nullptr;
    return current;
}

std::unique_ptr<CWnd> MakeControl(const win::DialogItemTemplate& item, uint32_t& style)
{
    style = WS_CHILD | WS_VISIBLE;
    if (item.Has("disabled"))
        style |= WS_DISABLED;
    if (item.Has("first"))
        style |= WS_GROUP;
    const std::string& k = item.kind;
    if (k == "button")
        return std::make_unique<CButton>(CButton::Kind::kPush);
    if (k == "defbutton")
        return std::make_unique<CButton>(CButton::Kind::kDefault);
    if (k == "check")
        return std::make_unique<CButton>(CButton::Kind::kCheck);
    if (k == "radio")
        return std::make_unique<CButton>(CButton::Kind::kRadio);
    if (k == "group")
        return std::make_unique<CButton>(CButton::Kind::kGroup);
    if (k == "edit") {
        if (item.Has("number"))
            style |= ES_NUMBER;
        return std::make_unique<CEdit>();
    }
    if (k == "combo")
        return std::make_unique<CComboBox>();
    if (k == "spin")
        return std::make_unique<CSpinButtonCtrl>();
    if (k == "progress")
        return std::make_unique<CProgressCtrl>();
    return std::make_unique<CStatic>();
}

std::string Formatted(uint16_t id, int a, int b = 0)
{
    const std::string format = LoadResourceString(id);
    char text[512];
    std::snprintf(text, sizeof text, format.c_str(), a, b);
    return text;
}

} // namespace

RECT MapDialogRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return RECT{x * 3 / 2, y * 13 / 8, (x + width) * 3 / 2, (y + height) * 13 / 8};
}

bool LoadDialogTemplate(uint16_t id, win::DialogTemplate& dialog)
{
    const win::ResourceModule* module = win::FindResourceHandle(id, win::RT_DIALOG);
    const win::ResourceData* data = module->FindDefault(win::RT_DIALOG, id);
    return data && win::ReadDialogTemplate({reinterpret_cast<const char*>(data->bytes), data->size}, dialog);
}

std::string LoadResourceString(uint16_t id)
{
    const auto block = static_cast<uint16_t>((id >> 4) + 1);
    const win::ResourceModule* module = win::FindResourceHandle(block, win::RT_STRING);
    const win::ResourceData* data = module->FindDefault(win::RT_STRING, block);
    if (!data)
        return {};
    std::size_t at = 0;
    for (unsigned entry = 0;; ++entry) {
        if (at + 2 > data->size)
            return {};
        const unsigned count = data->bytes[at] | (data->bytes[at + 1] << 8);
        at += 2;
        if (entry == (id & 15u)) {
            std::u16string text;
            for (unsigned i = 0; i < count && at + 2 * i + 1 < data->size; ++i)
                text += static_cast<char16_t>(data->bytes[at + 2 * i] | (data->bytes[at + 2 * i + 1] << 8));
            return win::Utf16ToCp1252(text);
        }
        at += 2 * static_cast<std::size_t>(count);
    }
}

void CDataExchange::Fail(uint32_t controlId, const std::string& message)
{
    sys::MessageBox(message, sys::MB_OK | sys::MB_ICONWARNING);
    if (CWnd* control = m_dialog.GetDlgItem(controlId))
        control->SetFocus();
    m_failed = true;
}

void DDX_Text(CDataExchange& dx, uint32_t id, CString& value)
{
    if (dx.Failed())
        return;
    if (dx.Saving())
        value = dx.Dialog().GetDlgItemText(id);
    else
        dx.Dialog().SetDlgItemText(id, value);
}

namespace {

bool ParseInteger(const std::string& text, bool allowSign, long long& value)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const char* start = text.c_str() + i;
    if (!allowSign && (*start == '-' || *start == '+'))
        return false;
    char* end = nullptr;
    value = std::strtoll(start, &end, 10);
    if (end == start)
        return false;
    while (*end == ' ')
        ++end;
    return *end == 0;
}

} // namespace

void DDX_Text(CDataExchange& dx, uint32_t id, int& value)
{
    if (dx.Failed())
        return;
    if (!dx.Saving()) {
        dx.Dialog().SetDlgItemText(id, std::to_string(value).c_str());
        return;
    }
    long long v = 0;
    if (!ParseInteger(dx.Dialog().GetDlgItemText(id).Str(), true, v) || v < INT32_MIN || v > INT32_MAX)
        return dx.Fail(id, LoadResourceString(kParseInt));
    value = static_cast<int>(v);
}

void DDX_Text(CDataExchange& dx, uint32_t id, uint32_t& value)
{
    if (dx.Failed())
        return;
    if (!dx.Saving()) {
        dx.Dialog().SetDlgItemText(id, std::to_string(value).c_str());
        return;
    }
    long long v = 0;
    if (!ParseInteger(dx.Dialog().GetDlgItemText(id).Str(), false, v) || v > UINT32_MAX)
        return dx.Fail(id, LoadResourceString(kParseUint));
    value = static_cast<uint32_t>(v);
}

void DDX_Check(CDataExchange& dx, uint32_t id, int& value)
{
    auto* button = dx.Dialog().Item<CButton>(id);
    if (dx.Failed() || !button)
        return;
    if (dx.Saving())
        value = button->GetCheck();
    else
        button->SetCheck(value);
}

void DDX_Radio(CDataExchange& dx, uint32_t id, int& value)
{
    CWnd* first = dx.Dialog().GetDlgItem(id);
    if (dx.Failed() || !first)
        return;
    const std::vector<CWnd*>& children = dx.Dialog().Children();
    int index = 0;
    bool started = false;
    if (dx.Saving())
        value = -1;
    for (CWnd* child : children) {
        if (child == first)
            started = true;
        else if (started && (child->GetStyle() & WS_GROUP))
            break;
        auto* radio = dynamic_cast<CButton*>(child);
        if (!started || !radio || radio->GetKind() != CButton::Kind::kRadio)
            continue;
        if (dx.Saving() && radio->GetCheck())
            value = index;
        else if (!dx.Saving())
            radio->SetCheck(index == value ? 1 : 0);
        ++index;
    }
}

void DDX_CBIndex(CDataExchange& dx, uint32_t id, int& value)
{
    auto* combo = dx.Dialog().Item<CComboBox>(id);
    if (dx.Failed() || !combo)
        return;
    if (dx.Saving())
        value = combo->GetCurSel();
    else
        combo->SetCurSel(value);
}

void DDV_MinMaxInt(CDataExchange& dx, uint32_t id, int value, int minimum, int maximum)
{
    if (!dx.Failed() && dx.Saving() && (value < minimum || value > maximum))
        dx.Fail(id, Formatted(kIntRange, minimum, maximum));
}

void DDV_MaxChars(CDataExchange& dx, uint32_t id, const CString& value, int count)
{
    if (!dx.Failed() && dx.Saving() && value.GetLength() > count)
        dx.Fail(id, Formatted(kMaxChars, count));
}

CDialog::~CDialog() { DestroyWindow(); }

const MessageMap* CDialog::GetMessageMap() const
{
    static const MessageMapEntry entries[] = {
        ui::OnCommand<&CDialog::OnOK>(IDOK),
        ui::OnCommand<&CDialog::OnCancel>(IDCANCEL),
        ui::OnMessage<&CDialog::OnLanguageMessage>(WM_UI_LANGUAGECHANGED),
    };
    static const MessageMap map{CWnd::GetMessageMap(), entries};
    return &map;
}

bool CDialog::CreateFromTemplate(CWnd* parent)
{
    win::DialogTemplate t;
    if (GetSafeHwnd() || !LoadDialogTemplate(m_templateId, t))
        return false;
    Create("#32770", t.title.c_str(), WS_VISIBLE, MapDialogRect(t.x, t.y, t.width, t.height), parent, m_templateId);
    for (const win::DialogItemTemplate& item : t.items) {
        uint32_t style = 0;
        std::unique_ptr<CWnd> control = MakeControl(item, style);
        control->Create(item.kind.c_str(), item.text.c_str(), style,
                        MapDialogRect(item.x, item.y, item.width, item.height), this, item.id);
        if (auto* combo = dynamic_cast<CComboBox*>(control.get()))
            for (const std::string& entry : item.list)
                combo->AddString(entry.c_str());
        m_controls.push_back(std::move(control));
    }
    return true;
}

void CDialog::ReloadTexts()
{
    win::DialogTemplate t;
    if (!GetSafeHwnd() || !LoadDialogTemplate(m_templateId, t))
        return;
    SetWindowText(t.title.c_str());
    for (const win::DialogItemTemplate& item : t.items) {
        CWnd* control = GetDlgItem(item.id);
        if (!control)
            continue;
        if (auto* combo = dynamic_cast<CComboBox*>(control)) {
            if (item.list.empty())
                continue;
            const int selection = combo->GetCurSel();
            std::vector<uintptr_t> data;
            for (int i = 0; i < combo->GetCount(); ++i)
                data.push_back(combo->GetItemData(i));
            combo->ResetContent();
            for (std::size_t i = 0; i < item.list.size(); ++i) {
                combo->AddString(item.list[i].c_str());
                if (i < data.size())
                    combo->SetItemData(static_cast<int>(i), data[i]);
            }
            combo->SetCurSel(selection);
        } else if (!dynamic_cast<CEdit*>(control)) {
            control->SetWindowText(item.text.c_str());
        }
    }
    OnLanguageChanged();
}

intptr_t CDialog::OnLanguageMessage(uintptr_t, intptr_t)
{
    ReloadTexts();
    return 0;
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

bool CDialog::UpdateData(bool save)
{
    CDataExchange dx(*this, save);
    DoDataExchange(dx);
    return !dx.Failed();
}

void CDialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result)
{
    m_ended = true;
    m_result = result;
}

bool CDialog::PressButton(uint32_t id)
{
    auto* button = Item<CButton>(id);
    if (!button || !button->IsWindowEnabled() || !button->IsWindowVisible())
        return false;
    button->Click();
    return true;
}

int CDialog::DoModal()
{
    if (!CreateModalWindow())
        return -1;
    m_ended = false;
    m_result = IDCANCEL;
    OnInitDialog();
    if (ScopedModalScript* script = CurrentScript()) {
        ++script->m_runs;
        // The script's own dialogs answer to the script outside it.
        CurrentScript() = script->m_outer;
        script->m_script(*this);
        CurrentScript() = script;
        PumpMessages();
    }
    const int result = m_ended ? m_result : IDCANCEL;
    DestroyWindow();
    m_controls.clear();
    return result;
}

ScopedModalScript::ScopedModalScript(std::function<void(CDialog&)> script)
    : m_script(std::move(script)), m_outer(CurrentScript())
{
    CurrentScript() = this;
}

ScopedModalScript::~ScopedModalScript() { CurrentScript() = m_outer; }

} // namespace ui
