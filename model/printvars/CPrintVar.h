#pragma once
// A variable a model defines for itself: a calculation (a formula over other fields) or a
// recap (a running aggregate of one field), named "rubric.variable".
#include <cstdint>

#include "foundation/strings/Chaine.h"

class CPrintVar {
public:
    enum Kind : int32_t { kCalc = 1, kRecap = 2 };

    CPrintVar() = default;
    CPrintVar(int32_t kind, const Chaine& name, const Chaine& caption);
    CPrintVar(const CPrintVar&) = default;
    CPrintVar& operator=(const CPrintVar&) = default;
    virtual ~CPrintVar() = default;

    // With `raw` the stored caption; otherwise the stored caption or, when it is empty,
    // the default caption: the part of the name after its first '.'.
    Chaine GetCaption(bool raw) const;
    // The default caption (compared exactly) is stored as an empty caption.
    void SetCaption(const Chaine& text);
    // The part of the name after its first '.', empty without one.
    Chaine DefaultCaption() const;

    friend bool operator==(const CPrintVar& a, const CPrintVar& b);

    int32_t kind = kCalc;
    Chaine name;
    // The value type code handed to the dictionary; -1 for none.
    int8_t valueType = -1;
    // The formula of a calculation.
    Chaine definition;
    // The aggregate function code of a recap, handed to the dictionary unchanged.
    uint8_t function = 0;
    // The field a recap accumulates, possibly indexed ("Lines.Amount[2]").
    Chaine recapField;
    // The section among whose fields the engine registers the recapped field.
    Chaine recapSection;
    // A further section reference carried with the variable.
    Chaine sectionRef;
    // As stored: empty means the default caption.
    Chaine caption;
};
