#include "foundation/strings/TextSearch.h"

#include <cstring>
#include <string.h> // memmem

#include "foundation/strings/CaseTables.h"

namespace textsearch {

const char* FindExact(const char* hay, std::size_t n, const char* needle, std::size_t m)
{
    if (m == 0 || m > n)
        return nullptr;
    // The C library's searches are vectorised, and memmem stays linear on repetitive text.
    if (m == 1)
        return static_cast<const char*>(std::memchr(hay, needle[0], n));
    return static_cast<const char*>(memmem(hay, n, needle, m));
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
