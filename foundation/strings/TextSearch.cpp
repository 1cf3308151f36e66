#include "foundation/strings/TextSearch.h"

#include <cstring>

#include "foundation/strings/CaseTables.h"

namespace textsearch {

const char* FindExact(const char* hay, std::size_t n, const char* needle, std::size_t m)
{
    if (m == 0 || m > n)
        return nullptr;
    // memchr finds candidates for the first byte at vector speed; memcmp checks the rest.
    const char first = needle[0];
    const char* p = hay;
    const char* const last = hay + (n - m); // the last possible start
    while (p <= last) {
        p = static_cast<const char*>(std::memchr(p, first, static_cast<std::size_t>(last - p) + 1));
        if (!p)
            return nullptr;
        if (std::memcmp(p + 1, needle + 1, m - 1) == 0)
            return p;
        ++p;
    }
    return nullptr;
}

const char* FindNoCase(const char* hay, std::size_t n, const char* needle, std::size_t m)
{
    if (m == 0 || m > n)
        return nullptr;
    const unsigned char first = casefold::Upper(static_cast<unsigned char>(needle[0]));
    const char* const last = hay + (n - m);
    for (const char* p = hay; p <= last; ++p) {
        if (casefold::Upper(static_cast<unsigned char>(*p)) != first)
            continue;
        std::size_t i = 1;
        while (i < m && casefold::Upper(p[i]) == casefold::Upper(needle[i]))
            ++i;
        if (i == m)
            return p;
    }
    return nullptr;
}

bool Equal(const char* a, const char* b, std::size_t n, bool noCase)
{
    if (!noCase)
        return std::memcmp(a, b, n) == 0;
    for (std::size_t i = 0; i < n; ++i)
        if (casefold::Upper(a[i]) != casefold::Upper(b[i]))
            return false;
    return true;
}

} // namespace textsearch
