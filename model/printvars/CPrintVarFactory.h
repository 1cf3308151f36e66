#pragma once
// Turns a model's print variables into variables of the data dictionary, under the rubric
// their names give, so that fields, texts and formulas see them like any other field.
// Dictionary names carry the loaded model's context suffix ("name\xB0<id in hex>") so that
// models with variables of the same name can share one dictionary. The dictionary is only
// changed under its handler's lock; the factory itself belongs to one loaded model.
#include <cstdint>
#include <memory>

#include "foundation/collections/EAssociative.h"
#include "foundation/containers/PTableau.h"
#include "foundation/strings/Chaine.h"
#include "model/printvars/CPrintVarList.h"

class DDicoBase;
class DDicoHandler;
class DVariable;

class CPrintVarFactory {
public:
    explicit CPrintVarFactory(DDicoHandler* handler = nullptr);
    CPrintVarFactory(const CPrintVarFactory&) = delete;
    CPrintVarFactory& operator=(const CPrintVarFactory&) = delete;
    virtual ~CPrintVarFactory();

    void SetHandler(DDicoHandler* handler) { m_handler = handler; }
    // 0: dictionary names take no suffix.
    void SetContextId(uint32_t id) { m_contextId = id; }
    // The list to work on (null: the factory's own); every variable of it is then defined
    // in the dictionary, in list order.
    void SetList(CPrintVarList* list);
    void RegisterVarList(CPrintVarList* list = nullptr) { SetList(list); }
    CPrintVarList& GetList() const { return *m_list; }

    // Releases every variable of the current list, then empties it.
    virtual void ReleaseAll();
    // The list's variable of that kind and name, every member copied from `variable`, and
    // defined in the dictionary.
    virtual CPrintVar& AddVariable(const CPrintVar& variable);
    // A new variable "rubric.Calc01" (kind 1) or "rubric.Recap01" (any other kind), numbered
    // after those the rubric or the list already has, and defined in the dictionary. Without
    // a dictionary or such a rubric: the one shared empty variable, and nothing changes.
    virtual const CPrintVar& CreateVariable(int32_t kind, const Chaine& rubric);
    // The count of the name's dictionary form in the current list, after the change.
    virtual uint32_t AddRef(const Chaine& name);
    // At 0 the variable also leaves the dictionary.
    virtual uint32_t Release(const Chaine& name);

    // Defines the variable in the dictionary under its rubric (or the first group of the
    // rubric's secondary node); null without such a rubric.
    DDicoBase* DefineVariable(const CPrintVar& variable);
    // The dictionary variable of a print-variable name; null when there is none.
    DVariable* FindDicoVariable(const Chaine& name) const;
    // The name with the context suffix (the name itself for context 0).
    Chaine SuffixedName(const Chaine& name) const;
    // Every whole occurrence of a variable name of the current list in the text, suffixed;
    // a name whose suffixed form is already in the text is left as it is.
    Chaine SuffixNames(const Chaine& text) const;
    Chaine QualifyNames(const Chaine& text) const { return SuffixNames(text); }
    // The dictionary objects defined for calculations (the dictionary owns them).
    const PTableau<DDicoBase*>& DefinedCalculations() const { return m_calculations; }

private:
    // The name with the rubric's own spelling, cached once the rubric is known.
    Chaine DicoForm(const Chaine& name);
    static const CPrintVar& EmptyVariable();

    DDicoHandler* m_handler;
    std::unique_ptr<CPrintVarList> m_ownList;
    CPrintVarList* m_list;
    uint32_t m_contextId = 0;
    FDictionnaryNoCase<Chaine> m_names;
    // Owned by the dictionary; a pointer leaves before its object does.
    PTableau<DDicoBase*> m_calculations;
};
