#pragma once
// The tags of model files: XML documents in quoted fields that carry the model id and the
// sort attribute. The handlers below receive them from the field reader; the functions
// write them as the lines of a model file.
#include <cstdint>

#include "foundation/strings/Chaine.h"
#include "model/lexer/ITagger.h"
#include "platform/hostlibs/Xml.h"

class CPrintSortAttribute;

// Parses each tag and hands every child element of its root to OnElement, in order; a tag
// that does not parse gives no call.
class XMLTagger : public ITagger {
public:
    void OnTag(const Chaine& text) override;

protected:
    virtual void OnElement(const xml::Element& element) = 0;
};

// Stores what a model's tags carry into the model being read.
class ModeleTagger : public XMLTagger {
public:
    ModeleTagger(uint64_t& modelId, CPrintSortAttribute& sortAttribute)
        : m_modelId(modelId), m_sortAttribute(sortAttribute)
    {
    }
    ~ModeleTagger() override = default;

protected:
    // "sortattributes" replaces the sort attribute, "muid" sets the model id; names are
    // compared with case and any other element is ignored.
    void OnElement(const xml::Element& element) override;

private:
    uint64_t& m_modelId;
    CPrintSortAttribute& m_sortAttribute;
};

// The element on one line, as a quoted field holds it: line ends become blanks and every
// "@" is written "\@".
Chaine FlattenXmlForTag(const xml::Element& element);

// The model-id and sort-attribute lines of a model file, each with its CR LF.
Chaine ModelIdTagLine(uint64_t modelId);
Chaine SortAttributeTagLine(const CPrintSortAttribute& sortAttribute);
