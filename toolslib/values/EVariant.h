#pragma once
// A value as an XML attribute holds it: built from a boolean, a number or a text, kept as
// its text, and read back as any of them. A boolean is written "true" or "false"; reading
// takes those (any case), or a number, non-zero for true.
#include <cstdint>

#include "foundation/strings/Chaine.h"

class EVariant {
public:
    EVariant() = default;
    EVariant(bool value);
    EVariant(int value);
    EVariant(unsigned long value);
    EVariant(const char* text);
    EVariant(const Chaine& text);

    bool AsBool() const;
    const Chaine& AsChaine() const { return m_text; }
    // Decimal text, blanks around it allowed; 0 when the text is not a number in range.
    int64_t AsInt64() const;
    uint64_t AsUInt64() const;

    friend bool operator==(const EVariant& a, const EVariant& b) { return a.m_text == b.m_text; }

private:
    Chaine m_text;
};
