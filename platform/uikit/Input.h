#pragma once
// The input and desktop services of the headless window layer: the key state and injected
// keys, mouse clicks and wheel turns, the clipboard with typed formats, cursors, beeps, and
// file choosers answered by a test script.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/Wnd.h"

namespace ui {

constexpr uint16_t VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
                   VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23,
                   VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28;

// Negative while the key is down, as GetKeyState answers.
int16_t GetKeyState(int virtualKey);
bool IsKeyDown(int virtualKey);
void SetKeyDown(int virtualKey, bool down);
// Releases every key (tests start from a clean keyboard).
void ResetKeyState();

// Holds the modifier keys down for one scope.
class ScopedKeys {
public:
    explicit ScopedKeys(std::vector<int> keys);
    ~ScopedKeys();
    ScopedKeys(const ScopedKeys&) = delete;
    ScopedKeys& operator=(const ScopedKeys&) = delete;

private:
    std::vector<int> m_keys;
};

// A key pressed and released on the focus window (or the one given): WM_KEYDOWN, WM_CHAR for
// a printable character, WM_KEYUP.
void InjectKey(uint16_t virtualKey, CWnd* target = nullptr);
// Typing text on the focus window: WM_CHAR for each character.
void InjectText(const std::string& text, CWnd* target = nullptr);
// A click at a point of the window's own coordinates: to the capture window when there is
// one, else to the deepest visible child under the point.
void InjectClick(CWnd& window, POINT point, bool right = false);
void InjectMouseMove(CWnd& window, POINT point);
// One wheel notch is 120; positive turns away from the user.
void InjectWheel(CWnd& window, POINT point, int delta);
// The deepest visible child of the window that holds the point (the window itself if none).
CWnd* ChildWindowFromPoint(CWnd& window, POINT point);

constexpr uint32_t CF_TEXT = 1;
constexpr uint32_t CF_BITMAP = 2;
constexpr uint32_t CF_METAFILEPICT = 3;
constexpr uint32_t CF_DIB = 8;
constexpr uint32_t CF_UNICODETEXT = 13;
constexpr uint32_t CF_ENHMETAFILE = 14;

// The process clipboard: typed formats, each a block of bytes.
class Clipboard {
public:
    static bool Open(CWnd* owner);
    static bool Close();
    static bool Empty();
    static bool SetData(uint32_t format, std::vector<uint8_t> bytes);
    static std::optional<std::vector<uint8_t>> GetData(uint32_t format);
    static bool IsFormatAvailable(uint32_t format);
    static std::vector<uint32_t> Formats();
    // A named format's number, the same for the same name (from 0xC000 up).
    static uint32_t RegisterFormat(const std::string& name);
    // Clears the clipboard and its registered formats (tests).
    static void Reset();
};

constexpr uint16_t IDC_ARROW = 32512;
constexpr uint16_t IDC_WAIT = 32514;

// The cursor shown; resource ids of the engine's cursors or the standard ones.
uint16_t SetCursor(uint16_t cursorId);
uint16_t GetCursor();

// Every MessageBeep, in order (tests read and clear it).
void MessageBeep(uint32_t type);
std::vector<uint32_t> Beeps();
void ClearBeeps();

// A file chooser: open or save, the filter, the default extension and the name proposed.
class CFileDialog {
public:
    CFileDialog(bool open, const char* defaultExt, const char* fileName, uint32_t flags, const char* filter);
    int DoModal();
    CString GetPathName() const { return CString(m_path); }
    bool IsOpen() const { return m_open; }
    const std::string& DefaultExt() const { return m_defaultExt; }
    const std::string& FileName() const { return m_fileName; }
    const std::string& Filter() const { return m_filter; }
    uint32_t Flags() const { return m_flags; }

private:
    bool m_open;
    std::string m_defaultExt, m_fileName, m_filter, m_path;
    uint32_t m_flags;
};

// The file choosers run while it lives get their answer from it: a path, or nothing to
// cancel. Without a script a chooser is cancelled.
class ScopedFileChooserScript {
public:
    explicit ScopedFileChooserScript(std::function<std::optional<std::string>(const CFileDialog&)> script);
    ~ScopedFileChooserScript();
    ScopedFileChooserScript(const ScopedFileChooserScript&) = delete;
    ScopedFileChooserScript& operator=(const ScopedFileChooserScript&) = delete;

private:
    friend class CFileDialog;
    std::function<std::optional<std::string>(const CFileDialog&)> m_script;
    ScopedFileChooserScript* m_outer;
};

} // namespace ui
