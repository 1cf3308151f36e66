#pragma once
// The engine's front door: start-up and shut-down around the host's use, the call that turns
// a request into a report run, and the process-wide switches the host sets.
#include <atomic>
#include <cstdint>

#include "engine/services/ReportDocuments.h"
#include "platform/win/WindowHandles.h"

class CWinApp;
class ILinkEngineFactory;

using UseToolBarFunc = int (*)(int);

// The host's toolbar hook, read by the preview frame.
extern std::atomic<UseToolBarFunc> g_pUseToolBarFunc;
// Whether pages draw bar codes.
extern std::atomic<bool> g_bBarCodesEnabled;

// Once until ExitPrn: keeps the interactive flag and starts the printers and the print queue.
void InitPrn(bool interactive);
// Stops every worker and empties the declared printers; nothing unless initialised. Documents
// still open are left alone.
void ExitPrn();

// The run of `request`, which the engine owns from this call on. With `document` the run is
// only added to it; otherwise a new document is made, printed (direct != 0) or previewed
// (interactive and direct == 0), given the run, closed and released. A request that asks for a
// CSV data export is neither printed nor previewed. Returns 1 when the run was handed to a
// document that will do it; 0 when it was cancelled at once: the given document was already
// aborted, no document system is installed, or nothing would read the run (no print job, no
// preview and no CSV export), in which case its callback is never called.
int CreateReport(CWinApp* application, DDico* dictionary, const CListFormat* formats, HWND parent,
                 const char* modelName, ReportCallback callback, SPrintBase* request, ICompositeDoc* document,
                 int direct);
// The same with the preview in the host's own view, which takes the new document.
int CreateReport(CWinApp* application, DDico* dictionary, const CListFormat* formats, HWND parent,
                 const char* modelName, ReportCallback callback, SPrintBase* request, ICompositeDoc* document,
                 IApView* view);

int AddRubricToReport(const char* name, const void* data, SPrintBase* request);
const void* FindRubricToReport(const char* name, const SPrintBase* request);

// Returns the previous hook.
UseToolBarFunc SetUseToolBarFunc(UseToolBarFunc function);

namespace NUVPrn {
// Null brings back the default factory.
void SetLinkEngineFactory(ILinkEngineFactory* factory);
ILinkEngineFactory& GetLinkEngineFactory();
// Returns the previous value.
bool EnableBarCodes(bool enable);
bool AreBarCodesEnabled();
// True until InitPrn says otherwise.
bool IsInteractive();
bool IsInitialised();
} // namespace NUVPrn

// The post action of a print job from the request's flags 0x08, 0x10 and 0x20.
PrintPostAction PostActionFromFlags(uint32_t flags);
