#include "toolslib/registry/ERegBatch.h"

#include <utility>

#include "toolslib/registry/RegText.h"

using regtext::View;

void ERegBatch::Add(const ERegKey& key, reg::Change change)
{
    const auto store = key.Store();
    if (!m_store && m_changes.empty())
        m_store = store;
    if (!store || store != m_store)
        m_mixed = true;
    m_changes.push_back(std::move(change));
}

void ERegBatch::Set(const ERegKey& key, const Chaine& name, uint32_t value)
{
    Add(key, reg::Change::Set(View(key.GetPath()), View(name), reg::Value::OfNumber(value)));
}

void ERegBatch::Set(const ERegKey& key, const Chaine& name, const Chaine& value)
{
    Add(key, reg::Change::Set(View(key.GetPath()), View(name), reg::Value::OfText(View(value))));
}

void ERegBatch::SetBool(const ERegKey& key, const Chaine& name, bool value) { Set(key, name, value ? 1u : 0u); }

void ERegBatch::Delete(const ERegKey& key, const Chaine& name)
{
    Add(key, reg::Change::Delete(View(key.GetPath()), View(name)));
}

void ERegBatch::DeleteIfEmpty(const ERegKey& key)
{
    // The root itself is never deleted.
    if (!key.GetPath().IsEmpty())
        Add(key, reg::Change::DeleteKeyIfEmpty(View(key.GetPath())));
}

bool ERegBatch::Commit()
{
    const bool kept = !m_mixed && (m_changes.empty() || (m_store && m_store->Apply(m_changes)));
    m_changes.clear();
    m_store.reset();
    m_mixed = false;
    return kept;
}
