#pragma once
// Static message maps: each class lists its handlers in a constant table that chains to its
// base class's table; a command goes to the first entry that matches its id and code.
#include <cstdint>
#include <span>
#include <string>

namespace ui {

class CCmdTarget;
class CCmdUI;

struct MapCall {
    uint32_t id = 0;
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
    CCmdUI* cmdUI = nullptr;
    intptr_t result = 0;
};

struct MessageMapEntry {
    enum class Kind { kMessage, kCommand, kUpdate, kNotify };
    Kind kind;
    uint32_t message; // message (kMessage) or notification code (kNotify)
    uint32_t first;   // command or control ids, inclusive
    uint32_t last;
    void (*call)(CCmdTarget&, MapCall&);
};

struct MessageMap {
    const MessageMap* base;
    std::span<const MessageMapEntry> entries;
};

// The state a handler gives a command's interface object (menu item, control, pane).
class CCmdUI {
public:
    uint32_t m_nID = 0;
    bool m_handled = false;

    virtual ~CCmdUI() = default;
    virtual void Enable(bool on = true) { m_enabled = on; m_handled = true; }
    virtual void SetCheck(int check = 1) { m_check = check; m_handled = true; }
    virtual void SetText(const char* text) { m_text = text; m_hasText = true; m_handled = true; }

    bool Enabled() const { return m_enabled; }
    int Check() const { return m_check; }
    bool HasText() const { return m_hasText; }
    const std::string& Text() const { return m_text; }

private:
    bool m_enabled = true;
    int m_check = 0;
    bool m_hasText = false;
    std::string m_text;
};

namespace detail {
template <class F>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
    using Class = C;
};
template <auto F>
using ClassOf = typename MemberOf<decltype(F)>::Class;
} // namespace detail

// void C::F()
template <auto F>
constexpr MessageMapEntry OnCommand(uint32_t id)
{
    return {MessageMapEntry::Kind::kCommand, 0, id, id,
            [](CCmdTarget& t, MapCall&) { (static_cast<detail::ClassOf<F>&>(t).*F)(); }};
}
// void C::F(uint32_t id)
template <auto F>
constexpr MessageMapEntry OnCommandRange(uint32_t first, uint32_t last)
{
    return {MessageMapEntry::Kind::kCommand, 0, first, last,
            [](CCmdTarget& t, MapCall& c) { (static_cast<detail::ClassOf<F>&>(t).*F)(c.id); }};
}
// void C::F(CCmdUI*)
template <auto F>
constexpr MessageMapEntry OnUpdate(uint32_t id)
{
    return {MessageMapEntry::Kind::kUpdate, 0, id, id,
            [](CCmdTarget& t, MapCall& c) { (static_cast<detail::ClassOf<F>&>(t).*F)(c.cmdUI); }};
}
template <auto F>
constexpr MessageMapEntry OnUpdateRange(uint32_t first, uint32_t last)
{
    return {MessageMapEntry::Kind::kUpdate, 0, first, last,
            [](CCmdTarget& t, MapCall& c) { (static_cast<detail::ClassOf<F>&>(t).*F)(c.cmdUI); }};
}
// void C::F(), for a control's notification (BN_CLICKED is a command)
template <auto F>
constexpr MessageMapEntry OnNotify(uint32_t code, uint32_t id)
{
    return {MessageMapEntry::Kind::kNotify, code, id, id,
            [](CCmdTarget& t, MapCall&) { (static_cast<detail::ClassOf<F>&>(t).*F)(); }};
}
// intptr_t C::F(uintptr_t, intptr_t)
template <auto F>
constexpr MessageMapEntry OnMessage(uint32_t message)
{
    return {MessageMapEntry::Kind::kMessage, message, 0, 0, [](CCmdTarget& t, MapCall& c) {
                c.result = (static_cast<detail::ClassOf<F>&>(t).*F)(c.wParam, c.lParam);
            }};
}

// Anything that receives commands.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    virtual const MessageMap* GetMessageMap() const;
    // A command (code 0), a control notification, or with `cmdUI` the update of a command's
    // interface object. True when a handler took it.
    virtual bool OnCmdMsg(uint32_t id, uint32_t code, CCmdUI* cmdUI);

protected:
    bool DispatchFromMap(MessageMapEntry::Kind kind, uint32_t code, MapCall& call);
};

} // namespace ui
