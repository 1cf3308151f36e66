#include "platform/uikit/Input.h"

#include <array>
#include <set>

namespace ui {

namespace {

std::array<bool, 256>& Keys()
{
    static std::array<bool, 256> keys{};
    return keys;
}

struct ClipboardState {
    bool open = false;
    std::map<uint32_t, std::vector<uint8_t>> data;
    std::map<std::string, uint32_t> named;
};

ClipboardState& Board()
{
    static ClipboardState state;
    return state;
}

uint16_t& Cursor()
{
    static uint16_t cursor = IDC_ARROW;
    return cursor;
}

std::vector<uint32_t>& BeepLog()
{
    static std::vector<uint32_t> beeps;
    return beeps;
}

ScopedFileChooserScript*& CurrentChooser()
{
    static ScopedFileChooserScript* current = nullptr;
    return current;
}

intptr_t PointParam(POINT p)
{
    return static_cast<intptr_t>((static_cast<uint32_t>(p.y & 0xFFFF) << 16) | static_cast<uint32_t>(p.x & 0xFFFF));
}

uintptr_t MouseKeys()
{
    return (IsKeyDown(VK_SHIFT) ? MK_SHIFT : 0) | (IsKeyDown(VK_CONTROL) ? MK_CONTROL : 0);
}

bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

CWnd* MouseTarget(CWnd& window, POINT& point)
{
    if (CWnd* capture = CWnd::GetCapture())
        return capture;
    CWnd* target = ChildWindowFromPoint(window, point);
    if (target != &window) {
        const RECT r = target->GetWindowRect();
        point = POINT{point.x - r.left, point.y - r.top};
    }
    return target;
}

} // namespace

int16_t GetKeyState(int virtualKey) { return IsKeyDown(virtualKey) ? static_cast<int16_t>(-128) : 0; }

bool IsKeyDown(int virtualKey) { return virtualKey >= 0 && virtualKey < 256 && Keys()[virtualKey]; }

void SetKeyDown(int virtualKey, bool down)
{
    if (virtualKey >= 0 && virtualKey < 256)
        Keys()[virtualKey] = down;
}

void ResetKeyState() { Keys().fill(false); }

ScopedKeys::ScopedKeys(std::vector<int> keys) : m_keys(std::move(keys))
{
    for (const int k : m_keys)
        SetKeyDown(k, true);
}

ScopedKeys::~ScopedKeys()
{
    for (const int k : m_keys)
        SetKeyDown(k, false);
}

void InjectKey(uint16_t virtualKey, CWnd* target)
{
    CWnd* w = target ? target : CWnd::GetFocus();
    if (!w)
        return;
    const HWND hwnd = w->GetSafeHwnd();
    for (CWnd* up = w; up; up = up->GetParent())
        if (up->PreTranslateKey(virtualKey))
            return;
    SetKeyDown(virtualKey, true);
    w->SendMessage(WM_KEYDOWN, virtualKey, 1);
    const bool printable = (virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z') ||
                           virtualKey == ' ' || virtualKey == VK_RETURN || virtualKey == VK_BACK;
    if (printable && !IsKeyDown(VK_CONTROL) && CWnd::FromHandle(hwnd)) {
        const char c = (virtualKey >= 'A' && virtualKey <= 'Z' && !IsKeyDown(VK_SHIFT))
                           ? static_cast<char>(virtualKey + 32)
                           : static_cast<char>(virtualKey);
        w->SendMessage(WM_CHAR, static_cast<unsigned char>(c), 1);
    }
    SetKeyDown(virtualKey, false);
    if (CWnd::FromHandle(hwnd))
        w->SendMessage(WM_KEYUP, virtualKey, static_cast<intptr_t>(0xC0000001u));
}

void InjectText(const std::string& text, CWnd* target)
{
    CWnd* w = target ? target : CWnd::GetFocus();
    for (const char c : text)
        if (w)
            w->SendMessage(WM_CHAR, static_cast<unsigned char>(c), 1);
}

CWnd* ChildWindowFromPoint(CWnd& window, POINT point)
{
    // Later children lie above earlier ones.
    const std::vector<CWnd*>& children = window.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CWnd* child = *it;
        const RECT r = child->GetWindowRect();
        if (child->IsWindowVisible() && Contains(r, point))
            return ChildWindowFromPoint(*child, POINT{point.x - r.left, point.y - r.top});
    }
    return &window;
}

void InjectClick(CWnd& window, POINT point, bool right)
{
    CWnd* target = MouseTarget(window, point);
    const HWND hwnd = target->GetSafeHwnd();
    target->SendMessage(right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, MouseKeys() | (right ? MK_RBUTTON : MK_LBUTTON),
                        PointParam(point));
    if (CWnd* still = CWnd::GetCapture() ? CWnd::GetCapture() : CWnd::FromHandle(hwnd))
        still->SendMessage(right ? WM_RBUTTONUP : WM_LBUTTONUP, MouseKeys(), PointParam(point));
}

void InjectMouseMove(CWnd& window, POINT point)
{
    CWnd* target = MouseTarget(window, point);
    target->SendMessage(WM_MOUSEMOVE, MouseKeys(), PointParam(point));
}

void InjectWheel(CWnd& window, POINT point, int delta)
{
    // The wheel goes to the focus window, as Windows sends it, else to the one given.
    CWnd* target = CWnd::GetFocus() ? CWnd::GetFocus() : &window;
    const uintptr_t w = (static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16) | MouseKeys();
    target->SendMessage(WM_MOUSEWHEEL, w, PointParam(point));
}

bool Clipboard::Open(CWnd* /*owner*/)
{
    if (Board().open)
        return false;
    Board().open = true;
    return true;
}

bool Clipboard::Close()
{
    const bool was = Board().open;
    Board().open = false;
    return was;
}

bool Clipboard::Empty()
{
    if (!Board().open)
        return false;
    Board().data.clear();
    return true;
}

bool Clipboard::SetData(uint32_t format, std::vector<uint8_t> bytes)
{
    if (!Board().open || format == 0)
        return false;
    Board().data[format] = std::move(bytes);
    return true;
}

std::optional<std::vector<uint8_t>> Clipboard::GetData(uint32_t format)
{
    if (!Board().open)
        return std::nullopt;
    const auto it = Board().data.find(format);
    if (it == Board().data.end())
        return std::nullopt;
    return it->second;
}

bool Clipboard::IsFormatAvailable(uint32_t format) { return Board().data.count(format) > 0; }

std::vector<uint32_t> Clipboard::Formats()
{
    std::vector<uint32_t> formats;
    for (const auto& [format, bytes] : Board().data)
        formats.push_back(format);
    return formats;
}

uint32_t Clipboard::RegisterFormat(const std::string& name)
{
    auto& named = Board().named;
    const auto it = named.find(name);
    if (it != named.end())
        return it->second;
    const uint32_t format = 0xC000 + static_cast<uint32_t>(named.size());
    named[name] = format;
    return format;
}

void Clipboard::Reset() { Board() = ClipboardState{}; }

uint16_t SetCursor(uint16_t cursorId)
{
    const uint16_t previous = Cursor();
    Cursor() = cursorId;
    return previous;
}

uint16_t GetCursor() { return Cursor(); }

void MessageBeep(uint32_t type) { BeepLog().push_back(type); }

std::vector<uint32_t> Beeps() { return BeepLog(); }

void ClearBeeps() { BeepLog().clear(); }

CFileDialog::CFileDialog(bool open, const char* defaultExt, const char* fileName, uint32_t flags, const char* filter)
    : m_open(open), m_defaultExt(defaultExt ? defaultExt : ""), m_fileName(fileName ? fileName : ""),
      m_filter(filter ? filter : ""), m_flags(flags)
{
}

int CFileDialog::DoModal()
{
    ScopedFileChooserScript* script = CurrentChooser();
    const std::optional<std::string> answer = script ? script->m_script(*this) : std::nullopt;
    if (!answer)
        return IDCANCEL;
    m_path = *answer;
    // A name typed without extension gets the default one, as the common dialog adds it.
    const std::size_t slash = m_path.find_last_of("\\/");
    const std::size_t dot = m_path.find_last_of('.');
    if (!m_defaultExt.empty() && (dot == std::string::npos || (slash != std::string::npos && dot < slash)))
        m_path += "." + m_defaultExt;
    return IDOK;
}

ScopedFileChooserScript::ScopedFileChooserScript(std::function<std::optional<std::string>(const CFileDialog&)> script)
    : m_script(std::move(script)), m_outer(CurrentChooser())
{
    CurrentChooser() = this;
}

ScopedFileChooserScript::~ScopedFileChooserScript() { CurrentChooser() = m_outer; }

} // namespace ui
