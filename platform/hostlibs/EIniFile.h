#pragma once
// INI files of the general utility library: sections of named lines "name=value", read whole
// when opened and, when opened for writing, written whole on closing through a temporary file
// and a rename. Texts are the file's bytes (code page 1252). A backslash in a line name keeps
// the next character from ending the name, so an escaped "\=" belongs to the name.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class EIniFile {
public:
    class SectionDesc {
    public:
        explicit SectionDesc(std::string_view name) : m_name(name) {}

        const std::string& GetName() const { return m_name; }
        unsigned GetNamedLinesNB() const { return static_cast<unsigned>(m_lines.size()); }
        // Empty past the end.
        const std::string& GetLineName(unsigned index) const;
        const std::string& GetLineValue(unsigned index) const;
        bool HasLine(std::string_view name) const { return FindLine(name) != nullptr; }
        // The value of the line of that name (compared with case); empty when absent.
        const std::string& operator[](std::string_view name) const;
        // Sets the line of that name, appended when absent.
        void NamedLine(std::string_view name, std::string_view value);

    private:
        struct Line {
            std::string name;
            std::string value;
        };
        const Line* FindLine(std::string_view name) const;
        Line* FindLine(std::string_view name);

        std::string m_name;
        std::vector<Line> m_lines;
        // Where each name is in m_lines, so that a file of many lines reads in n log n.
        std::map<std::string, std::size_t, std::less<>> m_index;
    };

    EIniFile() = default;
    EIniFile(const EIniFile&) = delete;
    EIniFile& operator=(const EIniFile&) = delete;

    // For reading the file must exist and be readable; for writing the sections start empty
    // and nothing touches the disk before Close.
    bool Open(std::string_view path, bool readOnly);
    // Writes the file when it was opened for writing; false when that write failed. A file
    // that is never closed is never written.
    bool Close();
    bool IsOpen() const { return m_open; }

    unsigned GetSectionNB() const { return static_cast<unsigned>(m_sections.size()); }
    // Empty past the end.
    const std::string& GetSectionName(unsigned index) const;
    // index must be below GetSectionNB.
    SectionDesc& operator[](unsigned index) { return *m_sections[index]; }
    const SectionDesc& operator[](unsigned index) const { return *m_sections[index]; }
    // The section of that name (compared with case), appended when absent.
    SectionDesc& Section(std::string_view name);

    // The file text of the sections, lines ending with CR LF.
    std::string Text() const;
    // Replaces the sections by those of an INI text.
    void Parse(std::string_view text);

private:
    std::string m_path;
    bool m_open = false;
    bool m_readOnly = true;
    std::vector<std::unique_ptr<SectionDesc>> m_sections;
    std::map<std::string, std::size_t, std::less<>> m_sectionIndex;
};
