// Build step: compiles the engine's UTF-8 string tables into RT_STRING blocks (a C++
// source for the platform library) and refuses tables that would fail at run time:
// texts outside code page 1252, duplicate or out-of-range ids, and translations whose
// printf conversions differ from the reference table's.
//
//   nuv_strtable OUTPUT.cpp LANGUAGE=TABLE...     (the first table is the reference)
#include <algorithm>
#include <cctype>
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/codepages/CodePages.h"
#include "platform/win/StringBlock.h"
#include "platform/win/StringTableText.h"

namespace {

struct Entry {
    std::string utf8;
    std::u16string text;
    int line = 0;
};

struct Table {
    unsigned language = 0;
    std::string path;
    std::map<unsigned, Entry> strings;
};

bool Fail(const std::string& where, const std::string& what)
{
    std::cerr << where << ": error: " << what << '\n';
    return false;
}

bool ReadTable(Table& table)
{
    std::ifstream in(table.path, std::ios::binary);
    if (!in)
        return Fail(table.path, "cannot be read");
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = table.path + ":" + std::to_string(number);
        Entry e;
        e.line = number;
        unsigned id = 0;
        std::string error;
        const win::StringTableLine kind = win::ParseStringTableLine(line, id, e.utf8, error);
        if (kind == win::StringTableLine::kNone)
            continue;
        if (kind == win::StringTableLine::kError)
            return Fail(where, error);
        e.text = win::Utf8ToUtf16(e.utf8);
        for (const char16_t c : e.text) {
            if (c >= 0x80 && win::FromUnicode(c, win::kCodePageAnsi) < 0) {
                char code[8];
                std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(c));
                return Fail(where, std::string("character U+") + code +
                                       " is not in code page 1252 (or the line is not UTF-8)");
            }
        }
        if (e.text.size() > 0xFFFF)
            return Fail(where, "text too long");
        if (!table.strings.emplace(static_cast<unsigned>(id), std::move(e)).second)
            return Fail(where, "string " + std::to_string(id) + " is defined twice");
    }
    return true;
}

// The printf conversions of a text, in order ("d", "*.*f", "ls"...), and apart the
// positional inserts ("%1") of message-box formatting, whose order may change.
struct Conversions {
    std::vector<std::string> printf;
    std::vector<std::string> inserts;
    bool operator==(const Conversions&) const = default;
};

Conversions ConversionsOf(const std::string& text)
{
    static const std::string kTypes = "diouxXeEfFgGaAcCsSpn";
    Conversions result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        std::string spec;
        while (j < text.size() && std::string("-+ #0").find(text[j]) != std::string::npos)
            ++j;
        const std::size_t widthStart = j;
        if (j < text.size() && text[j] == '*')
            spec += text[j++];
        else
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
                ++j;
        if (j < text.size() && text[j] == '.') {
            ++j;
            if (j < text.size() && text[j] == '*')
                spec += ".*", ++j;
            else
                while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
                    ++j;
        }
        for (const char* length : {"I64", "hh", "ll", "h", "l", "L", "j", "z", "t"}) {
            if (text.compare(j, std::char_traits<char>::length(length), length) == 0) {
                spec += length;
                j += std::char_traits<char>::length(length);
                break;
            }
        }
        if (j < text.size() && kTypes.find(text[j]) != std::string::npos) {
            result.printf.push_back(spec + text[j]);
            i = j;
        } else if (j > widthStart && spec.empty()) {
            result.inserts.push_back(text.substr(i, j - i));
            i = j - 1;
        } else {
            result.printf.push_back(text.substr(i, j - i + 1)); // malformed: must match as written
            i = j;
        }
    }
    std::sort(result.inserts.begin(), result.inserts.end());
    return result;
}

std::string Describe(const Conversions& c)
{
    std::string s;
    for (const std::string& p : c.printf)
        s += (s.empty() ? "%" : " %") + p;
    for (const std::string& p : c.inserts)
        s += (s.empty() ? "" : " ") + p;
    return s.empty() ? "none" : s;
}

bool CheckTranslation(const Table& reference, const Table& table)
{
    bool ok = true;
    for (const auto& [id, e] : table.strings) {
        const std::string where = table.path + ":" + std::to_string(e.line);
        const auto ref = reference.strings.find(id);
        if (ref == reference.strings.end()) {
            ok = Fail(where, "string " + std::to_string(id) + " is missing from " + reference.path);
            continue;
        }
        const Conversions mine = ConversionsOf(e.utf8);
        const Conversions theirs = ConversionsOf(ref->second.utf8);
        if (!(mine == theirs))
            ok = Fail(where, "string " + std::to_string(id) + " has the conversions (" + Describe(mine) +
                                 ") but " + reference.path + " has (" + Describe(theirs) + ")");
    }
    return ok;
}

void WriteSource(std::ostream& out, const std::vector<Table>& tables)
{
    out << "// Generated by nuv_strtable from the engine's string tables; do not edit.\n"
           "#include \"platform/win/EngineStrings.h\"\n\nnamespace win {\n\nnamespace {\n\n";
    std::vector<std::string> rows;
    int n = 0;
    for (const Table& t : tables) {
        std::map<unsigned, std::array<std::u16string, 16>> blocks;
        for (const auto& [id, e] : t.strings)
            blocks[(id >> 4) + 1][id & 15] = e.text;
        for (const auto& [name, strings] : blocks) {
            const std::vector<uint8_t> bytes = win::BuildStringBlock(strings);
            const std::string var = "kBlock" + std::to_string(n++);
            out << "const unsigned char " << var << "[] = {";
            for (std::size_t i = 0; i < bytes.size(); ++i)
                out << (i % 16 ? " " : "\n    ") << static_cast<unsigned>(bytes[i]) << ',';
            out << "\n};\n\n";
            rows.push_back("    {" + std::to_string(t.language) + ", " + std::to_string(name) + ", " + var +
                           ", sizeof " + var + "},\n");
        }
    }
    out << "} // namespace\n\nextern const EngineStringBlock kEngineStringBlocks[] = {\n";
    for (const std::string& r : rows)
        out << r;
    if (rows.empty())
        out << "    {0, 0, nullptr, 0},\n";
    out << "};\n\nextern const std::size_t kEngineStringBlockCount = " << rows.size() << ";\n\n} // namespace win\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: nuv_strtable OUTPUT.cpp LANGUAGE=TABLE...\n";
        return 2;
    }
    std::vector<Table> tables;
    bool ok = true;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        std::size_t eq = arg.find('=');
        Table t;
        try {
            t.language = static_cast<unsigned>(std::stoul(arg.substr(0, eq)));
        } catch (...) {
            eq = std::string::npos;
        }
        if (eq == std::string::npos || t.language == 0 || t.language > 0xFFFF) {
            std::cerr << "nuv_strtable: '" << arg << "' is not LANGUAGE=TABLE\n";
            return 2;
        }
        t.path = arg.substr(eq + 1);
        ok = ReadTable(t) && ok;
        tables.push_back(std::move(t));
    }
    for (std::size_t i = 1; ok && i < tables.size(); ++i)
        ok = CheckTranslation(tables[0], tables[i]) && ok;
    if (!ok)
        return 1;
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    WriteSource(out, tables);
    if (!out) {
        std::cerr << "nuv_strtable: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
