#include "model/file/ModelTags.h"

#include <string>

#include "model/sort/CPrintSortAttribute.h"

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>";
constexpr char kModelIdElement[] = "muid";

} // namespace

void XMLTagger::OnTag(const Chaine& text)
{
    std::string document(kDeclaration);
    document.append(text.GetString(), static_cast<std::size_t>(text.GetLength()));
    xml::Document parsed;
    if (!parsed.Parse(document))
        return;
    for (const xml::Element& child : parsed.Root().Children())
        OnElement(child);
}

void ModeleTagger::OnElement(const xml::Element& element)
{
    const std::string name = element.Name();
    if (name == CPrintSortAttribute::XMLTagName) {
        // Whatever Parse answers, the model takes what it holds afterwards.
        CPrintSortAttribute parsed;
        static_cast<void>(parsed.Parse(element));
        m_sortAttribute = parsed;
    } else if (name == kModelIdElement) {
        m_modelId = element.AttributeUInt64("id");
    }
}

Chaine FlattenXmlForTag(const xml::Element& element)
{
    const std::string written = element.WriteCompact();
    std::string line;
    line.reserve(written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        const char c = written[i];
        if (c == '\r' && i + 1 < written.size() && written[i + 1] == '\n') {
            line += ' ';
            ++i;
        } else if (c == '\r' || c == '\n') {
            line += ' ';
        } else if (c == '@') {
            line += "\\@";
        } else {
            line += c;
        }
    }
    return Chaine(line.data(), static_cast<int>(line.size()));
}

Chaine ModelIdTagLine(uint64_t modelId)
{
    const std::string line = "@<zttag><muid id=\"" + std::to_string(modelId) + "\"/></zttag>@\r\n";
    return Chaine(line.data(), static_cast<int>(line.size()));
}

Chaine SortAttributeTagLine(const CPrintSortAttribute& sortAttribute)
{
    return Chaine("@<zttag>") + FlattenXmlForTag(sortAttribute.AsXML().Root()) + "</zttag>@\r\n";
}
