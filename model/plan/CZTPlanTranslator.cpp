#include "model/plan/CZTPlan.h"

#include <string>

#include "dico/DDico.h"
#include "platform/hostlibs/EIniFile.h"

namespace {

Chaine FromIni(const std::string& text) { return Chaine(text.data(), static_cast<int>(text.size())); }

} // namespace

Chaine CZTPlan::CTranslator::Escape(const Chaine& text)
{
    Chaine escaped(text);
    escaped.Replace("\\", "\\\\");
    escaped.Replace("=", "\\=");
    return escaped;
}

Chaine CZTPlan::CTranslator::Unescape(const Chaine& text)
{
    Chaine plain(text);
    plain.Replace("\\=", "=");
    plain.Replace("\\\\", "\\");
    return plain;
}

void CZTPlan::CTranslator::Register(const Chaine& section, const Chaine& line)
{
    FDictionnaryNoCase<Chaine>& lines = m_table[static_cast<unsigned>(m_table.Find(section, kFindOrAdd))].value;
    Chaine& translation = lines[static_cast<unsigned>(lines.Find(line, kFindOrAdd))].value;
    if (translation.IsEmpty()) {
        translation = line;
        translation.ReplaceChar('!', '/');
    }
}

Chaine CZTPlan::CTranslator::Translate(const Chaine& section, const Chaine& line)
{
    Register(section, line);
    FDictionnaryNoCase<Chaine>& lines = m_table[static_cast<unsigned>(m_table.Find(section))].value;
    return lines.ValueAt(static_cast<unsigned>(lines.Find(line)));
}

bool CZTPlan::CTranslator::Load()
{
    EIniFile file;
    if (!file.Open(m_path.GetString(), true))
        return false;
    m_table.Free();
    for (unsigned s = 0; s < file.GetSectionNB(); ++s) {
        const EIniFile::SectionDesc& section = file[s];
        // Section names are written escaped, so they are read back unescaped like the lines.
        const Chaine family = Unescape(FromIni(section.GetName()));
        FDictionnaryNoCase<Chaine>& lines = m_table[static_cast<unsigned>(m_table.Find(family, kFindOrAdd))].value;
        for (unsigned l = 0; l < section.GetNamedLinesNB(); ++l) {
            const std::string& name = section.GetLineName(l);
            const Chaine text = Unescape(FromIni(name));
            lines[static_cast<unsigned>(lines.Find(text, kFindOrAdd))].value = Unescape(FromIni(section[name]));
        }
    }
    file.Close();
    return true;
}

bool CZTPlan::CTranslator::Save() const
{
    EIniFile file;
    if (!file.Open(m_path.GetString(), false))
        return false;
    for (unsigned s = 0; s < m_table.Size(); ++s) {
        EIniFile::SectionDesc& section = file.Section(Escape(m_table.KeyAt(s)).GetString());
        const FDictionnaryNoCase<Chaine>& lines = m_table.ValueAt(s);
        for (unsigned l = 0; l < lines.Size(); ++l)
            section.NamedLine(Escape(lines.KeyAt(l)).GetString(), Escape(lines.ValueAt(l)).GetString());
    }
    return file.Close();
}

CZTPlan::CTranslator& CZTPlan::GetTranslator(uint16_t language)
{
    int i = m_translators.Find(language);
    if (i < 0) {
        Chaine name;
        name.Format("plan%04d.ini", language);
        CTranslator translator(m_folder.GetCombinedPath(name), language);
        static_cast<void>(translator.Load()); // no file for the language: nothing to translate
        i = m_translators.Find(language, kFindOrAdd);
        m_translators[static_cast<unsigned>(i)].value = translator;
    }
    return m_translators[static_cast<unsigned>(i)].value;
}

const CZTPlan::CTranslator* CZTPlan::GetTranslator(uint16_t language) const
{
    FSortedMap<uint16_t, CTranslator> translators(m_translators);
    const int i = translators.Find(language);
    return i < 0 ? nullptr : &m_translators.ValueAt(static_cast<unsigned>(i));
}

Chaine CZTPlan::GetFamilyName(const Chaine& id, bool full, uint16_t language)
{
    if (m_dico) {
        DDicoLock lock(m_dico->GetDicoHandler());
        // A rubric found through an alias of another name does not name the family.
        const DRubric* rubric = m_dico->FindRubric(id);
        if (rubric && rubric->GetDDFName().EqualsNoCase(id))
            return rubric->GetHeader();
    }
    const int bang = id.FindChar('!');
    const Chaine text = bang >= 0 && !full ? id.Mid(bang + 1) : id;
    return GetTranslator(language).Translate(id, text);
}
