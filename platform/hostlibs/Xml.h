#pragma once
// XML documents for the system's small XML texts (model tags): parsing without DTDs or
// entities of their own, elements and attributes, and one compact writer form. Texts at
// this interface are code page 1252, like the rest of the system.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
class xml_document;
} // namespace pugi

namespace xml {

// A handle on an element of a Document, valid while the document lives; may be null.
class Element {
public:
    Element() = default;
    explicit operator bool() const { return m_node != nullptr; }

    std::string Name() const;
    // The first child element of that name (compared with case), or null.
    Element Child(std::string_view name) const;
    // Every child element, in document order.
    std::vector<Element> Children() const;

    std::optional<std::string> Attribute(std::string_view name) const;
    // Decimal (or "0x" hexadecimal) attribute values; 0 when absent or not a number.
    int64_t AttributeInt64(std::string_view name) const;
    uint64_t AttributeUInt64(std::string_view name) const;

    Element AppendChild(std::string_view name);
    void SetAttribute(std::string_view name, std::string_view value);

    // The element as one compact text: no declaration, no indentation or line ends added,
    // attributes in double quotes, empty elements closed as "<name/>".
    std::string WriteCompact() const;

private:
    friend class Document;
    explicit Element(pugi::xml_node_struct* node) : m_node(node) {}
    pugi::xml_node_struct* m_node = nullptr;
};

class Document {
public:
    Document();
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    // Replaces the document by the parsed text; false (and an empty document) when the text
    // is not well-formed or declares a DTD. Only the predefined entities and character
    // references are expanded.
    [[nodiscard]] bool Parse(std::string_view text);
    // The document element, null when there is none.
    Element Root() const;
    // Empties the document and gives it a new document element.
    Element CreateRoot(std::string_view name);

private:
    std::unique_ptr<pugi::xml_document> m_document;
};

} // namespace xml
