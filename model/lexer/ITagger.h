#pragma once
// Receives the tag fields of a model file: small XML documents carrying extension data.
#include "foundation/strings/Chaine.h"

class ITagger {
public:
    virtual ~ITagger() = default;
    // `text` is the whole field, from "<zttag>" to "</zttag>".
    virtual void OnTag(const Chaine& text) = 0;
};
