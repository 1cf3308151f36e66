#pragma once
// The host's display formats, standing in for the maker's data format library: named formats
// and a default per value type code, each turning a value's plain text into the text to print
// and a 32-bit word (the colour the text is printed in, for fields that take it from the
// format). A format's pattern holds "%s" where the value goes.
#include <cstdint>
#include <vector>

#include "foundation/strings/Chaine.h"

struct __DATAFORMAT {
    uint32_t word = 0;
    Chaine text;
};

class CFormat {
public:
    // No types: the format takes every type.
    CFormat(const Chaine& name, std::vector<int8_t> types, const Chaine& pattern, uint32_t word);

    const Chaine& GetName() const { return m_name; }
    bool IsThisType(int8_t type) const;
    // The pattern with the value in place of its first "%s" (none: the pattern alone), and the
    // format's word; returns 1.
    int FormatText(__DATAFORMAT& result, const Chaine& value) const;

private:
    Chaine m_name;
    std::vector<int8_t> m_types;
    Chaine m_pattern;
    uint32_t m_word;
};

class CListFormat {
public:
    // A format of a name already present replaces it.
    void Add(const CFormat& format);
    void SetDefault(int8_t type, const CFormat& format);

    // By name, without regard to case; null for an empty name or an unknown one.
    const CFormat* GetFormat(const Chaine& name) const;
    // The default of that type code; null when there is none.
    const CFormat* GetDefault(int8_t type) const;

private:
    std::vector<CFormat> m_formats;
    std::vector<std::pair<int8_t, CFormat>> m_defaults;
};
