#pragma once
// Builds a dictionary step by step, for tests and for the data file reader: rubrics with
// their variables, keys, links and groups, then aliases; Finish lays out the records.
// A step that cannot be taken (an unknown segment, a name used twice) makes Finish fail
// and leaves its reason in Error(); so does a rubric whose record would be larger than
// DRubric::kMaxRecordSize.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "dico/DDico.h"
#include "dico/DKey.h"
#include "dico/DLink.h"

class DicoBuilder {
public:
    class Variable {
    public:
        Variable(DicoBuilder& owner, DVariable* node) : m_owner(owner), m_node(node) {}
        Variable& Header(const char* text);
        Variable& Description(const char* text);
        Variable& Dim(int dim);
        Variable& Flags(uint32_t flags);
        Variable& Temporary();
        Variable& Storage(int storageClass);
        Variable& ValueKind(int kind);
        Variable& Formula(const char* text);
        Variable& Function(uint8_t code);
        Variable& Precision(int precision);
        Variable& ControlSize(int size);
        Variable& Accelerator(uint32_t accelerator);
        Variable& Countries(const char* countries);
        Variable& NotForGlobalMacros();
        Variable& Structure(const char* rubric);
        // The default in the value's own layout (numbers only).
        Variable& Default(long double value);
        DVariable* Node() const { return m_node; }

    private:
        DicoBuilder& m_owner;
        DVariable* m_node;
    };

    class Rubric {
    public:
        Rubric(DicoBuilder& owner, DRubric* node) : m_owner(owner), m_node(node) {}
        Rubric& Header(const char* text);
        Rubric& Description(const char* text);
        // `size` -1: the type's own size (texts and raw bytes need one).
        Variable Var(const char* name, int valueType, int size = -1);
        // A calculation of the dictionary, computed from its formula when read.
        Variable Calc(const char* name, int valueType, const char* formula);
        Rubric& Key(const char* name, std::initializer_list<const char*> segments);
        // linkedKey: "Rubric.Key"; fields: this rubric's variables, one per segment.
        Rubric& Link(const char* name, const char* linkedKey, std::initializer_list<const char*> fields);
        // The secondary node (made on first use) and a group under it.
        Rubric& Group(const char* part, const char* group);
        DRubric* Node() const { return m_node; }

    private:
        DicoBuilder& m_owner;
        DRubric* m_node;
    };

    explicit DicoBuilder(const Chaine& path = Chaine());

    Rubric AddRubric(const char* name, int kind = kDicoMemoryRubric);
    Rubric Existing(const char* name);
    DicoBuilder& Alias(const char* alias, const char* rubric);
    DicoBuilder& Country(const char* country);

    // Null when a step failed.
    std::unique_ptr<DDico> Finish();
    const std::string& Error() const { return m_error; }
    bool Failed() const { return !m_error.empty(); }
    void Fail(std::string_view reason);

private:
    std::unique_ptr<DDico> m_dico;
    std::string m_error;
};

// Writes element `index` of the variable's value in the record from text (numbers with
// '.' or ','); false when the variable has no place there or the text does not read.
bool SetRecordValue(const DVariable& variable, void* record, int index, std::string_view text);
bool SetRecordNumber(const DVariable& variable, void* record, int index, long double value);
