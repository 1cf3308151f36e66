#include "model/objects/ObjLocRemplacable.h"

#include <algorithm>
#include <climits>

#include "fields/substitution/DisplayVarNames.h"
#include "foundation/collections/EWordCounter.h"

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

constexpr const char* kReferencePattern = "${*}";
constexpr uint8_t kOwnParseOptions = 0x07;

} // namespace

void ObjLocRemplacable::ParseWith(VFieldAccess* provider, uint8_t options, const Chaine& source)
{
    m_engine.FreeItems();
    m_engine.SetProvider(provider);
    m_engine.SetParseOptions(static_cast<uint8_t>((m_engine.GetParseOptions() & ~kOwnParseOptions) | options));
    m_engine.Parse(source, kReferencePattern);
}

Chaine& ObjLocRemplacable::GetText(Chaine& out, void* renderArg) const
{
    if (NUVPrn::GetDisplayVarNames())
        m_engine.RenderSource(out);
    else
        m_engine.Render(out, renderArg);
    return out;
}

void ObjLocRemplacable::ResetFields()
{
    m_engine.FreeItems();
    m_engine.SetProvider(nullptr);
}

void ObjLocText::Parse(VFieldAccess* provider) { ParseWith(provider, 0, text); }

void ObjLocRtf::Parse(VFieldAccess* provider)
{
    ParseWith(provider, RemplEngine::kRtfOutput | RemplEngine::kEscapedSyntax, RichText());
}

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
