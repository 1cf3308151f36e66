#pragma once
// The texts that number the footnotes of a converted rich text: the heading put before the
// notes (string 64008) and the reference left where a note was (string 64009, with "%d").
#include <cstdint>

#include "foundation/strings/Chaine.h"

namespace rtf {

constexpr uint32_t kNotesHeadingId = 64008;
constexpr uint32_t kNoteReferenceId = 64009;

// The string from the engine's own string table in the interface language.
Chaine NoteText(uint32_t id);

} // namespace rtf
