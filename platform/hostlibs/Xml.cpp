#include "platform/hostlibs/Xml.h"

#include <pugixml.hpp>

#include "platform/codepages/CodePages.h"

namespace xml {

namespace {

// The document keeps its texts in UTF-8.
std::string ToUtf8(std::string_view text) { return win::Cp1252ToUtf8(text); }
std::string FromUtf8(const char* text) { return win::Utf8ToCp1252(text); }

pugi::xml_node Node(pugi::xml_node_struct* node) { return pugi::xml_node(node); }

} // namespace

std::string Element::Name() const
{
    return FromUtf8(Node(m_node).name());
}

Element Element::Child(std::string_view name) const
{
    return Element(Node(m_node).child(ToUtf8(name).c_str()).internal_object());
}

std::vector<Element> Element::Children() const
{
    std::vector<Element> children;
    for (pugi::xml_node child = Node(m_node).first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element)
            children.push_back(Element(child.internal_object()));
    }
    return children;
}

std::optional<std::string> Element::Attribute(std::string_view name) const
{
    const pugi::xml_attribute attribute = Node(m_node).attribute(ToUtf8(name).c_str());
    if (!attribute)
        return std::nullopt;
    return FromUtf8(attribute.value());
}

int64_t Element::AttributeInt64(std::string_view name) const
{
    return Node(m_node).attribute(ToUtf8(name).c_str()).as_llong(0);
}

uint64_t Element::AttributeUInt64(std::string_view name) const
{
    return Node(m_node).attribute(ToUtf8(name).c_str()).as_ullong(0);
}

Element Element::AppendChild(std::string_view name)
{
    return Element(Node(m_node).append_child(ToUtf8(name).c_str()).internal_object());
}

void Element::SetAttribute(std::string_view name, std::string_view value)
{
    pugi::xml_node node = Node(m_node);
    const std::string key = ToUtf8(name);
    pugi::xml_attribute attribute = node.attribute(key.c_str());
    if (!attribute)
        attribute = node.append_attribute(key.c_str());
    attribute.set_value(ToUtf8(value).c_str());
}

std::string Element::WriteCompact() const
{
    struct Collect : pugi::xml_writer {
        std::string text;
        void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    } out;
    Node(m_node).print(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return FromUtf8(out.text.c_str());
}

Document::Document() : m_document(std::make_unique<pugi::xml_document>()) {}
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

bool Document::Parse(std::string_view text)
{
    const std::string utf8 = ToUtf8(text);
    // The doctype is kept as a node only so that a document declaring one can be refused.
    const unsigned options = pugi::parse_default | pugi::parse_doctype;
    const pugi::xml_parse_result result =
        m_document->load_buffer(utf8.data(), utf8.size(), options, pugi::encoding_utf8);
    bool ok = static_cast<bool>(result);
    for (pugi::xml_node node = m_document->first_child(); ok && node; node = node.next_sibling())
        ok = node.type() != pugi::node_doctype;
    if (!ok)
        m_document->reset();
    return ok;
}

Element Document::Root() const
{
    return Element(m_document->document_element().internal_object());
}

Element Document::CreateRoot(std::string_view name)
{
    m_document->reset();
    return Element(m_document->append_child(ToUtf8(name).c_str()).internal_object());
}

} // namespace xml
