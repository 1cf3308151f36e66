#include "platform/sys/PathMapping.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/codepages/CodePages.h"

namespace sys {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The upper case of a code page 1252 letter, as the file system folds names.
unsigned char FoldChar(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<unsigned char>(c - 0x20);
    switch (c) {
    case 0x9A: return 0x8A; // s caron
    case 0x9C: return 0x8C; // oe
    case 0x9E: return 0x8E; // z caron
    case 0xFF: return 0x9F; // y diaeresis
    default: return c;
    }
}

bool EntryExists(const std::string& nativePath)
{
    struct stat st{};
    return ::lstat(nativePath.c_str(), &st) == 0;
}

// The entry of `folder` whose name matches `name` without case; empty when none does.
std::string FindNoCase(const std::string& folder, std::string_view name)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return {};
    const std::string wanted = FoldFileName(win::Utf8ToCp1252(name));
    std::string best;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view candidate(entry->d_name);
        if (candidate == "." || candidate == "..")
            continue;
        if (FoldFileName(win::Utf8ToCp1252(candidate)) != wanted)
            continue;
        // readdir's order is arbitrary; the smallest name keeps the choice repeatable.
        if (best.empty() || candidate < best)
            best = candidate;
    }
    ::closedir(dir);
    return best;
}

} // namespace

std::string ToNativePath(std::string_view windowsPath)
{
    std::string out;
    std::string_view rest = windowsPath;
    if (rest.size() >= 2 && IsSeparator(rest[0]) && IsSeparator(rest[1])) {
        out = "/";
        rest.remove_prefix(2);
    } else if (rest.size() >= 2 && rest[1] == ':') {
        rest.remove_prefix(2);
    }
    out += win::Cp1252ToUtf8(rest);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string FromNativePath(std::string_view nativePath)
{
    std::string out = win::Utf8ToCp1252(nativePath);
    std::replace(out.begin(), out.end(), '/', '\\');
    return out;
}

std::string ResolvePath(std::string_view windowsPath) { return ResolveNativePath(ToNativePath(windowsPath)); }

std::string ResolveNativePath(std::string_view nativePath)
{
    const std::string native(nativePath);
    if (native.empty() || EntryExists(native))
        return native;

    std::string out;
    std::size_t i = 0;
    if (native[0] == '/') {
        out = "/";
        i = 1;
    }
    bool matching = true;
    while (i < native.size()) {
        std::size_t end = native.find('/', i);
        if (end == std::string::npos)
            end = native.size();
        const std::string_view component = std::string_view(native).substr(i, end - i);
        std::string next = out + std::string(component);
        if (matching && !component.empty() && component != "." && component != ".." && !EntryExists(next)) {
            const std::string found = FindNoCase(out.empty() ? std::string(".") : out, component);
            if (found.empty())
                matching = false; // nothing below a missing folder can exist
            else
                next = out + found;
        }
        out = std::move(next);
        if (end < native.size())
            out += '/';
        i = end + 1;
    }
    return out;
}

std::string FoldFileName(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        c = static_cast<char>(FoldChar(static_cast<unsigned char>(c)));
    return out;
}

bool SameFileName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && FoldFileName(a) == FoldFileName(b);
}

} // namespace sys
