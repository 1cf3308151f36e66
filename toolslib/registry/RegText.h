#pragma once
// Texts between the tools library's Chaine and the registry store's standard strings.
#include <string>
#include <string_view>

#include "foundation/strings/Chaine.h"

namespace regtext {

inline std::string_view View(const Chaine& text)
{
    return {text.GetString(), static_cast<std::size_t>(text.GetLength())};
}

inline Chaine ToChaine(std::string_view text) { return Chaine(text.data(), static_cast<int>(text.size())); }

} // namespace regtext
