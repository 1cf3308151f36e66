#include "platform/hostlibs/EIniFile.h"

#include "platform/sys/FileReplace.h"
#include "platform/sys/FileSystem.h"

namespace {

const std::string& EmptyText()
{
    static const std::string empty;
    return empty;
}

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The first '=' that no backslash escapes.
std::size_t FindNameEnd(std::string_view line)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\')
            ++i;
        else if (line[i] == '=')
            return i;
    }
    return std::string_view::npos;
}

} // namespace

const std::string& EIniFile::SectionDesc::GetLineName(unsigned index) const
{
    return index < m_lines.size() ? m_lines[index].name : EmptyText();
}

const std::string& EIniFile::SectionDesc::GetLineValue(unsigned index) const
{
    return index < m_lines.size() ? m_lines[index].value : EmptyText();
}

const EIniFile::SectionDesc::Line* EIniFile::SectionDesc::FindLine(std::string_view name) const
{
    const auto it = m_index.find(name);
    return it == m_index.end() ? nullptr : &m_lines[it->second];
}

EIniFile::SectionDesc::Line* EIniFile::SectionDesc::FindLine(std::string_view name)
{
    const auto it = m_index.find(name);
    return it == m_index.end() ? nullptr : &m_lines[it->second];
}

const std::string& EIniFile::SectionDesc::operator[](std::string_view name) const
{
    const Line* line = FindLine(name);
    return line ? line->value : EmptyText();
}

void EIniFile::SectionDesc::NamedLine(std::string_view name, std::string_view value)
{
    if (Line* line = FindLine(name)) {
        line->value = value;
        return;
    }
    m_index.emplace(std::string(name), m_lines.size());
    m_lines.push_back({std::string(name), std::string(value)});
}

bool EIniFile::Open(std::string_view path, bool readOnly)
{
    Close();
    m_sections.clear();
    m_sectionIndex.clear();
    if (readOnly) {
        sys::FileHandle file = sys::FileHandle::OpenForReading(path);
        const auto size = file.Size();
        if (!file.IsOpen() || !size)
            return false;
        std::string text(static_cast<std::size_t>(*size), '\0');
        const auto read = file.Read(text.data(), text.size());
        if (!read || *read != text.size())
            return false;
        Parse(text);
    }
    m_path = path;
    m_readOnly = readOnly;
    m_open = true;
    return true;
}

bool EIniFile::Close()
{
    if (!m_open)
        return true;
    m_open = false;
    return m_readOnly || sys::WriteWholeFile(m_path, Text());
}

const std::string& EIniFile::GetSectionName(unsigned index) const
{
    return index < m_sections.size() ? m_sections[index]->GetName() : EmptyText();
}

EIniFile::SectionDesc& EIniFile::Section(std::string_view name)
{
    if (const auto it = m_sectionIndex.find(name); it != m_sectionIndex.end())
        return *m_sections[it->second];
    m_sectionIndex.emplace(std::string(name), m_sections.size());
    m_sections.push_back(std::make_unique<SectionDesc>(name));
    return *m_sections.back();
}

std::string EIniFile::Text() const
{
    std::string text;
    for (const auto& section : m_sections) {
        if (!text.empty())
            text += "\r\n";
        text += '[';
        text += section->GetName();
        text += "]\r\n";
        for (unsigned i = 0; i < section->GetNamedLinesNB(); ++i) {
            text += section->GetLineName(i);
            text += '=';
            text += section->GetLineValue(i);
            text += "\r\n";
        }
    }
    return text;
}

void EIniFile::Parse(std::string_view text)
{
    m_sections.clear();
    m_sectionIndex.clear();
    SectionDesc* current = nullptr;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const std::size_t close = line.rfind(']');
            current = &Section(close == std::string_view::npos ? line.substr(1) : line.substr(1, close - 1));
            continue;
        }
        const std::size_t equals = FindNameEnd(line);
        if (!current || equals == std::string_view::npos)
            continue;
        const std::string_view name = Trimmed(line.substr(0, equals));
        // As Windows reads INI files, the first line of a name wins.
        if (!name.empty() && !current->HasLine(name))
            current->NamedLine(name, Trimmed(line.substr(equals + 1)));
    }
}
