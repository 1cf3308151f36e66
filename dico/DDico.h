#pragma once
// The host's data dictionary: its rubrics and their aliases, the records it makes for
// them, the fields bound to outside addresses and the running totals it steps.
// Texts are code page 1252; names compare without regard to case.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "dico/DDicoBase.h"
#include "dico/DDicoHandler.h"
#include "dico/DRubric.h"
#include "dico/DVariable.h"
#include "dico/DicoRecords.h"

class IBufferProvider;

namespace dico_detail {
// Built before the dictionary's own node, which registers with it.
struct HandlerHolder {
    explicit HandlerHolder(DDico* dico) : handler(dico) {}
    DDicoHandler handler;
};
} // namespace dico_detail

class DDico : private dico_detail::HandlerHolder, public DDicoBase {
public:
    explicit DDico(const Chaine& path = Chaine());
    ~DDico() override;

    int GetNodeKind() const override { return kDicoRoot; }
    int GetKind() const override { return kDicoCategoryNone; }
    DDicoBase* GetSubRoot() const override { return nullptr; }
    // Rubrics: kinds 1 (a table), 2 (a structure) and 5 (a record in memory).
    DDicoBase* CreateItem(int kind, const char* name, int flags) override;
    bool RemoveItem(int, int) override { return false; }

    // By name or alias.
    DRubric* FindRubric(const char* name) const;
    // "Rubric.Variable", an index in brackets allowed at the end.
    DVariable* FindVariable(const char* path) const override;
    DVariable* FindVariable(const char* rubric, const char* variable) const;
    // The variable a name of a formula stands for: "Rubric.Variable" in the dictionary, a
    // name without '.' in the formula's own rubric.
    DVariable* FormulaVariable(const DRubric* own, const Chaine& name) const;
    // A calculation whose formula comes back to it through the calculations it names; null
    // when there is none. Such a calculation counts 0 where its formula comes back to it.
    const DVariable* FindCalculationRing() const;

    // A new record of the rubric: zeroed, its object places built; null without rubric.
    void* NewRubricBuffer(const char* rubric, int flags);
    // False, and nothing freed, for a record this dictionary did not make for that rubric.
    bool DeleteRubricBuffer(const char* rubric, void* record);

    // The referenced field of the record refers to `address` from then on: 1, or 0 when
    // the rubric, the field or the record is missing or the field is not referenced.
    // AffectField keeps an earlier binding to another address (0); ReAffectField replaces it.
    int AffectField(const char* rubric, const char* field, void* address, void* record);
    int ReAffectField(const char* rubric, const char* field, void* address, void* record);
    // As ReAffectField for a field that holds an instance of that structure rubric.
    int AffectStruct(const char* structure, const char* rubric, const char* field, void* address, void* record);

    // Adds the accumulated field's value (the total's formula names it, with an optional
    // index) into the total at `address`, by the total's function. The value comes from
    // the record, or from the provider's record of the field's rubric.
    bool Step(const void* record, const DVariable* total, void* address);
    bool Step(const IBufferProvider* provider, const DVariable* total, void* address);

    const Chaine& GetFullPathNameA() const { return m_path; }
    void SetPath(const Chaine& path) { m_path = path; }
    // The country that `DDicoBase::IsForCurrentCountry` compares with.
    const Chaine& GetCountry() const { return m_country; }
    void SetCountry(const Chaine& country) { m_country = country; }

    // For the builders.
    DRubric* AddRubric(const Chaine& name, int kind);
    bool AddAlias(const Chaine& alias, const char* rubric);

    DicoRecords& Records() { return m_records; }
    const DicoRecords& Records() const { return m_records; }

private:
    friend class DDicoBase;
    // A node about to leave: refused (false) for a rubric with live records; otherwise
    // everything kept for its variables goes.
    bool ReleaseNode(DDicoBase* node);
    void ForgetValues(const DDicoBase* node);
    int Affect(const char* rubric, const char* field, void* address, void* record, bool replace,
               const char* structure);
    bool StepValue(const void* record, const IBufferProvider* provider, const DVariable* total, void* address);

    Chaine m_path;
    Chaine m_country;
    std::unordered_map<std::string, DRubric*> m_aliasByName; // by folded alias
    DicoRecords m_records;
};

// The object a name designates: with `rubricOnly`, the rubric before the first '.';
// otherwise the rubric, a variable, key or link of it, or a segment ("Rubric.Key.Segment").
DDicoBase* GetObj(const DDico* dico, const char* name, bool rubricOnly);

// The array index written in brackets at the end of a path; 0 without one.
int GetIndiceFromPath(const char* path);
