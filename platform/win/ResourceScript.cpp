#include "platform/win/ResourceScript.h"

#include <charconv>

namespace win {

bool DialogItemTemplate::Has(std::string_view word) const
{
    for (const std::string& w : words)
        if (w == word)
            return true;
    return false;
}

const DialogItemTemplate* DialogTemplate::Item(uint16_t itemId) const
{
    for (const DialogItemTemplate& item : items)
        if (item.id == itemId)
            return &item;
    return nullptr;
}

namespace {

struct Token {
    std::string text;
    bool quoted = false;
};

bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error)
{
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#' && tokens.empty()) {
            break; // a comment line; '#' inside a line starts a colour
        } else if (c == '"') {
            Token t{"", true};
            ++i;
            for (;; ++i) {
                if (i >= line.size()) {
                    error = "unterminated text";
                    return false;
                }
                if (line[i] == '"')
                    break;
                if (line[i] == '\\' && i + 1 < line.size()) {
                    const char e = line[++i];
                    t.text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    t.text += line[i];
                }
            }
            ++i;
            tokens.push_back(std::move(t));
        } else {
            Token t;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '"')
                t.text += line[i++];
            tokens.push_back(std::move(t));
        }
    }
    return true;
}

bool Number(const Token& t, int32_t& value)
{
    if (t.quoted || t.text.empty())
        return false;
    int base = 10;
    std::string_view s = t.text;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    const char* end = s.data() + s.size();
    const auto [p, ec] = std::from_chars(s.data(), end, value, base);
    return ec == std::errc() && p == end;
}

bool Id(const Token& t, uint16_t& id)
{
    int32_t v = 0;
    if (!Number(t, v) || v < 0 || v > 0xFFFF)
        return false;
    id = static_cast<uint16_t>(v);
    return true;
}

std::vector<std::string> SplitList(const std::string& text)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t semi = text.find(';', start);
        items.push_back(text.substr(start, semi - start));
        if (semi == std::string::npos)
            return items;
        start = semi + 1;
    }
}

class Parser {
public:
    Parser(std::string_view text, ResourceScript& script) : m_text(text), m_script(script) {}

    bool Run(std::string& error)
    {
        std::vector<Token> t;
        while (Next(t, error)) {
            if (t.empty())
                continue;
            m_blockStart = m_lineStart;
            bool ok = false;
            if (t[0].text == "dialog")
                ok = Dialog(t);
            else if (t[0].text == "menu")
                ok = Menu(t);
            else if (t[0].text == "accelerators")
                ok = Accelerators(t);
            else if (t[0].text == "icon" || t[0].text == "cursor")
                ok = Picture(t);
            else if (t[0].text == "text")
                ok = Text(t);
            else
                m_error = "unknown definition '" + t[0].text + "'";
            if (!ok) {
                error = "line " + std::to_string(m_line) + ": " + m_error;
                return false;
            }
        }
        if (!error.empty())
            error = "line " + std::to_string(m_line) + ": " + error;
        return error.empty();
    }

private:
    bool Next(std::vector<Token>& tokens, std::string& error)
    {
        tokens.clear();
        if (m_pos >= m_text.size())
            return false;
        m_lineStart = m_pos;
        std::size_t end = m_text.find('\n', m_pos);
        if (end == std::string_view::npos)
            end = m_text.size();
        const std::string_view line = m_text.substr(m_pos, end - m_pos);
        m_pos = end + 1;
        ++m_line;
        return Tokenize(line, tokens, error);
    }

    bool Body(std::vector<Token>& t)
    {
        std::string error;
        for (;;) {
            if (!Next(t, error)) {
                m_error = error.empty() ? "missing 'end'" : error;
                return false;
            }
            if (!t.empty())
                return true;
        }
    }

    void EndBlock(uint16_t type, uint16_t id)
    {
        const std::size_t end = std::min(m_pos, m_text.size());
        m_script.blocks.push_back({type, id, std::string(m_text.substr(m_blockStart, end - m_blockStart))});
    }

    bool Fail(std::string message)
    {
        m_error = std::move(message);
        return false;
    }

