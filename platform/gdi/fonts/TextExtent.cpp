#include "platform/gdi/fonts/TextExtent.h"

namespace gdi {

SIZE TextExtent(const Font& font, const char* text, int length)
{
    const int32_t* advances = font.Advances();
    int64_t width = 0;
    for (int i = 0; i < length; ++i)
        width += advances[static_cast<unsigned char>(text[i])];
    return {static_cast<int32_t>(width), font.Metrics().tmHeight};
}

SIZE TextExtentEx(const Font& font, const char* text, int length, int32_t maxExtent, int* fit, int32_t* partial)
{
    const int32_t* advances = font.Advances();
    int64_t width = 0;
    int fitting = 0;
    for (int i = 0; i < length; ++i) {
        width += advances[static_cast<unsigned char>(text[i])];
        if (width <= maxExtent && fitting == i)
            fitting = i + 1;
        if (partial)
            partial[i] = static_cast<int32_t>(width);
    }
    if (fit)
        *fit = fitting;
    return {static_cast<int32_t>(width), font.Metrics().tmHeight};
}

} // namespace gdi
