#pragma once
// One line of a string table written as UTF-8 text: a string id from 0 to 65535, blanks,
// then the text between double quotes, with the escapes \n, \r, \t, \" and \\. Blank lines and
// lines starting with '#' hold no string.
#include <string>
#include <string_view>

namespace win {

enum class StringTableLine { kNone, kString, kError };

// On kString, `id` and `utf8` hold the string; on kError, `error` says what is wrong.
StringTableLine ParseStringTableLine(std::string_view line, unsigned& id, std::string& utf8,
                                     std::string& error);

} // namespace win
