#pragma once
// Changes to registry values gathered and then kept as one: a process that reads the store
// meanwhile, or a writer killed half-way, never leaves some of them without the others.
// Values are encoded as ERegValue encodes them.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/strings/Chaine.h"
#include "platform/registry/Registry.h"
#include "toolslib/registry/ERegKey.h"

class ERegBatch {
public:
    void Set(const ERegKey& key, const Chaine& name, uint32_t value);
    void Set(const ERegKey& key, const Chaine& name, const Chaine& value);
    void SetBool(const ERegKey& key, const Chaine& name, bool value);
    void Delete(const ERegKey& key, const Chaine& name);
    // Deletes the key when, once the changes before are made, it holds neither values nor keys.
    void DeleteIfEmpty(const ERegKey& key);

    // Makes every change at once; false when they could not be kept (nothing is then changed)
    // or when the keys do not all lie in one store. The batch is emptied.
    bool Commit();

private:
    void Add(const ERegKey& key, reg::Change change);

    std::shared_ptr<reg::Store> m_store;
    bool m_mixed = false;
    std::vector<reg::Change> m_changes;
};
