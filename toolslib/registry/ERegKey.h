#pragma once
// A registry key of the tools library: a path of key names under a root. The two pseudo-roots
// name the host application's keys; both lie in the host's registry store (its "Impressions"
// and "Settings" keys side by side). A key is only a name: it exists once something is
// written under it, and reading a missing key gives the defaults.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/strings/Chaine.h"

namespace reg {
class Store;
}

class ERegValue;

// The pseudo-roots of the tools library.
constexpr uint32_t kRegHostApplication = 0x80000010;
constexpr uint32_t kRegHostSettings = 0x80000011;

class ERegKey {
public:
    // Separators at either end of the path are dropped; an empty path is the root itself.
    ERegKey(const Chaine& path, uint32_t root);
    // A key under another one, on the same root.
    ERegKey(const ERegKey& parent, const Chaine& path);

    void SetKey(const Chaine& path, uint32_t root);

    const Chaine& GetPath() const { return m_path; }
    uint32_t GetRoot() const { return m_root; }

    bool Exist() const;
    // Deletes the key with its values and every key under it. False when there was none.
    bool Delete() const;
    // Deletes the key when it holds neither values nor keys. True when it was deleted.
    bool DeleteIfEmpty() const;
    // The names of the keys just under this one, as first written.
    std::vector<Chaine> SubKeys() const;
    ERegKey SubKey(const Chaine& name) const { return ERegKey(*this, name); }
    bool ValueExist(const Chaine& name) const;
    // The names of the values of this key, in the order they were first set.
    std::vector<Chaine> ValueNames() const;

    ERegValue operator[](const Chaine& name) const;

    // The store behind the root, null for a root that holds no keys here.
    std::shared_ptr<reg::Store> Store() const;

private:
    uint32_t m_root = kRegHostApplication;
    Chaine m_path;
};
