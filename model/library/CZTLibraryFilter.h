#pragma once
// Which models of the library a caller may use: models of one country, and models whose sort
// attribute suits the caller's sort order of dictionary variables. The caller's language
// travels with the filter. Shared by reference counting; the last Release deletes it.
#include <cstdint>

#include "foundation/containers/PTableau.h"
#include "foundation/memory/EUnknown.h"
#include "foundation/strings/Chaine.h"

class DDicoHandler;
class DKey;

class CZTLibraryFilter : public ECountedUnknown {
public:
    // No country, the user's default language (1024), no sort order, no default rubric.
    CZTLibraryFilter() = default;
    // Copies share the texts and the sort order's storage; the count of a copy starts at 1.
    CZTLibraryFilter(const CZTLibraryFilter& other) = default;
    // A null filter gives the defaults.
    explicit CZTLibraryFilter(const CZTLibraryFilter* other);
    CZTLibraryFilter& operator=(const CZTLibraryFilter& other) = default;
    ~CZTLibraryFilter() override = default;

    const Chaine& GetCountry() const { return m_country; }
    void SetCountry(const Chaine& country) { m_country = country; }
    uint16_t GetLanguage() const { return m_language; }
    void SetLanguage(uint16_t language) { m_language = language; }
    const PTableau<Chaine>& GetCurrentSortOrder() const { return m_sortOrder; }
    const Chaine& GetDefaultRubric() const { return m_defaultRubric; }

    // The full dictionary names of the caller's sort variables, in order, and the rubric that
    // qualifies them.
    void SetCurrentSortOrder(const PTableau<Chaine>& names, const Chaine& defaultRubric);
    // The names separated by commas: an empty text gives no name, a trailing comma a trailing
    // empty name.
    void SetCurrentSortOrder(const Chaine& names, const Chaine& defaultRubric);
    // The full names of the dictionary items of those ids, in order; an id that names no
    // item keeps its place with an empty name. No default rubric.
    void SetCurrentSortOrder(const DDicoHandler* handler, const PTableau<uint32_t>& ids);
    // The variables of the key's segments, in order, read under the dictionary's lock. No
    // default rubric.
    void SetCurrentSortOrder(const DKey* key);

private:
    Chaine m_country;
    uint16_t m_language = 1024;
    PTableau<Chaine> m_sortOrder;
    Chaine m_defaultRubric;
};
