#pragma once
// The formula of a calculated variable or a running total, read once: the names it refers
// to, and its value over numbers, names, + - * / and parentheses.
//   first names:  the names written without an index ("Ventes.Montant")
//   second names: the names written with an index, as written ("Ventes.Lignes [2]")
// A name starts with a letter, '_' or a character above 127 and goes on with those,
// digits, '.' and "->". A division by zero gives 0; a name that cannot be read counts 0.
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/containers/PTableau.h"
#include "foundation/strings/Chaine.h"

class DDicoBase;
class DVariable;

class DFormula {
public:
    struct Reference {
        Chaine name;     // without the index
        int index = 0;
        bool indexed = false;
    };
    using ReadValue = std::function<std::optional<long double>(const Chaine& name, int index)>;

    // The formula of `variable`, or `text` when it is not null. Mode and options are not
    // used: callers pass 0.
    DFormula(int mode, const DDicoBase* rubric, const DVariable* variable, int options, const char* text);

    const PTableau<Chaine>& GetFirstNames() const { return m_first; }
    const PTableau<Chaine>& GetSecondNames() const { return m_second; }
    // Every reference in the order written, repeats included.
    const std::vector<Reference>& GetReferences() const { return m_references; }
    const DDicoBase* GetRubric() const { return m_rubric; }
    // Whether the whole text reads as one expression.
    bool IsValid() const { return m_valid; }

    // 0 for a formula that does not read.
    long double Evaluate(const ReadValue& read) const;

    struct Token {
        enum Kind { kNumber, kName, kOperator, kEnd } kind;
        long double number = 0;
        int reference = -1;
        char op = 0;
    };

private:
    void Tokenize(const char* text);
    static void AddUnique(PTableau<Chaine>& list, std::unordered_set<std::string>& seen, const Chaine& name);

    const DDicoBase* m_rubric;
    PTableau<Chaine> m_first;
    PTableau<Chaine> m_second;
    std::unordered_set<std::string> m_firstSeen, m_secondSeen; // what the lists hold, for AddUnique
    std::vector<Reference> m_references;
    std::vector<Token> m_tokens;
    bool m_valid = false;
};
