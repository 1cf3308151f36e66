#pragma once
// The plan of model families read from "plan.rvq": the families the model library accepts,
// the ordered body sections of each, the countries they apply to, family aliases and the
// rename commands of its comments; and the display names of families in each language,
// translated through the "plan%04d.ini" files beside the plan.
#include <cstdint>

#include "foundation/collections/EAssociative.h"
#include "foundation/containers/PTableau.h"
#include "foundation/collections/PUniqueT.h"
#include "foundation/strings/Chaine.h"

class DDico;
class ETokenizer;

class CZTPlan {
public:
    // Country codes compared without case; an empty set stands for every country.
    using CountrySet = PTableauClefsNC;

    struct CSectionDesc {
        CountrySet countries;
    };

    struct CFamilyDesc {
        // The family's own ID for a block, the ID of the family whose sections an alias
        // takes, empty for a family that is only the target of an alias.
        Chaine masterID;
        // In file order.
        FNamedArrayNoCase<CSectionDesc> sections;
        CountrySet countries;
    };

    // The translations of one language: file section (a family ID) -> text -> translation.
    class CTranslator {
    public:
        CTranslator() = default;
        CTranslator(const Chaine& path, uint16_t language) : m_path(path), m_language(language) {}

        const Chaine& GetPath() const { return m_path; }
        uint16_t GetLanguage() const { return m_language; }

        // Gives the line a default translation (the text, '!' shown as '/') unless it has a
        // translation already.
        void Register(const Chaine& section, const Chaine& line);
        Chaine Translate(const Chaine& section, const Chaine& line);

        // A missing or unreadable file leaves the table as it was and gives false.
        [[nodiscard]] bool Load();
        // The whole table, sections and lines in sorted order; false when the file was
        // not written (a read-only file is never replaced).
        [[nodiscard]] bool Save() const;
        void Clear() { m_table.Free(); }

        // INI texts: a backslash is doubled and '=' written "\=", so every text survives a
        // round trip through a line name or value.
        static Chaine Escape(const Chaine& text);
        static Chaine Unescape(const Chaine& text);

    private:
        Chaine m_path;
        FDictionnaryNoCase<FDictionnaryNoCase<Chaine>> m_table;
        uint16_t m_language = 0;
    };

    CZTPlan() = default;
    CZTPlan(const CZTPlan&) = default;
    CZTPlan& operator=(const CZTPlan&) = default;
    virtual ~CZTPlan() = default;

    // Reads "plan.rvq" of the folder; true when it gives at least one family.
    [[nodiscard]] bool Read(const Chaine& folder);
    static bool GetFileBuffer(const Chaine& folder, Chaine& text);

    const Chaine& GetFolder() const { return m_folder; }

    bool FamilyIDExists(const Chaine& id) const;
    // Families in their sorted order (without case); null past the end. Texts returned as
    // pointers live in the plan until it is read again.
    const char* GetFamilyID(unsigned index) const;
    // Null when the family is absent or has no master ID.
    const char* GetMasterFamilyID(const Chaine& id) const;

    unsigned GetSectionCount(const Chaine& familyID) const;
    // Sections in file order; null when the family is absent or past the end.
    const char* GetSectionID(const Chaine& familyID, unsigned index) const;
    // The first section of that name without case; -1 when absent.
    int GetSectionIndex(const Chaine& familyID, const Chaine& sectionName) const;

    // An empty country, or an empty country set, means every country.
    bool IsFamilyForCountry(const Chaine& familyID, const Chaine& country) const;
    bool IsSectionForCountry(const Chaine& familyID, const Chaine& sectionName, const Chaine& country) const;

    unsigned GetCommentCount() const { return m_comments.Size(); }
    // Empty past the end.
    Chaine GetComment(unsigned index) const { return m_comments.GetAt(index); }
    // Adds the renames that the comments command: old family ID in upper case -> new ID.
    void GetNewFamilyNames(FDictionnary<Chaine>& renames) const;

    // Takes the first bracketed country list out of the text into the set; then tabs
    // become blanks and the text is trimmed. True when the set is not empty.
    static bool ExtractCountries(Chaine& text, CountrySet& countries);

    // The plan file is written in French.
    uint16_t GetFileLanguage() const { return 1036; }
    // Created, with its file loaded, on first use.
    CTranslator& GetTranslator(uint16_t language);
    // Null when that language has no translator yet.
    const CTranslator* GetTranslator(uint16_t language) const;

    // The dictionary whose rubric headers name the families; null by default.
    void SetDico(DDico* dico) { m_dico = dico; }
    // The header of the family's rubric when the dictionary has a rubric of that very name;
    // otherwise a "group!family" ID names the family part unless `full`, and the text is
    // translated.
    Chaine GetFamilyName(const Chaine& id, bool full, uint16_t language);
    Chaine GetSectionName(const Chaine& familyID, const Chaine& sectionName, uint16_t language) const;

protected:
    void RemoveAll();

private:
    const CFamilyDesc* FindFamily(const Chaine& id) const;
    void ReadBlock(ETokenizer& tokenizer, CTranslator* capture);
    void ReadComment(ETokenizer& tokenizer);
    void ReadAlias(ETokenizer& tokenizer);

    Chaine m_folder;
    PTableau<Chaine> m_comments;
    FDictionnaryNoCase<CFamilyDesc> m_families;
    FSortedMap<uint16_t, CTranslator> m_translators;
    DDico* m_dico = nullptr;
};
