#include "platform/uikit/Menu.h"

#include "platform/uikit/Frame.h"
#include "platform/uikit/Input.h"
#include "platform/win/Resources.h"

namespace ui {

namespace {

ScopedMenuScript*& CurrentScript()
{
    static ScopedMenuScript* current = nullptr;
    return current;
}

const win::ResourceData* FindResource(uint16_t type, uint16_t id)
{
    return win::FindResourceHandle(id, type)->FindDefault(type, id);
}

std::string_view Text(const win::ResourceData* data)
{
    return {reinterpret_cast<const char*>(data->bytes), data->size};
}

// Sets a menu item's state from the handlers, as the framework's menu update does.
class MenuItemCmdUI : public CCmdUI {
public:
    explicit MenuItemCmdUI(CMenu::Item& item) : m_item(item) {}
    void Enable(bool on) override
    {
        CCmdUI::Enable(on);
        m_item.grayed = !on;
    }
    void SetCheck(int check) override
    {
        CCmdUI::SetCheck(check);
        m_item.checked = check != 0;
    }
    void SetText(const char* text) override
    {
        CCmdUI::SetText(text);
        m_item.text = text ? text : "";
    }

private:
    CMenu::Item& m_item;
};

} // namespace

bool CMenu::LoadMenu(uint16_t id)
{
    const win::ResourceData* data = FindResource(win::RT_MENU, id);
    win::MenuTemplate t;
    if (!data || !win::ReadMenuTemplate(Text(data), t))
        return false;
    Build(t.items);
    return true;
}

void CMenu::Build(const std::vector<win::MenuItemTemplate>& items)
{
    m_items.clear();
    for (const win::MenuItemTemplate& t : items) {
        Item item;
        item.id = t.id;
        item.text = t.text;
        item.separator = t.separator;
        if (t.popup) {
            item.popup = std::make_unique<CMenu>();
            item.popup->Build(t.items);
        }
        m_items.push_back(std::move(item));
    }
}

void CMenu::AppendMenu(uint32_t id, const char* text)
{
    Item item;
    item.id = id;
    item.text = text ? text : "";
    m_items.push_back(std::move(item));
}

void CMenu::AppendSeparator()
{
    Item item;
    item.separator = true;
    m_items.push_back(std::move(item));
}

CMenu* CMenu::GetSubMenu(int position) const
{
    const Item* item = ItemAt(position);
    return item ? item->popup.get() : nullptr;
}

uint32_t CMenu::GetMenuItemID(int position) const
{
    const Item* item = ItemAt(position);
    if (!item)
        return kMenuError;
    return item->popup ? kMenuError : item->id;
}

const CMenu::Item* CMenu::ItemAt(int position) const
{
    return position >= 0 && position < GetMenuItemCount() ? &m_items[position] : nullptr;
}

CMenu::Item* CMenu::Find(uint32_t id)
{
    for (Item& item : m_items) {
        if (item.popup) {
            if (Item* inner = item.popup->Find(id))
                return inner;
        } else if (!item.separator && item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

const CMenu::Item* CMenu::Find(uint32_t id) const { return const_cast<CMenu*>(this)->Find(id); }

CMenu::Item* CMenu::ItemFor(uint32_t item, uint32_t flags)
{
    if (flags & MF_BYPOSITION)
        return item < m_items.size() ? &m_items[item] : nullptr;
    return Find(item);
}

uint32_t CMenu::EnableMenuItem(uint32_t item, uint32_t flags)
{
    Item* found = ItemFor(item, flags);
    if (!found)
        return kMenuError;
    const uint32_t previous = found->grayed ? MF_GRAYED : MF_ENABLED;
    found->grayed = (flags & MF_GRAYED) != 0;
    return previous;
}

uint32_t CMenu::CheckMenuItem(uint32_t item, uint32_t flags)
{
    Item* found = ItemFor(item, flags);
    if (!found)
        return kMenuError;
    const uint32_t previous = found->checked ? MF_CHECKED : MF_UNCHECKED;
    found->checked = (flags & MF_CHECKED) != 0;
    return previous;
}

bool CMenu::SetMenuItemText(uint32_t id, const char* text)
{
    Item* found = Find(id);
    if (found)
        found->text = text ? text : "";
    return found != nullptr;
}

void CMenu::UpdateFrom(CCmdTarget& owner)
{
    for (Item& item : m_items) {
        if (item.popup) {
            item.popup->UpdateFrom(owner);
        } else if (!item.separator) {
            MenuItemCmdUI state(item);
            owner.OnCmdMsg(item.id, 0, &state);
        }
    }
}

uint32_t CMenu::TrackPopupMenu(uint32_t flags, int32_t x, int32_t y, CWnd* owner)
{
    // The items are updated through the owner's frame, which routes to its active view, as
    // the framework's frame does when a pop-up opens; an owner without frame updates alone.
    CWnd* top = owner;
    while (top && top->GetParent())
        top = top->GetParent();
    if (auto* frame = dynamic_cast<CFrameWnd*>(top))
        UpdateFrom(*frame);
    else if (owner)
        UpdateFrom(*owner);
    ScopedMenuScript* script = CurrentScript();
    uint32_t chosen = script ? script->m_script(*this, POINT{x, y}) : 0;
    const Item* item = chosen ? Find(chosen) : nullptr;
    if (!item || item->grayed)
        chosen = 0;
    if (flags & TPM_RETURNCMD)
        return chosen;
    if (chosen && owner)
        owner->PostMessage(WM_COMMAND, chosen, 0);
    return chosen != 0;
}

ScopedMenuScript::ScopedMenuScript(std::function<uint32_t(const CMenu&, POINT)> script)
    : m_script(std::move(script)), m_outer(CurrentScript())
{
    CurrentScript() = this;
}

ScopedMenuScript::~ScopedMenuScript() { CurrentScript() = m_outer; }

bool CAcceleratorTable::Load(uint16_t id)
{
    const win::ResourceData* data = FindResource(win::RT_ACCELERATOR, id);
    win::AcceleratorTable t;
    if (!data || !win::ReadAcceleratorTable(Text(data), t))
        return false;
    m_entries = std::move(t.entries);
    return true;
}

uint32_t CAcceleratorTable::Translate(uint16_t virtualKey) const
{
    const bool ctrl = IsKeyDown(VK_CONTROL), shift = IsKeyDown(VK_SHIFT), alt = IsKeyDown(VK_MENU);
    for (const win::AcceleratorEntry& e : m_entries)
        if (e.key == virtualKey && ((e.flags & win::FCONTROL) != 0) == ctrl &&
            ((e.flags & win::FSHIFT) != 0) == shift && ((e.flags & win::FALT) != 0) == alt)
            return e.command;
    return 0;
}

} // namespace ui
