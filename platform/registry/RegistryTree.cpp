#include "platform/registry/RegistryTree.h"

#include <algorithm>
#include <cstdio>

#include "platform/sys/PathMapping.h"
#include "platform/codepages/CodePages.h"

namespace reg {

namespace {

constexpr std::string_view kSignature = "NUVREG 1";

std::string Fold(std::string_view name) { return sys::FoldFileName(name); }

// A double-quoted text: the file is UTF-8, control characters and the quote escaped.
std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (const unsigned char c : win::Cp1252ToUtf8(text)) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                out += hex;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + '"';
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads a quoted text at `at`, moving past it; nothing when it is not one.
std::optional<std::string> Unquote(std::string_view line, std::size_t& at)
{
    if (at >= line.size() || line[at] != '"')
        return std::nullopt;
    std::string utf8;
    for (std::size_t i = at + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            at = i + 1;
            return win::Utf8ToCp1252(utf8);
        }
        if (c != '\\') {
            utf8 += c;
            continue;
        }
        if (++i >= line.size())
            return std::nullopt;
        switch (line[i]) {
        case '\\': utf8 += '\\'; break;
        case '"': utf8 += '"'; break;
        case 'n': utf8 += '\n'; break;
        case 'r': utf8 += '\r'; break;
        case 't': utf8 += '\t'; break;
        case 'x': {
            const int hi = i + 1 < line.size() ? HexDigit(line[i + 1]) : -1;
            const int lo = i + 2 < line.size() ? HexDigit(line[i + 2]) : -1;
            if (hi < 0 || lo < 0)
                return std::nullopt;
            utf8 += static_cast<char>(hi * 16 + lo);
            i += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

std::string ValueText(const Value& value)
{
    switch (value.type) {
    case ValueType::Text: return "text:" + Quoted(value.text);
    case ValueType::Number: return "number:" + std::to_string(value.number);
    case ValueType::Bytes: {
        std::string out = "bytes:";
        for (const unsigned char b : value.bytes) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02x", b);
            out += hex;
        }
        return out;
    }
    case ValueType::MultiText: {
        std::string out = "multi:";
        for (std::size_t i = 0; i < value.texts.size(); ++i)
            out += (i ? "," : "") + Quoted(value.texts[i]);
        return out;
    }
    }
    return {};
}

std::optional<Value> ParseValue(std::string_view text)
{
    auto take = [&](std::string_view prefix) {
        if (text.substr(0, prefix.size()) != prefix)
            return false;
        text.remove_prefix(prefix.size());
        return true;
    };
    if (take("text:")) {
        std::size_t at = 0;
        auto s = Unquote(text, at);
        if (!s || at != text.size())
            return std::nullopt;
        return Value::OfText(*s);
    }
    if (take("number:")) {
        if (text.empty() || text.size() > 10 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        const unsigned long long n = std::stoull(std::string(text));
        if (n > 0xFFFFFFFFull)
            return std::nullopt;
        return Value::OfNumber(static_cast<uint32_t>(n));
    }
    if (take("bytes:")) {
        if (text.size() % 2)
            return std::nullopt;
        std::vector<unsigned char> bytes;
        for (std::size_t i = 0; i < text.size(); i += 2) {
            const int hi = HexDigit(text[i]);
            const int lo = HexDigit(text[i + 1]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            bytes.push_back(static_cast<unsigned char>(hi * 16 + lo));
        }
        return Value::OfBytes(std::move(bytes));
    }
    if (take("multi:")) {
        std::vector<std::string> texts;
        std::size_t at = 0;
        while (at < text.size()) {
            if (!texts.empty()) {
                if (text[at] != ',')
                    return std::nullopt;
                ++at;
            }
            auto s = Unquote(text, at);
            if (!s)
                return std::nullopt;
            texts.push_back(std::move(*s));
        }
        return Value::OfTexts(std::move(texts));
    }
    return std::nullopt;
}

// A key's line is written when it holds values or nothing at all; the keys above a written
// key are made again when it is read, so a deep key costs one line and not one per level.
// `path` is one buffer for the whole walk, as deep as the key.
void WriteKey(std::string& out, const RegistryTree::Key& key, std::string& path)
{
    if ((!path.empty() && key.children.empty()) || !key.values.empty()) {
        out += "[" + Quoted(path) + "]\n";
        for (const auto& [name, value] : key.values)
            out += Quoted(name) + "=" + ValueText(value) + "\n";
    }
    const std::size_t length = path.size();
    for (const auto& [folded, child] : key.children) {
        if (length)
            path += '\\';
        path += child->name;
        WriteKey(out, *child, path);
        path.resize(length);
    }
}

} // namespace

std::optional<std::vector<std::string>> RegistryTree::SplitPath(std::string_view path)
{
    std::vector<std::string> names;
    if (path.empty())
        return names;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(path.find('\\', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        if (name.empty() || name.find('\0') != std::string_view::npos)
            return std::nullopt;
        if (names.size() == kMaxKeyDepth)
            return std::nullopt;
        names.emplace_back(name);
        if (end == path.size())
            return names;
        start = end + 1;
    }
}

const RegistryTree::Key* RegistryTree::Find(std::string_view path) const
{
    const auto names = SplitPath(path);
    if (!names)
        return nullptr;
    const Key* key = &m_root;
    for (const std::string& name : *names) {
        const auto it = key->children.find(Fold(name));
        if (it == key->children.end())
            return nullptr;
        key = it->second.get();
    }
    return key;
}

RegistryTree::Key* RegistryTree::FindOrCreate(std::string_view path)
{
    const auto names = SplitPath(path);
    if (!names)
        return nullptr;
    Key* key = &m_root;
    for (const std::string& name : *names) {
        auto& child = key->children[Fold(name)];
        if (!child) {
            child = std::make_unique<Key>();
            child->name = name;
        }
        key = child.get();
    }
    return key;
}

bool RegistryTree::Remove(std::string_view path)
{
    auto names = SplitPath(path);
    if (!names || names->empty())
        return false;
    const std::string last = Fold(names->back());
    names->pop_back();
    Key* parent = &m_root;
    for (const std::string& name : *names) {
        const auto it = parent->children.find(Fold(name));
        if (it == parent->children.end())
            return false;
        parent = it->second.get();
    }
    return parent->children.erase(last) > 0;
}

const Value* RegistryTree::FindValue(const Key& key, std::string_view name)
{
    const auto it = key.valueIndex.find(Fold(name));
    return it == key.valueIndex.end() ? nullptr : &key.values[it->second].second;
}

void RegistryTree::SetValue(Key& key, std::string_view name, const Value& value)
{
    const auto [it, added] = key.valueIndex.emplace(Fold(name), key.values.size());
    if (added)
        key.values.emplace_back(std::string(name), value);
    else
        key.values[it->second].second = value;
}

bool RegistryTree::RemoveValue(Key& key, std::string_view name)
{
    const auto it = key.valueIndex.find(Fold(name));
    if (it == key.valueIndex.end())
        return false;
    const std::size_t position = it->second;
    key.valueIndex.erase(it);
    key.values.erase(key.values.begin() + static_cast<std::ptrdiff_t>(position));
    for (auto& [folded, index] : key.valueIndex)
        if (index > position)
            --index;
    return true;
}

std::string RegistryTree::Text() const
{
    std::string out(kSignature);
    out += '\n';
    std::string path;
    WriteKey(out, m_root, path);
    return out;
}

bool RegistryTree::Parse(std::string_view text)
{
    Clear();
    std::size_t start = 0;
    bool signed_ = false;
    Key* current = nullptr;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!signed_) {
            if (line != kSignature)
                return false;
            signed_ = true;
            continue;
        }
        if (line.empty() || line[0] == ';')
            continue;
        std::size_t at = 0;
        if (line[0] == '[') {
            at = 1;
            const auto path = Unquote(line, at);
            current = path && at + 1 == line.size() && line[at] == ']' ? FindOrCreate(*path) : nullptr;
            continue;
        }
        const auto name = Unquote(line, at);
        if (!current || !name || at >= line.size() || line[at] != '=')
            continue;
        if (const auto value = ParseValue(line.substr(at + 1)))
            SetValue(*current, *name, *value);
    }
    return signed_ || text.empty();
}

} // namespace reg
