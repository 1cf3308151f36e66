#pragma once
// The fixed texts of the rich-text documents the engine writes, also used to wrap a piece
// of rich text as a whole document before reading it.
#include <string_view>

namespace rtf {

inline constexpr std::string_view kDocumentOpening = "{\\rtf1";
// Code page 1252, language 1033, one roman font 0 named Arial, 10 points; the trailing blank
// ends the last control word so that the text after it is read as it is.
inline constexpr std::string_view kDefaultHead =
    "\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\froman Arial;}}\\f0\\fs20 ";
inline constexpr std::string_view kDocumentClosing = "\\par }";

} // namespace rtf
