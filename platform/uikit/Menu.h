#pragma once
// Menus built from the engine's menu templates, popup menus answered by a test script, and
// accelerator tables.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/Wnd.h"
#include "platform/win/ResourceScript.h"

namespace ui {

constexpr uint32_t MF_BYCOMMAND = 0x0000;
constexpr uint32_t MF_BYPOSITION = 0x0400;
constexpr uint32_t MF_ENABLED = 0x0000;
constexpr uint32_t MF_GRAYED = 0x0001;
constexpr uint32_t MF_UNCHECKED = 0x0000;
constexpr uint32_t MF_CHECKED = 0x0008;
constexpr uint32_t TPM_RETURNCMD = 0x0100;
constexpr uint32_t kMenuError = 0xFFFFFFFF;

class CMenu {
public:
    struct Item {
        uint32_t id = 0;
        std::string text;
        bool separator = false;
        bool grayed = false;
        bool checked = false;
        std::unique_ptr<CMenu> popup;
    };

    // From the template in the thread's language; false when there is none.
    bool LoadMenu(uint16_t id);
    void Build(const std::vector<win::MenuItemTemplate>& items);
    void AppendMenu(uint32_t id, const char* text);
    void AppendSeparator();

    int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
    CMenu* GetSubMenu(int position) const;
    uint32_t GetMenuItemID(int position) const;
    const Item* ItemAt(int position) const;
    // The item with the command id, in this menu or its pop-ups.
    Item* Find(uint32_t id);
    const Item* Find(uint32_t id) const;
    // The previous state (MF_GRAYED / MF_CHECKED), kMenuError when the item is missing.
    uint32_t EnableMenuItem(uint32_t item, uint32_t flags);
    uint32_t CheckMenuItem(uint32_t item, uint32_t flags);
    bool SetDefaultItem(uint32_t id) { m_default = id; return Find(id) != nullptr; }
    uint32_t GetDefaultItem() const { return m_default; }
    bool SetMenuItemText(uint32_t id, const char* text);
    // Runs the owner's update handlers on every command item, as before a menu opens.
    void UpdateFrom(CCmdTarget& owner);

    // The command chosen by the script (0: the menu was dismissed; a greyed item is not
    // chosen). With TPM_RETURNCMD it is returned, else sent to the owner as WM_COMMAND.
    uint32_t TrackPopupMenu(uint32_t flags, int32_t x, int32_t y, CWnd* owner);

private:
    Item* ItemFor(uint32_t item, uint32_t flags);
    std::vector<Item> m_items;
    uint32_t m_default = 0;
};

// The popup menus tracked while it lives are answered by it: it sees the menu (updated by
// the owner's handlers) and the point and gives the command chosen, 0 to dismiss.
class ScopedMenuScript {
public:
    explicit ScopedMenuScript(std::function<uint32_t(const CMenu&, POINT)> script);
    ~ScopedMenuScript();
    ScopedMenuScript(const ScopedMenuScript&) = delete;
    ScopedMenuScript& operator=(const ScopedMenuScript&) = delete;

private:
    friend class CMenu;
    std::function<uint32_t(const CMenu&, POINT)> m_script;
    ScopedMenuScript* m_outer;
};

class CAcceleratorTable {
public:
    bool Load(uint16_t id);
    // The command of a virtual key pressed with the current modifier keys; 0 when none.
    uint32_t Translate(uint16_t virtualKey) const;
    const std::vector<win::AcceleratorEntry>& Entries() const { return m_entries; }

private:
    std::vector<win::AcceleratorEntry> m_entries;
};

} // namespace ui
