#include "foundation/richtext/RtfNoteTexts.h"

#include "foundation/strings/StringResources.h"

namespace rtf {

Chaine NoteText(uint32_t id) { return Chaine(id, GetDllInstance()); }

} // namespace rtf
