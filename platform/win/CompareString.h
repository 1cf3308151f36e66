#pragma once
// The word sort of the engine's locales (CompareStringA): letters decide first, then their
// accents, then their case; hyphens and apostrophes weigh only when all else is equal.
// French and German share the default table, whose accents are read from the left.
#include <cstdint>
#include <string_view>

#include "platform/win/Locale.h"

namespace win {

constexpr uint32_t NORM_IGNORECASE = 0x1;
constexpr uint32_t NORM_IGNORENONSPACE = 0x2;
constexpr uint32_t NORM_IGNORESYMBOLS = 0x4;
constexpr uint32_t SORT_STRINGSORT = 0x1000;

constexpr int CSTR_LESS_THAN = 1;
constexpr int CSTR_EQUAL = 2;
constexpr int CSTR_GREATER_THAN = 3;

// Both texts are code page 1252, compared whole (zero bytes are ignorable). Returns
// CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN.
int CompareStringA(LCID locale, uint32_t flags, std::string_view a, std::string_view b);

} // namespace win