    bool Dialog(std::vector<Token>& t)
    {
        DialogTemplate d;
        if (t.size() != 7 || !Id(t[1], d.id) || !t[2].quoted || !Number(t[3], d.x) || !Number(t[4], d.y) ||
            !Number(t[5], d.width) || !Number(t[6], d.height))
            return Fail("expected: dialog ID \"title\" x y width height");
        d.title = t[2].text;
        while (Body(t)) {
            if (t[0].text == "end") {
                m_script.dialogs.push_back(std::move(d));
                EndBlock(RT_DIALOG, m_script.dialogs.back().id);
                return true;
            }
            DialogItemTemplate item;
            item.kind = t[0].text;
            if (t.size() < 7 || !Id(t[1], item.id) || !t[2].quoted || !Number(t[3], item.x) ||
                !Number(t[4], item.y) || !Number(t[5], item.width) || !Number(t[6], item.height))
                return Fail("expected: KIND ID \"text\" x y width height [words]");
            item.text = t[2].text;
            for (std::size_t i = 7; i < t.size(); ++i) {
                if (t[i].text == "list" && i + 1 < t.size() && t[i + 1].quoted) {
                    item.list = SplitList(t[++i].text);
                } else if (t[i].quoted) {
                    return Fail("unexpected text after the control's rectangle");
                } else {
                    item.words.push_back(t[i].text);
                }
            }
            d.items.push_back(std::move(item));
        }
        return false;
    }

    bool MenuItems(std::vector<Token>& t, std::vector<MenuItemTemplate>& items)
    {
        while (Body(t)) {
            if (t[0].text == "end")
                return true;
            MenuItemTemplate item;
            if (t[0].text == "separator" && t.size() == 1) {
                item.separator = true;
            } else if (t[0].text == "popup" && t.size() == 2 && t[1].quoted) {
                item.popup = true;
                item.text = t[1].text;
                if (!MenuItems(t, item.items))
                    return false;
            } else if (t[0].text == "item" && t.size() == 3 && Id(t[1], item.id) && t[2].quoted) {
                item.text = t[2].text;
            } else {
                return Fail("expected: item ID \"text\", popup \"text\", separator or end");
            }
            items.push_back(std::move(item));
        }
        return false;
    }

    bool Menu(std::vector<Token>& t)
    {
        MenuTemplate m;
        if (t.size() != 2 || !Id(t[1], m.id))
            return Fail("expected: menu ID");
        if (!MenuItems(t, m.items))
            return false;
        m_script.menus.push_back(std::move(m));
        EndBlock(RT_MENU, m_script.menus.back().id);
        return true;
    }

    bool Accelerators(std::vector<Token>& t)
    {
        AcceleratorTable a;
        if (t.size() != 2 || !Id(t[1], a.id))
            return Fail("expected: accelerators ID");
        while (Body(t)) {
            if (t[0].text == "end") {
                m_script.accelerators.push_back(std::move(a));
                EndBlock(RT_ACCELERATOR, m_script.accelerators.back().id);
                return true;
            }
            AcceleratorEntry e;
            e.flags = FVIRTKEY;
            if (t[0].text != "key" || t.size() < 3 || !Id(t[1], e.key) || !Id(t.back(), e.command))
                return Fail("expected: key VK [ctrl] [shift] [alt] COMMAND");
            for (std::size_t i = 2; i + 1 < t.size(); ++i) {
                if (t[i].text == "ctrl")
                    e.flags |= FCONTROL;
                else if (t[i].text == "shift")
                    e.flags |= FSHIFT;
                else if (t[i].text == "alt")
                    e.flags |= FALT;
                else
                    return Fail("unknown key modifier '" + t[i].text + "'");
            }
            a.entries.push_back(e);
        }
        return false;
    }

    static bool Colour(const Token& t, uint32_t& colour)
    {
        if (t.text == "none") {
            colour = PictureShape::kNone;
            return true;
        }
        if (t.quoted || t.text.size() != 7 || t.text[0] != '#')
            return false;
        uint32_t rgb = 0;
        const auto [p, ec] = std::from_chars(t.text.data() + 1, t.text.data() + 7, rgb, 16);
        if (ec != std::errc() || p != t.text.data() + 7)
            return false;
        colour = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
        return true;
    }

