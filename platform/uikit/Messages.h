#pragma once
// The window messages and notifications of the window layer, numbered as Windows numbers them.
#include <cstdint>

namespace ui {

constexpr uint32_t WM_SETTEXT = 0x000C;
constexpr uint32_t WM_GETTEXT = 0x000D;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_INITDIALOG = 0x0110;
constexpr uint32_t WM_COMMAND = 0x0111;
constexpr uint32_t WM_TIMER = 0x0113;
constexpr uint32_t WM_HSCROLL = 0x0114;
constexpr uint32_t WM_VSCROLL = 0x0115;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
constexpr uint32_t WM_NOTIFY = 0x004E;
constexpr uint32_t WM_USER = 0x0400;
// Ours: the interface language changed; windows built from templates reload their texts.
constexpr uint32_t WM_UI_LANGUAGECHANGED = WM_USER + 0x7F00;

// Control notifications (the high word of WM_COMMAND's first parameter).
constexpr uint32_t BN_CLICKED = 0;
constexpr uint32_t EN_CHANGE = 0x0300;
constexpr uint32_t CBN_SELCHANGE = 1;

// Modifier bits of mouse messages.
constexpr uint32_t MK_LBUTTON = 0x0001;
constexpr uint32_t MK_RBUTTON = 0x0002;
constexpr uint32_t MK_SHIFT = 0x0004;
constexpr uint32_t MK_CONTROL = 0x0008;

// Style bits.
constexpr uint32_t WS_CHILD = 0x40000000;
constexpr uint32_t WS_VISIBLE = 0x10000000;
constexpr uint32_t WS_DISABLED = 0x08000000;
constexpr uint32_t WS_GROUP = 0x00020000;
constexpr uint32_t WS_TABSTOP = 0x00010000;
constexpr uint32_t ES_NUMBER = 0x2000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

} // namespace ui
