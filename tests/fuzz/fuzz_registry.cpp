// Seeded fuzz loop over registry files: mutants of a small registry text are read or
// refused, never crash or leak; what is read writes back as a text that reads the same;
// and a value set through the file store, under another spelling of its name now and
// then, changes that value and nothing else of the file.
// Usage: fuzz_registry SECONDS [SEED]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryTree.h"
#include "platform/sys/PathMapping.h"

namespace {

const char* const kSample =
    "NUVREG 1\n"
    "; settings of the host\n"
    "[\"Settings\"]\n"
    "\"ZentabPath\"=text:\"C:\\\\Zentab\\\\Zentab.exe\"\n"
    "\"Copies\"=number:3\n"
    "\"\"=text:\"default\"\n"
    "[\"Printers\\\\1\"]\n"
    "\"DevMode\"=bytes:0001ff\n"
    "\"Papers\"=multi:\"A4\",\"Lettre\",\"caf\xC3\xA9\"\n"
    "\"Tab\"=text:\"a\\tb\\x01\\\"q\\\"\"\n"
    "[\"Printers\\\\2\\\\Tweaks\"]\n"
    "\"max\"=number:4294967295\n";

const char* const kTokens[] = {
    "[", "]", "\"", "\\\\", "\\x", "\\x0", "\\", "=", ",", "\n", "\r\n", ";", "text:", "number:", "bytes:", "multi:",
    "number:4294967296", "number:99999999999", "bytes:0g", "multi:\"a\",", "[\"\"]", "[\"a\\\\\\\\b\"]",
    "[\"PRINTERS\\\\1\"]", "\"copies\"=number:9\n", "NUVREG 1\n", "\xC3", "\xFF",
};

std::mt19937_64 g_rng;
std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(g_rng() % n); }

std::string DeepPath(std::size_t names)
{
    std::string path;
    for (std::size_t i = 0; i < names; ++i)
        path += i ? "\\\\k" : "k";
    return path;
}

// Near the depth limit on either side, or far beyond it.
std::size_t DepthAround()
{
    const std::size_t limit = reg::RegistryTree::kMaxKeyDepth;
    switch (Below(3)) {
    case 0: return limit - Below(3);
    case 1: return limit + 1 + Below(3);
    default: return limit * (2 + Below(20));
    }
}

void Mutate(std::string& s)
{
    const int edits = 1 + static_cast<int>(Below(6));
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = Below(s.size() + 1);
        switch (Below(6)) {
        case 0: if (!s.empty()) s[Below(s.size())] = static_cast<char>(g_rng()); break;
        case 1: s.insert(at, kTokens[Below(std::size(kTokens))]); break;
        case 2: s.erase(at, Below(32)); break;
        case 3: s.insert(at, s.substr(Below(s.size() + 1), Below(64))); break;
        case 4: s.insert(at, "\n[\"" + DeepPath(DepthAround()) + "\"]\n\"d\"=number:1\n"); break;
        default: {
            // Many values in one key, some of them again in another case.
            std::string values = "\n[\"Many\"]\n";
            const std::size_t n = Below(300);
            for (std::size_t i = 0; i < n; ++i)
                values += "\"" + std::string(Below(2) ? "v" : "V") + std::to_string(Below(n + 1)) + "\"=number:" +
                          std::to_string(i) + "\n";
            s.insert(at, values);
        }
        }
    }
}

} // namespace

