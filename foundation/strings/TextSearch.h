#pragma once
// Byte-range searches behind Chaine's Find, Replace and RemoveAll: exact, or with both sides
// folded through the upper-case table.
#include <cstddef>

namespace textsearch {

// First occurrence of needle[0, m) in hay[0, n), null when none; m must be at least 1.
const char* FindExact(const char* hay, std::size_t n, const char* needle, std::size_t m);
const char* FindNoCase(const char* hay, std::size_t n, const char* needle, std::size_t m);
bool Equal(const char* a, const char* b, std::size_t n, bool noCase);

} // namespace textsearch
