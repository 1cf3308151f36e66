#pragma once
// Lets test failures show a Chaine's text: every byte of it, quoted, with control bytes and
// the code page's upper half written as \xNN so that a failure reads the same in any terminal.
#include <ostream>

#include "foundation/strings/Chaine.h"

inline void PrintTo(const Chaine& text, std::ostream* os)
{
    static const char hex[] = "0123456789ABCDEF";
    *os << '"';
    const char* bytes = text.GetString();
    for (int i = 0; i < text.GetLength(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '"' || c == '\\')
            *os << '\\' << static_cast<char>(c);
        else if (c < 0x20 || c >= 0x7F)
            *os << "\\x" << hex[c >> 4] << hex[c & 0xF];
        else
            *os << static_cast<char>(c);
    }
    *os << '"';
}
