#include "toolslib/formats/CListFormat.h"

#include <algorithm>

CFormat::CFormat(const Chaine& name, std::vector<int8_t> types, const Chaine& pattern, uint32_t word)
    : m_name(name), m_types(std::move(types)), m_pattern(pattern), m_word(word)
{
}

bool CFormat::IsThisType(int8_t type) const
{
    return m_types.empty() || std::find(m_types.begin(), m_types.end(), type) != m_types.end();
}

int CFormat::FormatText(__DATAFORMAT& result, const Chaine& value) const
{
    const int at = m_pattern.Find("%s");
    result.text = at < 0 ? m_pattern : m_pattern.Left(at) + value + m_pattern.Mid(at + 2);
    result.word = m_word;
    return 1;
}

void CListFormat::Add(const CFormat& format)
{
    for (CFormat& existing : m_formats) {
        if (existing.GetName().EqualsNoCase(format.GetName())) {
            existing = format;
            return;
        }
    }
    m_formats.push_back(format);
}

void CListFormat::SetDefault(int8_t type, const CFormat& format)
{
    for (auto& entry : m_defaults) {
        if (entry.first == type) {
            entry.second = format;
            return;
        }
    }
    m_defaults.emplace_back(type, format);
}

const CFormat* CListFormat::GetFormat(const Chaine& name) const
{
    if (name.IsEmpty())
        return nullptr;
    for (const CFormat& format : m_formats)
        if (format.GetName().EqualsNoCase(name))
            return &format;
    return nullptr;
}

const CFormat* CListFormat::GetDefault(int8_t type) const
{
    for (const auto& entry : m_defaults)
        if (entry.first == type)
            return &entry.second;
    return nullptr;
}
