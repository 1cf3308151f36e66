#pragma once
// The tree of keys and values behind every registry store, and its text form. A key path
// has at most kMaxKeyDepth names (as on Windows): a deeper path is invalid, refused by every
// operation and skipped as a damaged line when read.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/registry/Registry.h"

namespace reg {

class RegistryTree {
public:
    static constexpr std::size_t kMaxKeyDepth = 512;

    struct Key {
        std::string name;
        // In the order set; change them only through SetValue and RemoveValue, which keep
        // the index by folded name.
        std::vector<std::pair<std::string, Value>> values;
        std::unordered_map<std::string, std::size_t> valueIndex;
        std::map<std::string, std::unique_ptr<Key>> children; // by folded name
    };

    // The key names of a path; nothing when a name is empty or holds a zero byte, or when
    // there are more than kMaxKeyDepth of them.
    static std::optional<std::vector<std::string>> SplitPath(std::string_view path);

    const Key* Find(std::string_view path) const;
    Key* Find(std::string_view path) { return const_cast<Key*>(std::as_const(*this).Find(path)); }
    // Creates what is missing; null for an invalid path.
    Key* FindOrCreate(std::string_view path);
    bool Remove(std::string_view path);
    void Clear() { m_root = Key{}; }

    static const Value* FindValue(const Key& key, std::string_view name);
    static void SetValue(Key& key, std::string_view name, const Value& value);
    static bool RemoveValue(Key& key, std::string_view name);

    // The text form; Parse refuses a text without the signature line and skips damaged lines.
    std::string Text() const;
    bool Parse(std::string_view text);

private:
    Key m_root;
};

} // namespace reg
