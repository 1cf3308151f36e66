#pragma once
// The user's defaults a new document starts from: paper and language.
#include <cstdint>

#include "platform/win/Locale.h"

namespace win {

// The paper code for A4, which a new document keeps when the user locale names none.
constexpr uint16_t kDefaultPaperSize = 9;

// The user locale's paper size (LOCALE_IPAPERSIZE read as a decimal number), else A4.
uint16_t UserPaperSize();
// The language of the user's default locale.
LANGID GetUserDefaultLangID();

} // namespace win
