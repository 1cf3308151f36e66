#include "platform/gdi/text/ContextText.h"

#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/fonts/FontService.h"
#include "platform/gdi/fonts/TextExtent.h"
#include "platform/gdi/text/TextLayout.h"

namespace gdi {

std::shared_ptr<const Font> SelectedFont(const DeviceContext& dc)
{
    return FontService::Instance().Realize(dc.CurrentFont().font);
}

bool GetTextMetricsA(const DeviceContext& dc, TEXTMETRICA* metrics)
{
    if (!metrics)
        return false;
    *metrics = SelectedFont(dc)->Metrics();
    return true;
}

bool GetTextExtentPoint32A(const DeviceContext& dc, const char* text, int length, SIZE* size)
{
    if (!size || length < 0 || (!text && length > 0))
        return false;
    *size = TextExtent(*SelectedFont(dc), text, length);
    return true;
}

bool GetTextExtentExPointA(const DeviceContext& dc, const char* text, int length, int maxExtent, int* fit,
                           int32_t* partial, SIZE* size)
{
    if (!size || length < 0 || (!text && length > 0))
        return false;
    *size = TextExtentEx(*SelectedFont(dc), text, length, maxExtent, fit, partial);
    return true;
}

int DrawTextExA(DeviceContext& dc, const char* text, int length, RECT* rect, uint32_t format)
{
    if (!rect || !text)
        return 0;
    const auto font = SelectedFont(dc);
    const TextMeasure measure = TextMeasure::Of(*font);
    if (format & DT_CALCRECT)
        return LayOutText(measure, text, length, *rect, format, nullptr);

    TextLayout layout;
    const int result = LayOutText(measure, text, length, *rect, format, &layout);
    // Runs are placed by their top-left corner, whatever alignment the context has.
    const uint32_t align = dc.GetTextAlign();
    if (align != (TA_LEFT | TA_TOP))
        dc.SetTextAlign(TA_LEFT | TA_TOP);
    std::vector<int32_t> advances;
    for (const TextLine& line : layout.lines)
        for (uint32_t r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
            const TextRun& run = layout.runs[r];
            const std::string_view piece(layout.text.data() + run.start, run.length);
            advances.resize(piece.size());
            for (std::size_t i = 0; i < piece.size(); ++i)
                advances[i] = font->Advance(static_cast<unsigned char>(piece[i]));
            dc.ExtTextOutA(run.x, line.y, layout.clip ? ETO_CLIPPED : 0, layout.clip ? &layout.clipRect : nullptr,
                           piece, advances.data());
        }
    if (align != (TA_LEFT | TA_TOP))
        dc.SetTextAlign(align);
    return result;
}

} // namespace gdi
