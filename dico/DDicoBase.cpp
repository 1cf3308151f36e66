#include "dico/DDicoBase.h"

#include "dico/DDico.h"
#include "dico/DDicoHandler.h"
#include "dico/DRubric.h"
#include "dico/DVariable.h"
#include "foundation/strings/CaseTables.h"

DDicoBase::DDicoBase(DDicoHandler* handler, const Chaine& name)
    : m_handler(handler), m_id(handler->Register(this)), m_ddfName(name)
{
}

DDicoBase::~DDicoBase()
{
    m_children.clear();
    m_handler->Unregister(m_id);
}

DDico* DDicoBase::GetDico() const { return m_handler->GetDico(); }

std::string DDicoBase::NameKey(const char* name)
{
    std::string key(name ? name : "");
    for (char& c : key)
        c = casefold::Upper(c);
    return key;
}

void DDicoBase::AdoptNode(std::unique_ptr<DDicoBase> child)
{
    child->m_parent = this;
    child->m_position = m_children.size();
    m_childByName.emplace(NameKey(child->m_ddfName), child.get());
    m_children.push_back(std::move(child));
}

bool DDicoBase::Selects(const DDicoBase* child, int browse)
{
    const int kind = child->GetNodeKind();
    switch (browse) {
    case kDicoBrowseAll: return true;
    case kDicoBrowseKeys: return kind == kDicoKey;
    case kDicoBrowseLinks: return kind == kDicoLink;
    case kDicoBrowseVariables: return IsDicoVariableKind(kind);
    default: return false;
    }
}

DDicoBase* DDicoBase::SelectFrom(size_t from, int browse) const
{
    for (size_t i = from; i < m_children.size(); ++i) {
        if (Selects(m_children[i].get(), browse))
            return m_children[i].get();
    }
    return nullptr;
}

DDicoBase* DDicoBase::GetFirstChild(const DDicoBase* node, int browse)
{
    if (!node)
        return nullptr;
    DDicoHandler::CheckWalk(node->m_handler);
    return node->SelectFrom(0, browse);
}

DDicoBase* DDicoBase::GetNextItem(const DDicoBase* item, int browse)
{
    if (!item)
        return nullptr;
    DDicoHandler::CheckWalk(item->m_handler);
    return item->m_parent ? item->m_parent->SelectFrom(item->m_position + 1, browse) : nullptr;
}

DDicoBase* DDicoBase::FindChild(const char* name) const
{
    if (!name)
        return nullptr;
    DDicoLock lock(m_handler);
    const auto it = m_childByName.find(NameKey(name));
    return it == m_childByName.end() ? nullptr : it->second;
}

Chaine& DDicoBase::GetFullDDFName(Chaine& out) const
{
    const int kind = GetNodeKind();
    if (kind == kDicoRoot) {
        out.Empty();
        return out;
    }
    const DDicoBase* above = m_parent;
    while (above && (above->GetNodeKind() == kDicoRunTimePart || above->GetNodeKind() == kDicoGroup))
        above = above->m_parent;
    if (!above || above->GetNodeKind() == kDicoRoot) {
        out = m_ddfName;
        return out;
    }
    above->GetFullDDFName(out);
    out += ".";
    out += m_ddfName;
    return out;
}

bool DDicoBase::IsForCurrentCountry() const
{
    if (m_countries.IsEmpty())
        return true;
    const DDico* dico = GetDico();
    const Chaine country = dico ? dico->GetCountry() : Chaine();
    const char* p = m_countries.GetString();
    while (*p) {
        const char* end = p;
        while (*end && *end != ';')
            ++end;
        if (country.GetLength() == end - p && Chaine(p, static_cast<int>(end - p)).EqualsNoCase(country))
            return true;
        p = *end ? end + 1 : end;
    }
    return false;
}

DDicoBase* DDicoBase::GetSubRoot() const
{
    const DRubric* rubric = FindRubricAbove();
    return rubric ? rubric->GetSubRoot() : nullptr;
}

DDicoBase* DDicoBase::CreateItem(int, const char*, int) { return nullptr; }

bool DDicoBase::HoldsRecordPlace() const
{
    for (const auto& child : m_children) {
        if (child->HoldsRecordPlace())
            return true;
    }
    return false;
}

bool DDicoBase::RemoveItem(int mode, int)
{
    if (mode != 1 || !m_parent)
        return false;
    DDicoLock lock(m_handler);
    if (HoldsRecordPlace())
        return false;
    DDico* dico = GetDico();
    if (dico && !dico->ReleaseNode(this))
        return false;
    // Erasing the owner's pointer destroys this node: nothing of it is used afterwards.
    DDicoBase* parent = m_parent;
    const size_t position = m_position;
    const std::string key = NameKey(m_ddfName);
    parent->m_children.erase(parent->m_children.begin() + static_cast<std::ptrdiff_t>(position));
    for (size_t i = position; i < parent->m_children.size(); ++i)
        parent->m_children[i]->m_position = i;
    // The name now stands for the next child of that name, when there is one.
    parent->m_childByName.erase(key);
    for (const auto& child : parent->m_children) {
        if (NameKey(child->m_ddfName) == key) {
            parent->m_childByName.emplace(key, child.get());
            break;
        }
    }
    return true;
}

DRubric* DDicoBase::FindRubricAbove() const
{
    for (const DDicoBase* node = this; node; node = node->m_parent) {
        if (IsDicoRubricKind(node->GetNodeKind()))
            return static_cast<DRubric*>(const_cast<DDicoBase*>(node));
    }
    return nullptr;
}

DDicoBase* DDicoGroup::CreateItem(int kind, const char* name, int flags)
{
    if (!name || !*name)
        return nullptr;
    const bool fits = GetNodeKind() == kDicoRunTimePart ? kind == kDicoGroup : IsDicoVariableKind(kind);
    if (!fits)
        return nullptr;
    DDicoLock lock(GetDicoHandler());
    if (FindChild(name))
        return nullptr;
    DDicoBase* child;
    if (kind == kDicoGroup)
        child = Adopt(std::make_unique<DDicoGroup>(GetDicoHandler(), name, kDicoGroup));
    else
        child = Adopt(std::make_unique<DVariable>(GetDicoHandler(), name, kind, 0, 0));
    child->SetTemporary((flags & kDicoCreateTemporary) != 0);
    return child;
}
