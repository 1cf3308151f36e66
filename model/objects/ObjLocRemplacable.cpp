#include "model/objects/ObjLocRemplacable.h"

#include <algorithm>
#include <climits>

#include "foundation/containers/EWordCounter.h"

namespace {

// One hit for what the pattern's '*' took, at each match, each search going on from the
// end of the previous match.
void CountReferences(const Chaine& text, const char* pattern, EWordCounter& counter)
{
    Chaine match;
    PTableau<Chaine> captures;
    int position = -1;
    int start = 0;
    while (text.FindPattern(match, pattern, position, &captures, start)) {
        counter.Hit(captures.GetAt(0));
        start = position + match.GetLength();
    }
}

} // namespace

void ObjLocText::CollectFields(EWordCounter& counter) const { CountReferences(text, "${*}", counter); }

void ObjLocChamp::CollectFields(EWordCounter& counter) const { counter.Hit(fieldName); }

Chaine ObjLocRtf::RichText() const
{
    const uint8_t* bytes = richText ? richText->Lock() : nullptr;
    if (!bytes)
        return Chaine();
    const std::size_t size = std::min<std::size_t>(richText->Size(), INT_MAX);
    return Chaine(bytes, static_cast<int>(size), true);
}

void ObjLocRtf::CollectFields(EWordCounter& counter) const { CountReferences(RichText(), "$\\{*\\}", counter); }