namespace {

struct Snapshot {
    std::set<std::string> keys;
    std::map<std::pair<std::string, std::string>, reg::Value> values;
};

// Every key and value of a tree, by the paths and names as first written; walked without
// recursion.
Snapshot Take(const reg::RegistryTree& tree)
{
    Snapshot all;
    std::vector<std::pair<std::string, const reg::RegistryTree::Key*>> pending{{"", tree.Find("")}};
    while (!pending.empty()) {
        const auto [path, key] = pending.back();
        pending.pop_back();
        all.keys.insert(path);
        for (const auto& [name, value] : key->values)
            all.values.emplace(std::make_pair(path, name), value);
        for (const auto& [folded, child] : key->children)
            pending.emplace_back(path.empty() ? child->name : path + '\\' + child->name, child.get());
    }
    return all;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether `key` is `path` or lies above it.
bool OnPath(const std::string& key, const std::string& path)
{
    return key.empty() || sys::SameFileName(key, path) ||
           (key.size() < path.size() && path[key.size()] == '\\' && sys::SameFileName(key, path.substr(0, key.size())));
}

[[noreturn]] void Fault(const char* what, const std::string& text)
{
    std::fprintf(stderr, "fuzz_registry: %s\n--- input (%zu bytes) ---\n%s\n", what, text.size(), text.c_str());
    std::abort();
}

std::string Spelling(const std::string& name)
{
    std::string out = name;
    for (char& c : out)
        if (Below(2))
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : (c >= 'A' && c <= 'Z' ? c + 32 : c));
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    using Clock = std::chrono::steady_clock;
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    g_rng.seed(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261229ULL);
    std::string folder = (std::filesystem::temp_directory_path() / "nuvfuzz-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        std::fprintf(stderr, "fuzz_registry: no scratch folder\n");
        return 1;
    }
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    unsigned long read = 0;
    unsigned long refused = 0;
    unsigned long stored = 0;
    while (Clock::now() < end) {
        std::string text = kSample;
        Mutate(text);
        reg::RegistryTree tree;
        if (!tree.Parse(text)) {
            ++refused;
            continue;
        }
        ++read;
        // What was read writes back as a text that reads the same.
        const std::string written = tree.Text();
        reg::RegistryTree again;
        if (!again.Parse(written) || again.Text() != written)
            Fault("the text written does not read back the same", text);

        // One in eight goes through a file store on disk.
        if (Below(8) != 0)
            continue;
        ++stored;
        const std::string path = folder + "/Host.Reg";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        if (Below(4) == 0)
            std::ofstream(path + ".0000BEEF.tmp", std::ios::binary) << "left by a killed writer";
        const auto store = reg::NewFileStore(folder + "/" + Spelling("host.reg"));
        if (std::filesystem::exists(path + ".0000BEEF.tmp"))
            Fault("a temporary file was left at the open", text);
        Snapshot before = Take(tree);
        // A value read through the store is the one the tree holds.
        if (!before.values.empty()) {
            auto pick = before.values.begin();
            std::advance(pick, static_cast<std::ptrdiff_t>(Below(before.values.size())));
            const auto found = store->GetValue(Spelling(pick->first.first), Spelling(pick->first.second));
            if (!found || !(*found == pick->second))
                Fault("a value read through the store differs", text);
        }
        const std::string key = Below(2) ? "Settings" : "Fuzz\\" + std::to_string(Below(4));
        const reg::Value value = reg::Value::OfNumber(static_cast<uint32_t>(g_rng()));
        if (!store->SetValue(Spelling(key), "fuzzed", value))
            Fault("a value could not be set", text);
        std::size_t entries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            entries += entry.path().filename() == "Host.Reg" || entry.path().filename() == "HOST.REG.lock" ? 1 : 100;
        if (entries != 2)
            Fault("the store wrote another file than the one it read", text);
        reg::RegistryTree reread;
        if (!reread.Parse(ReadFile(path)))
            Fault("the file written does not read", text);
        Snapshot after = Take(reread);
        bool replaced = false;
        for (auto it = before.values.begin(); it != before.values.end();) {
            if (sys::SameFileName(it->first.first, key) && sys::SameFileName(it->first.second, "fuzzed")) {
                it = before.values.erase(it);
                replaced = true;
            } else {
                ++it;
            }
        }
        const auto set = std::find_if(after.values.begin(), after.values.end(), [&](const auto& entry) {
            return sys::SameFileName(entry.first.first, key) && sys::SameFileName(entry.first.second, "fuzzed");
        });
        if (set == after.values.end() || !(set->second == value))
            Fault("the value set is not in the file", text);
        after.values.erase(set);
        if (before.values != after.values)
            Fault(replaced ? "setting a value changed others" : "setting a value lost others", text);
        // The keys on the way to the value may be new; every other key stays as it was.
        std::erase_if(before.keys, [&](const std::string& k) { return OnPath(k, key); });
        std::erase_if(after.keys, [&](const std::string& k) { return OnPath(k, key); });
        if (before.keys != after.keys)
            Fault("setting a value changed the keys", text);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
    }
    std::filesystem::remove_all(folder);
    std::printf("fuzz_registry: %lu read, %lu refused, %lu through the file store\n", read, refused, stored);
    return 0;
}
