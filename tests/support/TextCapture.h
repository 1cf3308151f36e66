#pragma once
// A context that keeps every text drawn on it, as the device receives it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/codepages/CodePages.h"

struct DrawnText {
    POINT reference;
    uint32_t options;
    bool hasRect;
    RECT rect;
    uint32_t align;
    std::string text; // code page 1252
    std::vector<int32_t> advances;
    RECT bounds; // on the device
};

class TextCapture final : public gdi::DeviceContext {
public:
    // A 300 dpi printer page.
    TextCapture() : DeviceContext(gdi::DeviceCaps::Printer(2400, 3400, 300, 300, {2480, 3508}, {40, 54})) {}

    std::vector<DrawnText> drawn;

protected:
    void OnText(const TextRun& run) override
    {
        DrawnText d{};
        d.reference = run.reference;
        d.options = run.options;
        d.hasRect = run.rect != nullptr;
        d.rect = run.rect ? *run.rect : RECT{};
        d.align = GetTextAlign();
        d.text = run.ansi.empty() ? win::Utf16ToCp1252(run.wide) : std::string(run.ansi);
        d.advances.assign(run.advances, run.advances + d.text.size());
        d.bounds = run.deviceBounds;
        drawn.push_back(d);
    }
};
