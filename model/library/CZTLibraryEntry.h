#pragma once
// One model of the library: where its file is, who it is (family, name, model identifier),
// what it is for (country, language, paper, level word, sort attribute) and what the library
// decided about it (the flag word).
#include <cstdint>

#include "foundation/strings/Chaine.h"
#include "model/sort/CPrintSortAttribute.h"

class Modele;

// A model's level word; the library reads only its selection flags, bits 8 to 15.
using SPrnLevel = uint32_t;

class CZTLibraryEntry {
public:
    // What the model is.
    static constexpr uint32_t kLabel = 0x1;
    static constexpr uint32_t kForPreview = 0x2;
    static constexpr uint32_t kCanDelete = 0x4;
    static constexpr uint32_t kCanModify = 0x8;
    // Why the library refused it.
    static constexpr uint32_t kRefusedSameMUID = 0x40;
    static constexpr uint32_t kRefusedSortOrder = 0x80;
    static constexpr uint32_t kRefusedCountry = 0x400;
    static constexpr uint32_t kRefusedSameID = 0x1000;
    static constexpr uint32_t kRefusedFamily = 0x4000;
    static constexpr uint32_t kRefusedNoPlan = 0x8000;

    CZTLibraryEntry() = default;
    CZTLibraryEntry(const Chaine& path, const Chaine& family, uint32_t muid, const Chaine& name,
                    const Chaine& country, uint16_t language, int16_t paperFormat, SPrnLevel level, uint32_t flags);
    // The model's identity and purpose; the first four flags from its label, for-preview,
    // can-delete and can-modify fields.
    CZTLibraryEntry(const Chaine& path, const Modele& model);
    CZTLibraryEntry(const CZTLibraryEntry&) = default;
    CZTLibraryEntry& operator=(const CZTLibraryEntry&) = default;
    virtual ~CZTLibraryEntry() = default;

    // "FAMILY@NAME": the family, '@' and the name in upper case, blanks trimmed from both
    // ends of the whole (blanks next to the '@' stay).
    Chaine GetFullID() const { return MakeID(m_family, m_name); }
    static Chaine MakeID(const Chaine& family, const Chaine& name);
    // A key given whole, made the way IDs are.
    static Chaine NormalizeKey(const Chaine& key);

    const Chaine& GetFamilyID() const { return m_family; }
    const Chaine& GetName() const { return m_name; }
    const Chaine& GetPath() const { return m_path; }
    uint64_t GetMUID() const { return m_muid; }
    uint32_t GetFlags() const { return m_flags; }
    uint32_t GetFlag(uint32_t mask) const { return m_flags & mask; }
    void SetFlag(uint32_t mask) { m_flags |= mask; }
    void RemFlag(uint32_t mask) { m_flags &= ~mask; }
    uint16_t GetLanguage() const { return m_language; }
    int16_t GetPaperFormat() const { return m_paperFormat; }
    const Chaine& GetCountry() const { return m_country; }
    SPrnLevel GetLevel() const { return m_level; }
    // Bits 8 to 15 of the level word, which hosts compare under a mask.
    uint8_t GetSelectionFlags() const { return static_cast<uint8_t>(m_level >> 8); }
    const CPrintSortAttribute& SortAttributes() const { return m_sortAttribute; }
    void SetName(const Chaine& name) { m_name = name; }
    void SetPath(const Chaine& path) { m_path = path; }

private:
    Chaine m_path;
    Chaine m_family;
    Chaine m_name;
    uint64_t m_muid = 0;
    Chaine m_country;
    uint16_t m_language = 0;
    int16_t m_paperFormat = 0;
    SPrnLevel m_level = 0;
    uint32_t m_flags = 0;
    CPrintSortAttribute m_sortAttribute;
};
