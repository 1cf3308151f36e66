#pragma once
// The registry under the host application's key: a tree of keys holding typed values. Key
// paths are relative to that key, their names separated by '\' and compared without case
// ("" is the host's key itself); value names compare without case too ("" is the default
// value). Texts are code page 1252.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reg {

// Numbered as Windows numbers the value types.
enum class ValueType : uint32_t { Text = 1, Bytes = 3, Number = 4, MultiText = 7 };

struct Value {
    ValueType type = ValueType::Text;
    std::string text;
    uint32_t number = 0;
    std::vector<unsigned char> bytes;
    std::vector<std::string> texts;

    static Value OfText(std::string_view text);
    static Value OfNumber(uint32_t number);
    static Value OfBytes(std::vector<unsigned char> bytes);
    static Value OfTexts(std::vector<std::string> texts);

    friend bool operator==(const Value& a, const Value& b);
};

// One change of a batch (Store::Apply).
struct Change {
    enum class Kind { SetValue, DeleteValue, DeleteKeyIfEmpty };
    Kind kind = Kind::SetValue;
    std::string key;
    std::string name;
    Value value;

    static Change Set(std::string_view key, std::string_view name, const Value& value);
    static Change Delete(std::string_view key, std::string_view name);
    // The key goes when it holds neither values nor keys once the changes before it are made.
    static Change DeleteKeyIfEmpty(std::string_view key);
};

class Store {
public:
    virtual ~Store() = default;

    // Nothing for a missing key or value, or an invalid key path.
    virtual std::optional<Value> GetValue(std::string_view key, std::string_view name) const = 0;
    // Creates the key and the keys above it when missing.
    virtual bool SetValue(std::string_view key, std::string_view name, const Value& value) = 0;
    // False when there was no such value.
    virtual bool DeleteValue(std::string_view key, std::string_view name) = 0;
    virtual bool CreateKey(std::string_view key) = 0;
    // With everything under it; the host's key itself is never deleted.
    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool KeyExists(std::string_view key) const = 0;
    // The names as first written: sub-keys in order without case, values in the order set.
    virtual std::vector<std::string> SubKeyNames(std::string_view key) const = 0;
    virtual std::vector<std::string> ValueNames(std::string_view key) const = 0;

    // Makes the changes in order as one: another reader sees all of them or none. False when
    // they could not be kept; changes that change nothing (deleting what is missing) succeed.
    virtual bool Apply(const std::vector<Change>& changes) = 0;

    // The value when it is text, else the default.
    std::string GetText(std::string_view key, std::string_view name, std::string_view fallback = {}) const;
};

// Kept in memory only, for tests.
std::shared_ptr<Store> NewMemoryStore();

// Kept in a text file (native path), read under a shared file lock and rewritten under an
// exclusive one through a temporary file and a rename, so other processes see either the old
// file or the new one. A file that is not a registry file is never overwritten. A name
// missing as written stands for the entry that matches it without case, for reads and
// writes alike, and the lock file "<NAME>.lock" beside it has the folded name, one for every
// spelling. Reads make nothing (a store in a folder the user cannot write still reads),
// and opening the store removes the temporary files a killed writer left beside it.
// Key paths deeper than RegistryTree::kMaxKeyDepth (512) names are invalid.
std::shared_ptr<Store> NewFileStore(std::string nativePath);

// The host application's key: the store installed by SetHostRegistry, else the file store of
// the application named by SetHostApplication (the executable's file title until then):
// "<application>.reg" in the engine's settings folder.
std::shared_ptr<Store> HostRegistry();
// Null goes back to the file store.
void SetHostRegistry(std::shared_ptr<Store> store);
void SetHostApplication(std::string_view application);

} // namespace reg
