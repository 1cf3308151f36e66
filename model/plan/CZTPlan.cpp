#include "model/plan/CZTPlan.h"

#include <string>

#include "foundation/files/ETokenizer.h"
#include "platform/hostlibs/NUVOptions.h"

namespace {

// Braces are tokens and blanks stay inside words, so a header or a section name runs to the
// end of its line or to the next separator.
constexpr uint32_t kPlanOptions = ETokenizer::kBraces | ETokenizer::kBlanksInWords;
// A comment is the rest of its line.
constexpr uint32_t kCommentOptions = ETokenizer::kReturnLineEnds | ETokenizer::kBlanksInWords;
constexpr const char* kTopSeparators = "#<";
constexpr const char* kBlockSeparators = "#>";
constexpr const char* kAliasSeparators = ":>";
// Developer options that turn on the capture of the plan's own translations.
constexpr uint32_t kCaptureOptions = 0x2 | 0x4;

bool IsSeparator(int token, const Chaine& text, char c) { return token == ETokenizer::kSeparator && text.IsChar(c); }

Chaine& TabsToBlanks(Chaine& text) { return text.ReplaceChar('\t', ' '); }
Chaine& TrimBlanks(Chaine& text) { return text.TrimLeftChar(' ').TrimRightChar(' '); }

// Searching moves the search cursor of the container: a copy (which shares the storage)
// lets const look-ups search.
template <class Container, class Key>
int FindIn(const Container& container, const Key& key)
{
    Container copy(container);
    return copy.Find(key);
}

bool HasCountry(const CZTPlan::CountrySet& countries, const Chaine& country)
{
    return country.IsEmpty() || countries.IsEmpty() || FindIn(countries, country) >= 0;
}

void RegisterFamily(CZTPlan::CTranslator& translator, const Chaine& id)
{
    const int bang = id.FindChar('!');
    if (bang < 0) {
        translator.Register(id, id);
        return;
    }
    Chaine shown(id);
    translator.Register(id, shown.ReplaceChar('!', '/'));
    translator.Register(id, id.Mid(bang + 1));
}

} // namespace

bool CZTPlan::GetFileBuffer(const Chaine& folder, Chaine& text)
{
    Chaine path(folder);
    path.AppendPath("plan.rvq");
    return text.LoadFromFile(path);
}

void CZTPlan::RemoveAll()
{
    m_families.Free();
    m_translators.Free();
}

bool CZTPlan::Read(const Chaine& folder)
{
    RemoveAll();
    m_comments.Free();
    Chaine text;
    if (!GetFileBuffer(folder, text))
        return false;
    // The plan is text: it ends at a NUL byte, which no name handed out could hold.
    text = Chaine(text.GetString());
    m_folder = folder;

    CTranslator* capture = nullptr;
    if (GetNUVOptions(nullptr) & kCaptureOptions) {
        capture = &GetTranslator(GetFileLanguage());
        capture->Clear();
    }

    ETokenizer tokenizer(text);
    tokenizer.SetOptions(kPlanOptions);
    tokenizer.SetSeparators(kTopSeparators);
    Chaine token;
    for (int code = tokenizer.NextToken(token); code != ETokenizer::kEndOfBuffer; code = tokenizer.NextToken(token)) {
        if (code == ETokenizer::kOpenBrace)
            ReadBlock(tokenizer, capture);
        else if (IsSeparator(code, token, '#'))
            ReadComment(tokenizer);
        else if (IsSeparator(code, token, '<'))
            ReadAlias(tokenizer);
    }

    if (capture && !capture->GetPath().IsReadOnlyFile())
        static_cast<void>(capture->Save()); // the capture is kept when it can be; the plan is read either way
    return !m_families.IsEmpty();
}

void CZTPlan::ReadBlock(ETokenizer& tokenizer, CTranslator* capture)
{
    Chaine id;
    if (tokenizer.NextToken(id) != ETokenizer::kWord)
        return;
    CountrySet countries;
    ExtractCountries(TabsToBlanks(id), countries);
    id.Remove(':');
    TrimBlanks(TabsToBlanks(id));
    if (capture && !id.IsEmpty())
        RegisterFamily(*capture, id);

    FNamedArrayNoCase<CSectionDesc> sections;
    tokenizer.SetSeparators(kBlockSeparators);
    Chaine token;
    for (;;) {
        int code = tokenizer.NextToken(token);
        if (code == ETokenizer::kCloseBrace || code == ETokenizer::kEndOfBuffer)
            break;
        if (IsSeparator(code, token, '#')) {
            tokenizer.SkipLine();
            continue;
        }
        if (!IsSeparator(code, token, '>'))
            continue;
        do
            code = tokenizer.NextToken(token);
        while (IsSeparator(code, token, '>'));
        // Whatever follows the marks when it is not a name is dropped, a brace included.
        if (code != ETokenizer::kWord)
            continue;
        CSectionDesc section;
        ExtractCountries(token, section.countries);
        if (token.IsEmpty())
            continue;
        if (capture)
            capture->Register(id, token);
        sections[static_cast<unsigned>(sections.Find(token, kFindOrAdd))].value = section;
    }
    tokenizer.SetSeparators(kTopSeparators);

    if (id.IsEmpty())
        return;
    CFamilyDesc& family = m_families[static_cast<unsigned>(m_families.Find(id, kFindOrAdd))].value;
    family.masterID = id;
    family.countries = countries;
    family.sections = sections;
}

