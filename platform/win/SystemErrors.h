#pragma once
// The system's message table: the text Windows gives for an error code (FormatMessageA
// with FORMAT_MESSAGE_FROM_SYSTEM). The texts are those of an English system.
#include <cstdarg>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/win/Locale.h"

namespace win {

// The text of `code` in `language` (0: the system's choice), ending with "\r\n" as the
// system's texts do. Inserts %1 to %99 are taken in order from `args` as zero-terminated
// texts (null args: left as written). None when there is no text in that language.
std::optional<std::string> FormatSystemMessage(uint32_t code, LANGID language, va_list* args);

} // namespace win
