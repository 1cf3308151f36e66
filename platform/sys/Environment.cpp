#include "platform/sys/Environment.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

#include "platform/sys/PathMapping.h"
#include "platform/codepages/CodePages.h"

extern char** environ;

namespace sys {

namespace {

struct Entry {
    std::string name; // as the engine spelt it, for child processes
    std::optional<std::string> value; // none marks a deleted variable
};

struct Overlay {
    std::mutex lock;
    // Keyed by the folded name.
    std::map<std::string, Entry> values;
};

Overlay& TheOverlay()
{
    // Never destroyed: other statics may read the environment while the process exits.
    static Overlay* overlay = new Overlay;
    return *overlay;
}

bool ValidName(std::string_view name)
{
    return !name.empty() && name.find('=') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// The process environment is only read, never changed, so scanning it needs no lock.
std::optional<std::string> ProcessValue(std::string_view name)
{
    const std::string utf8 = win::Cp1252ToUtf8(name);
    if (const char* value = std::getenv(utf8.c_str()))
        return win::Utf8ToCp1252(value);
    const std::string folded = FoldFileName(name);
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view text(*entry);
        const std::size_t eq = text.find('=');
        if (eq == std::string_view::npos || eq == 0)
            continue;
        if (FoldFileName(win::Utf8ToCp1252(text.substr(0, eq))) == folded)
            return win::Utf8ToCp1252(text.substr(eq + 1));
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> GetEnvironmentVariable(std::string_view name)
{
    if (!ValidName(name))
        return std::nullopt;
    Overlay& overlay = TheOverlay();
    {
        std::lock_guard guard(overlay.lock);
        const auto it = overlay.values.find(FoldFileName(name));
        if (it != overlay.values.end())
            return it->second.value;
    }
    return ProcessValue(name);
}

bool SetEnvironmentVariable(std::string_view name, std::optional<std::string_view> value)
{
    if (!ValidName(name))
        return false;
    Overlay& overlay = TheOverlay();
    std::lock_guard guard(overlay.lock);
    overlay.values[FoldFileName(name)] =
        Entry{std::string(name), value ? std::optional<std::string>(std::string(*value)) : std::nullopt};
    return true;
}

std::vector<std::string> EnvironmentBlock()
{
    std::map<std::string, Entry> overlay;
    {
        Overlay& shared = TheOverlay();
        std::lock_guard guard(shared.lock);
        overlay = shared.values;
    }
    std::vector<std::string> block;
    std::set<std::string> done;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view text(*entry);
        const std::size_t eq = text.find('=');
        if (eq == std::string_view::npos || eq == 0)
            continue;
        const std::string folded = FoldFileName(win::Utf8ToCp1252(text.substr(0, eq)));
        const auto it = overlay.find(folded);
        if (it == overlay.end()) {
            block.emplace_back(text);
            continue;
        }
        // The process's spelling of the name is kept; the overlay decides its value.
        if (it->second.value && !done.count(folded))
            block.push_back(std::string(text.substr(0, eq)) + '=' + win::Cp1252ToUtf8(*it->second.value));
        done.insert(folded);
    }
    for (const auto& [folded, entry] : overlay)
        if (entry.value && !done.count(folded))
            block.push_back(win::Cp1252ToUtf8(entry.name) + '=' + win::Cp1252ToUtf8(*entry.value));
    return block;
}

std::string ExpandEnvironmentStrings(std::string_view text)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('%', i);
        if (open == std::string_view::npos) {
            out += text.substr(i);
            break;
        }
        out += text.substr(i, open - i);
        const std::size_t close = text.find('%', open + 1);
        if (close == std::string_view::npos) {
            out += text.substr(open);
            break;
        }
        const std::string_view name = text.substr(open + 1, close - open - 1);
        if (const auto value = GetEnvironmentVariable(name))
            out += *value;
        else
            out += text.substr(open, close - open + 1);
        i = close + 1;
    }
    return out;
}

} // namespace sys