void CZTPlan::ReadComment(ETokenizer& tokenizer)
{
    tokenizer.SetSeparators("");
    tokenizer.SetOptions(kCommentOptions);
    Chaine text;
    if (tokenizer.NextToken(text) == ETokenizer::kWord)
        m_comments.Add(text);
    tokenizer.SetSeparators(kTopSeparators);
    tokenizer.SetOptions(kPlanOptions);
}

void CZTPlan::ReadAlias(ETokenizer& tokenizer)
{
    tokenizer.SetSeparators(kAliasSeparators);
    Chaine alias;
    Chaine colon;
    Chaine target;
    if (tokenizer.NextToken(alias) == ETokenizer::kWord &&
        IsSeparator(tokenizer.NextToken(colon), colon, ':') &&
        tokenizer.NextToken(target) == ETokenizer::kWord) {
        TrimBlanks(TabsToBlanks(alias));
        TrimBlanks(TabsToBlanks(target));
        // A name of blanks only names no family.
        if (!alias.IsEmpty() && !target.IsEmpty()) {
            // Taken before the alias is added: the alias shares the target's list as it is now.
            const FNamedArrayNoCase<CSectionDesc> sections =
                m_families[static_cast<unsigned>(m_families.Find(target, kFindOrAdd))].value.sections;
            CFamilyDesc& family = m_families[static_cast<unsigned>(m_families.Find(alias, kFindOrAdd))].value;
            family.masterID = target;
            family.sections = sections;
        }
    }
    tokenizer.SetSeparators(kTopSeparators);
}

bool CZTPlan::ExtractCountries(Chaine& text, CountrySet& countries)
{
    Chaine list;
    const int at = text.FindWildcardCapture("`[*`]", list);
    if (at >= 0) {
        text.Delete(at, list.GetLength() + 2);
        const PTableau<Chaine> pieces = list.Split(',');
        for (unsigned i = 0; i < pieces.Size(); ++i) {
            Chaine country = pieces.GetAt(i);
            countries.Add(TrimBlanks(TabsToBlanks(country)));
        }
    }
    TrimBlanks(TabsToBlanks(text));
    return !countries.IsEmpty();
}

const CZTPlan::CFamilyDesc* CZTPlan::FindFamily(const Chaine& id) const
{
    if (id.IsEmpty())
        return nullptr;
    const int i = FindIn(m_families, id);
    return i < 0 ? nullptr : &m_families.ValueAt(static_cast<unsigned>(i));
}

bool CZTPlan::FamilyIDExists(const Chaine& id) const { return FindFamily(id) != nullptr; }

const char* CZTPlan::GetFamilyID(unsigned index) const
{
    return index < m_families.Size() ? m_families.KeyAt(index).GetString() : nullptr;
}

const char* CZTPlan::GetMasterFamilyID(const Chaine& id) const
{
    const CFamilyDesc* family = FindFamily(id);
    return family && !family->masterID.IsEmpty() ? family->masterID.GetString() : nullptr;
}

unsigned CZTPlan::GetSectionCount(const Chaine& familyID) const
{
    const CFamilyDesc* family = FindFamily(familyID);
    return family ? family->sections.Size() : 0;
}

const char* CZTPlan::GetSectionID(const Chaine& familyID, unsigned index) const
{
    const CFamilyDesc* family = FindFamily(familyID);
    if (!family || index >= family->sections.Size())
        return nullptr;
    return family->sections.KeyAt(index).GetString();
}

int CZTPlan::GetSectionIndex(const Chaine& familyID, const Chaine& sectionName) const
{
    const CFamilyDesc* family = FindFamily(familyID);
    if (!family)
        return -1;
    for (unsigned i = 0; i < family->sections.Size(); ++i)
        if (family->sections.KeyAt(i).EqualsNoCase(sectionName))
            return static_cast<int>(i);
    return -1;
}

bool CZTPlan::IsFamilyForCountry(const Chaine& familyID, const Chaine& country) const
{
    const CFamilyDesc* family = FindFamily(familyID);
    return family && HasCountry(family->countries, country);
}

bool CZTPlan::IsSectionForCountry(const Chaine& familyID, const Chaine& sectionName, const Chaine& country) const
{
    const int i = GetSectionIndex(familyID, sectionName);
    return i >= 0 && HasCountry(FindFamily(familyID)->sections.ValueAt(static_cast<unsigned>(i)).countries, country);
}

void CZTPlan::GetNewFamilyNames(FDictionnary<Chaine>& renames) const
{
    static const char kRename[] = "updatezt:renamefamily(\"*\",\"*\")";
    for (unsigned i = 0; i < m_comments.Size(); ++i) {
        Chaine comment = m_comments.GetAt(i);
        TrimBlanks(comment);
        // Blanks and case do not count outside the quoted names; inside them they do.
        std::string folded;
        bool quoted = false;
        for (int k = 0; k < comment.GetLength(); ++k) {
            const char c = comment[k];
            if (c == '"')
                quoted = !quoted;
            else if (!quoted && (c == ' ' || c == '\t'))
                continue;
            folded += !quoted && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        const Chaine command(folded.data(), static_cast<int>(folded.size()));
        Chaine match;
        int position = -1;
        PTableau<Chaine> names;
        if (!command.FindPattern(match, kRename, position, &names) || names.Size() != 2)
            continue;
        Chaine oldName = names.GetAt(0);
        renames[static_cast<unsigned>(renames.Find(oldName.MakeUpper(), kFindOrAdd))].value = names.GetAt(1);
    }
}

Chaine CZTPlan::GetSectionName(const Chaine&, const Chaine& sectionName, uint16_t) const { return sectionName; }
