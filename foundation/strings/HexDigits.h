#pragma once
// Hexadecimal digits as the strings write them (upper case) and read them (either case).

namespace hexdigit {

inline constexpr char kUpper[] = "0123456789ABCDEF";

// The value of one digit; -1 for any other character, the terminator included.
constexpr int Value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace hexdigit
