#pragma once
// The handle of a window as interfaces pass it; the window layer gives it meaning.
struct HWND__;
using HWND = HWND__*;
