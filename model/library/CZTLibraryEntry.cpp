#include "model/library/CZTLibraryEntry.h"

#include "model/document/Modele.h"

namespace {

constexpr const char* kBlanks = " \t\r\n";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

CZTLibraryEntry::CZTLibraryEntry(const Chaine& path, const Chaine& family, uint32_t muid, const Chaine& name,
                                 const Chaine& country, uint16_t language, int16_t paperFormat, SPrnLevel level,
                                 uint32_t flags)
    : m_path(path), m_family(family), m_name(name), m_muid(muid), m_country(country), m_language(language),
      m_paperFormat(paperFormat), m_level(level), m_flags(flags)
{
}

CZTLibraryEntry::CZTLibraryEntry(const Chaine& path, const Modele& model)
    : m_path(path), m_family(model.family), m_name(model.name), m_muid(model.modelId), m_country(model.country),
      m_language(model.language), m_paperFormat(static_cast<int16_t>(model.paperCode)), m_level(model.level),
      m_sortAttribute(model.sortAttribute)
{
    if (model.labelFlag != 0)
        m_flags |= kLabel;
    if (model.forPreview != 0)
        m_flags |= kForPreview;
    if (model.canDelete != 0)
        m_flags |= kCanDelete;
    if (model.canModify != 0)
        m_flags |= kCanModify;
}

Chaine CZTLibraryEntry::MakeID(const Chaine& family, const Chaine& name)
{
    return NormalizeKey(family + '@' + name);
}

Chaine CZTLibraryEntry::NormalizeKey(const Chaine& key)
{
    const int first = key.FindNotOneOf(kBlanks);
    if (first < 0)
        return Chaine();
    int last = key.GetLength() - 1;
    while (last > first && IsBlank(key[last]))
        --last;
    Chaine id = key.Mid(first, last - first + 1);
    id.MakeUpper();
    return id;
}
