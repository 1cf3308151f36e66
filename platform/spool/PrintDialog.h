#pragma once
// The print set-up dialog as the engine calls it: the current settings and names go in as
// a DEVMODE block and a DEVNAMES block, and the dialog answers with the user's choice, a
// cancel, or a failure with its extended error. The window layer (or a test) installs the
// dialog; without one, every dialog is cancelled, so nothing waits on a user.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/sys/GlobalMemory.h"
#include "platform/win/WindowHandles.h"

namespace spool {

// The extended errors of the print dialog. The engine has always taken 0x1007 for "printer
// not found"; the system's constant of that name is 0x100B. Both are read as it.
constexpr uint32_t PDERR_NODEVICES = 0x1007;
constexpr uint32_t PDERR_PRINTERNOTFOUND = 0x100B;
constexpr uint32_t kPrinterNotFound = PDERR_NODEVICES;
inline bool IsPrinterNotFound(uint32_t error) { return error == kPrinterNotFound || error == PDERR_PRINTERNOTFOUND; }

struct PrintDialogRequest {
    HWND owner = nullptr;
    bool extended = false;  // PrintDlgEx, else PrintDlg
    uint32_t flags = 0;
    uint32_t exclusionFlags = 0;
    uint16_t copies = 1;
    std::unique_ptr<sys::GlobalBlock> devMode;  // may be null
    std::unique_ptr<sys::GlobalBlock> devNames; // may be null
};

struct PrintDialogAnswer {
    bool confirmed = false;
    uint32_t extendedError = 0; // when not confirmed: 0 for a cancel
    std::unique_ptr<sys::GlobalBlock> devMode;
    std::unique_ptr<sys::GlobalBlock> devNames;
};

using PrintDialogHook = std::function<PrintDialogAnswer(PrintDialogRequest&)>;

// Installs the dialog (an empty hook: none). Install before the threads that use it start.
void SetPrintDialogHook(PrintDialogHook hook);
// Runs the installed dialog on the calling thread; a cancel when none is installed.
PrintDialogAnswer RunPrintDialog(PrintDialogRequest& request);

} // namespace spool
