#include "platform/gdi/fonts/TextExtent.h"

#include <algorithm>

namespace gdi {

namespace {
int32_t Clamp(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
} // namespace

SIZE TextExtent(const Font& font, const char* text, int length)
{
    const int32_t* advances = font.Advances();
    int64_t width = 0;
    for (int i = 0; i < length; ++i)
        width += advances[static_cast<unsigned char>(text[i])];
    return {Clamp(width), font.Metrics().tmHeight};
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
            partial[i] = Clamp(width);
    }
    if (fit)
        *fit = fitting;
    return {Clamp(width), font.Metrics().tmHeight};
}

} // namespace gdi
