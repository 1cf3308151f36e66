#include "platform/win/StringTableText.h"

namespace win {

namespace {

bool Unescape(std::string_view quoted, std::string& out)
{
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        const char c = quoted[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == quoted.size())
            return false;
        switch (quoted[i]) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        default: return false;
        }
    }
    return true;
}

} // namespace

StringTableLine ParseStringTableLine(std::string_view line, unsigned& id, std::string& utf8,
                                     std::string& error)
{
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#')
        return StringTableLine::kNone;
    std::size_t pos = first;
    unsigned long value = 0;
    while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9' && value <= 0xFFFF)
        value = value * 10 + static_cast<unsigned long>(line[pos++] - '0');
    if (pos == first || value > 0xFFFF) {
        error = "a line must start with a string id from 0 to 65535";
        return StringTableLine::kError;
    }
    const std::size_t open = line.find_first_not_of(" \t", pos);
    const std::size_t close = line.find_last_not_of(" \t\r");
    if (open == std::string_view::npos || open == pos || line[open] != '"' || close <= open ||
        line[close] != '"') {
        error = "the text must follow the id between double quotes";
        return StringTableLine::kError;
    }
    utf8.clear();
    if (!Unescape(line.substr(open + 1, close - open - 1), utf8)) {
        error = "unknown escape (use \\n, \\t, \\\" or \\\\)";
        return StringTableLine::kError;
    }
    id = static_cast<unsigned>(value);
    return StringTableLine::kString;
}

} // namespace win
