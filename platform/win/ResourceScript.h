#pragma once
// Dialog templates, menus and accelerator tables written as text. The resource compiler reads
// the UTF-8 files of the tree, checks them and stores each definition's text (code page 1252)
// as the resource; the window layer reads a resource back with the same parser.
//
//   dialog ID "title" x y width height          menu ID                 accelerators ID
//     KIND ID "text" x y width height [words]     popup "text"            key VK [ctrl] [shift] [alt] COMMAND
//     ... list "a;b;c" adds a drop-down's items     item ID "text"        end
//   end                                             separator
//                                                 end ... end
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace win {

constexpr uint16_t RT_MENU = 4;
constexpr uint16_t RT_DIALOG = 5;
constexpr uint16_t RT_ACCELERATOR = 9;
constexpr uint16_t RT_GROUP_CURSOR = 12;
constexpr uint16_t RT_GROUP_ICON = 14;
// Our number for the named resource type "TXT" (the modules here key types by number).
constexpr uint16_t RT_TXT = 0xF001;

struct DialogItemTemplate {
    std::string kind; // button, defbutton, check, radio, group, edit, static, icon, combo, list, spin, progress, scroll
    uint16_t id = 0;
    std::string text;
    int32_t x = 0, y = 0, width = 0, height = 0;
    std::vector<std::string> words; // style words: "first" starts a radio group, "number", "disabled", ...
    std::vector<std::string> list;  // initial items of a drop-down list
    bool Has(std::string_view word) const;
};

struct DialogTemplate {
    uint16_t id = 0;
    std::string title;
    int32_t x = 0, y = 0, width = 0, height = 0;
    std::vector<DialogItemTemplate> items;
    const DialogItemTemplate* Item(uint16_t itemId) const;
};

struct MenuItemTemplate {
    uint16_t id = 0;
    std::string text;
    bool separator = false;
    bool popup = false;
    std::vector<MenuItemTemplate> items;
};

struct MenuTemplate {
    uint16_t id = 0;
    std::vector<MenuItemTemplate> items;
};

constexpr uint8_t FVIRTKEY = 0x01;
constexpr uint8_t FSHIFT = 0x04;
constexpr uint8_t FCONTROL = 0x08;
constexpr uint8_t FALT = 0x10;

struct AcceleratorEntry {
    uint8_t flags = 0;
    uint16_t key = 0;
    uint16_t command = 0;
};

struct AcceleratorTable {
    uint16_t id = 0;
    std::vector<AcceleratorEntry> entries;
};

// An icon or cursor picture drawn from shapes:
//   icon ID width height | cursor ID width height
//     rect x y width height FILL PEN | ellipse x y width height FILL PEN | line x1 y1 x2 y2 PEN
//     hotspot x y            (cursors; colours are #RRGGBB or none)
//   end
// (a line whose first character other than blanks is '#' is a comment), and a text resource taken from a file beside the script:  text ID "file"
struct PictureShape {
    enum class Kind { kRect, kEllipse, kLine };
    static constexpr uint32_t kNone = 0xFFFFFFFF;
    Kind kind = Kind::kRect;
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint32_t fill = kNone; // COLORREF (red in the low byte) or kNone
    uint32_t pen = kNone;
};

struct PictureTemplate {
    uint16_t id = 0;
    bool cursor = false;
    int32_t width = 0, height = 0;
    int32_t hotspotX = 0, hotspotY = 0;
    std::vector<PictureShape> shapes;
};

struct TextResource {
    uint16_t id = 0;
    std::string file;
};

struct ResourceScript {
    struct Block {
        uint16_t type;
        uint16_t id;
        std::string text; // the definition's own lines
    };
    std::vector<DialogTemplate> dialogs;
    std::vector<MenuTemplate> menus;
    std::vector<AcceleratorTable> accelerators;
    std::vector<PictureTemplate> pictures;
    std::vector<TextResource> texts; // their blocks hold the file name until the compiler reads it
    std::vector<Block> blocks; // in file order
};

// Parses a whole script; on failure `error` names the line and the fault.
bool ParseResourceScript(std::string_view text, ResourceScript& script, std::string& error);

// One stored resource read back; false when the bytes hold no such definition.
bool ReadDialogTemplate(std::string_view bytes, DialogTemplate& dialog);
bool ReadMenuTemplate(std::string_view bytes, MenuTemplate& menu);
bool ReadAcceleratorTable(std::string_view bytes, AcceleratorTable& table);
bool ReadPictureTemplate(std::string_view bytes, PictureTemplate& picture);

} // namespace win
