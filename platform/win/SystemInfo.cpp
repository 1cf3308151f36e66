#include "platform/win/SystemInfo.h"

#include <charconv>
#include <cstring>

namespace win {

uint16_t UserPaperSize()
{
    char text[16];
    const int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IPAPERSIZE, text, sizeof text);
    if (n <= 1)
        return kDefaultPaperSize;
    uint16_t code = 0;
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, code);
    return error == std::errc() && stop == end && code != 0 ? code : kDefaultPaperSize;
}

LANGID GetUserDefaultLangID() { return LangIdFromLcid(GetUserDefaultLCID()); }

} // namespace win