    bool Picture(std::vector<Token>& t)
    {
        PictureTemplate p;
        p.cursor = t[0].text == "cursor";
        if (t.size() != 4 || !Id(t[1], p.id) || !Number(t[2], p.width) || !Number(t[3], p.height) || p.width <= 0 ||
            p.height <= 0)
            return Fail("expected: icon ID width height");
        while (Body(t)) {
            if (t[0].text == "end") {
                m_script.pictures.push_back(std::move(p));
                const PictureTemplate& done = m_script.pictures.back();
                EndBlock(done.cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON, done.id);
                return true;
            }
            PictureShape shape;
            int32_t v[4] = {};
            const std::string& k = t[0].text;
            if (k == "hotspot" && t.size() == 3 && Number(t[1], p.hotspotX) && Number(t[2], p.hotspotY))
                continue;
            if ((k == "rect" || k == "ellipse") && t.size() == 7 && Number(t[1], v[0]) && Number(t[2], v[1]) &&
                Number(t[3], v[2]) && Number(t[4], v[3]) && Colour(t[5], shape.fill) && Colour(t[6], shape.pen)) {
                shape.kind = k == "rect" ? PictureShape::Kind::kRect : PictureShape::Kind::kEllipse;
                shape.x1 = v[0], shape.y1 = v[1], shape.x2 = v[0] + v[2], shape.y2 = v[1] + v[3];
            } else if (k == "line" && t.size() == 6 && Number(t[1], v[0]) && Number(t[2], v[1]) && Number(t[3], v[2]) &&
                       Number(t[4], v[3]) && Colour(t[5], shape.pen)) {
                shape.kind = PictureShape::Kind::kLine;
                shape.x1 = v[0], shape.y1 = v[1], shape.x2 = v[2], shape.y2 = v[3];
            } else {
                return Fail("expected: rect, ellipse, line, hotspot or end");
            }
            p.shapes.push_back(shape);
        }
        return false;
    }

    bool Text(std::vector<Token>& t)
    {
        TextResource r;
        if (t.size() != 3 || !Id(t[1], r.id) || !t[2].quoted || t[2].text.empty())
            return Fail("expected: text ID \"file\"");
        r.file = t[2].text;
        m_script.texts.push_back(r);
        m_script.blocks.push_back({RT_TXT, r.id, r.file});
        return true;
    }

    std::string_view m_text;
    ResourceScript& m_script;
    std::size_t m_pos = 0;
    std::size_t m_lineStart = 0;
    std::size_t m_blockStart = 0;
    int m_line = 0;
    std::string m_error;
};

} // namespace

bool ParseResourceScript(std::string_view text, ResourceScript& script, std::string& error)
{
    error.clear();
    return Parser(text, script).Run(error);
}

bool ReadDialogTemplate(std::string_view bytes, DialogTemplate& dialog)
{
    ResourceScript s;
    std::string error;
    if (!ParseResourceScript(bytes, s, error) || s.dialogs.size() != 1)
        return false;
    dialog = std::move(s.dialogs[0]);
    return true;
}

bool ReadMenuTemplate(std::string_view bytes, MenuTemplate& menu)
{
    ResourceScript s;
    std::string error;
    if (!ParseResourceScript(bytes, s, error) || s.menus.size() != 1)
        return false;
    menu = std::move(s.menus[0]);
    return true;
}

bool ReadAcceleratorTable(std::string_view bytes, AcceleratorTable& table)
{
    ResourceScript s;
    std::string error;
    if (!ParseResourceScript(bytes, s, error) || s.accelerators.size() != 1)
        return false;
    table = std::move(s.accelerators[0]);
    return true;
}

bool ReadPictureTemplate(std::string_view bytes, PictureTemplate& picture)
{
    ResourceScript s;
    std::string error;
    if (!ParseResourceScript(bytes, s, error) || s.pictures.size() != 1)
        return false;
    picture = std::move(s.pictures[0]);
    return true;
}

} // namespace win
