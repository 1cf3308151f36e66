#pragma once
// Every object of the host's data dictionary: the dictionary itself, rubrics, variables,
// keys, links and their segments. A node owns its children; walks over them run under the
// handler's lock.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/strings/Chaine.h"
#include "dico/DicoKinds.h"

class DDico;
class DDicoHandler;
class DKey;
class DRubric;
class DVariable;

class DDicoBase {
public:
    DDicoBase(const DDicoBase&) = delete;
    DDicoBase& operator=(const DDicoBase&) = delete;
    virtual ~DDicoBase();

    DDicoHandler* GetDicoHandler() const { return m_handler; }
    DDico* GetDico() const;
    uint32_t GetId() const { return m_id; }
    DDicoBase* GetParent() const { return m_parent; }

    // Children of `node` that the browse kind selects, in order; both need the lock.
    static DDicoBase* GetFirstChild(const DDicoBase* node, int browse);
    static DDicoBase* GetNextItem(const DDicoBase* item, int browse);
    // A direct child by name, without regard to case (the first of that name).
    DDicoBase* FindChild(const char* name) const;
    // A name folded as names compare: the key of the lookups by name.
    static std::string NameKey(const char* name);

    const Chaine& GetDDFName() const { return m_ddfName; }
    const Chaine& GetName() const { return m_name.IsEmpty() ? m_ddfName : m_name; }
    const Chaine& GetHeader() const { return m_header; }
    const Chaine& GetDescription() const { return m_description; }
    // "Rubric.Variable", "Rubric.Key.Segment": the names from the rubric down, groups left out.
    Chaine& GetFullDDFName(Chaine& out) const;

    uint32_t GetAccelerator() const { return m_accelerator; }
    int GetFlag(uint32_t mask) const { return static_cast<int>(m_flags & mask); }
    uint32_t GetFlags() const { return m_flags; }
    void SetItemFlags(uint32_t flags) { m_flags = flags; }
    bool IsTemporary() const { return m_temporary; }
    bool IsForGlobalMacros() const { return m_forGlobalMacros; }
    // True unless the node names countries and the dictionary's country is not one of them.
    bool IsForCurrentCountry() const;

    virtual int GetNodeKind() const = 0;
    // The category: 1 rubric, 2 variable (DCategory).
    virtual int GetKind() const = 0;
    // The node whose record layout holds this node's value.
    virtual DDicoBase* GetSubRoot() const;
    virtual int GetArrayDim() const { return 0; }
    virtual uint32_t GetRecordOffset() const { return 0; }
    virtual uint32_t GetAttachedOffset() const { return 0; }
    virtual int GetValueType() const { return -1; }
    virtual int GetSize() const { return 0; }
    virtual int GetValueKind() const { return kDicoPlainValue; }
    int GetDataType() const { return GetValueKind(); }
    virtual int GetStorageClass() const { return kDicoStoredInRecord; }
    virtual int GetKeyCount() const { return 0; }
    virtual DKey* GetKeyAt(int) const { return nullptr; }
    virtual DVariable* FindVariable(const char*) const { return nullptr; }
    virtual DDicoBase* GetSecondaryNode() const { return nullptr; }

    // A new child of that kind; null when this node cannot hold it or the name is taken.
    // Takes the handler's lock.
    virtual DDicoBase* CreateItem(int kind, const char* name, int flags);
    // Mode 1 deletes the node and its children; items with a place in records stay (false).
    // Options are not used (callers pass 0).
    virtual bool RemoveItem(int mode, int options);

    // For the dictionary's builders and loader.
    void SetHeader(const Chaine& text) { m_header = text; }
    void SetDescription(const Chaine& text) { m_description = text; }
    void SetDisplayName(const Chaine& text) { m_name = text; }
    void SetAccelerator(uint32_t accelerator) { m_accelerator = accelerator; }
    void SetTemporary(bool temporary) { m_temporary = temporary; }
    void SetForGlobalMacros(bool on) { m_forGlobalMacros = on; }
    // Country codes separated by ';' (empty: every country).
    void SetCountries(const Chaine& countries) { m_countries = countries; }

    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    DDicoBase* GetChildAt(int i) const { return m_children[static_cast<size_t>(i)].get(); }

protected:
    DDicoBase(DDicoHandler* handler, const Chaine& name);

    // Appends a child this node now owns; returns it.
    template <class T>
    T* Adopt(std::unique_ptr<T> child)
    {
        T* raw = child.get();
        AdoptNode(std::move(child));
        return raw;
    }
    void AdoptNode(std::unique_ptr<DDicoBase> child);
    // The nearest rubric at or above this node.
    DRubric* FindRubricAbove() const;
    // Whether the node or one of its descendants has a place in records.
    virtual bool HoldsRecordPlace() const;

private:
    static bool Selects(const DDicoBase* child, int browse);
    // The first child from position `from` on that the browse kind selects.
    DDicoBase* SelectFrom(size_t from, int browse) const;

    DDicoHandler* m_handler;
    uint32_t m_id;
    DDicoBase* m_parent = nullptr;
    size_t m_position = 0;   // in the parent's children
    std::vector<std::unique_ptr<DDicoBase>> m_children;
    std::unordered_map<std::string, DDicoBase*> m_childByName; // the first child of each name

    Chaine m_ddfName;
    Chaine m_name;
    Chaine m_header;
    Chaine m_description;
    Chaine m_countries;
    uint32_t m_accelerator = 0;
    uint32_t m_flags = 0;
    bool m_temporary = false;
    bool m_forGlobalMacros = true;
};

// A rubric's secondary node and the groups under it.
class DDicoGroup : public DDicoBase {
public:
    DDicoGroup(DDicoHandler* handler, const Chaine& name, int kind) : DDicoBase(handler, name), m_kind(kind) {}

    int GetNodeKind() const override { return m_kind; }
    int GetKind() const override { return m_kind == kDicoGroup ? kDicoCategoryGroup : kDicoCategoryNone; }
    // A part holds groups; a group holds run-time variables.
    DDicoBase* CreateItem(int kind, const char* name, int flags) override;

private:
    int m_kind;
};
