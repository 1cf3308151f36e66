#include "foundation/richtext/RtfNoteTexts.h"

namespace rtf {

Chaine NoteText(uint32_t id)
{
    switch (id) {
    case kNotesHeadingId:
        return Chaine("Notes :");
    case kNoteReferenceId:
        return Chaine(" (cf note n\xB0%d) ");
    default:
        return Chaine();
    }
}

} // namespace rtf
