#include "toolslib/registry/ERegKey.h"

#include <string_view>

#include "platform/registry/Registry.h"
#include "toolslib/registry/ERegValue.h"
#include "toolslib/registry/RegText.h"

using regtext::ToChaine;
using regtext::View;

namespace {

Chaine Trimmed(const Chaine& path)
{
    std::string_view view = View(path);
    while (!view.empty() && view.front() == '\\')
        view.remove_prefix(1);
    while (!view.empty() && view.back() == '\\')
        view.remove_suffix(1);
    return ToChaine(view);
}

Chaine Joined(const Chaine& parent, const Chaine& child)
{
    const Chaine name = Trimmed(child);
    if (parent.IsEmpty())
        return name;
    if (name.IsEmpty())
        return parent;
    return parent + "\\" + name;
}

} // namespace

ERegKey::ERegKey(const Chaine& path, uint32_t root) : m_root(root), m_path(Trimmed(path)) {}

ERegKey::ERegKey(const ERegKey& parent, const Chaine& path)
    : m_root(parent.m_root), m_path(Joined(parent.m_path, path))
{
}

void ERegKey::SetKey(const Chaine& path, uint32_t root)
{
    m_root = root;
    m_path = Trimmed(path);
}

std::shared_ptr<reg::Store> ERegKey::Store() const
{
    if (m_root == kRegHostApplication || m_root == kRegHostSettings)
        return reg::HostRegistry();
    return nullptr;
}

bool ERegKey::Exist() const
{
    const auto store = Store();
    return store && store->KeyExists(View(m_path));
}

bool ERegKey::Delete() const
{
    const auto store = Store();
    // The root itself is never deleted.
    return store && !m_path.IsEmpty() && store->DeleteKey(View(m_path));
}

bool ERegKey::DeleteIfEmpty() const
{
    const auto store = Store();
    // Checked and deleted in one change, so a value another process adds meanwhile stays.
    if (!store || m_path.IsEmpty() || !store->KeyExists(View(m_path)))
        return false;
    return store->Apply({reg::Change::DeleteKeyIfEmpty(View(m_path))}) && !store->KeyExists(View(m_path));
}

std::vector<Chaine> ERegKey::SubKeys() const
{
    std::vector<Chaine> names;
    if (const auto store = Store())
        for (const std::string& name : store->SubKeyNames(View(m_path)))
            names.push_back(ToChaine(name));
    return names;
}

bool ERegKey::ValueExist(const Chaine& name) const
{
    const auto store = Store();
    return store && store->GetValue(View(m_path), View(name)).has_value();
}

std::vector<Chaine> ERegKey::ValueNames() const
{
    std::vector<Chaine> names;
    if (const auto store = Store())
        for (const std::string& name : store->ValueNames(View(m_path)))
            names.push_back(ToChaine(name));
    return names;
}

ERegValue ERegKey::operator[](const Chaine& name) const { return ERegValue(*this, name); }
