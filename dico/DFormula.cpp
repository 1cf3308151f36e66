#include "dico/DFormula.h"

#include "dico/DVariable.h"

namespace {

bool IsNameStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 128; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsNamePart(unsigned char c) { return IsNameStart(c) || IsDigit(c) || c == '.'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Recursive descent over the tokens; any fault makes the whole formula unreadable.
class Evaluator {
public:
    using Token = DFormula::Token;

    Evaluator(const std::vector<Token>& tokens, const std::vector<long double>& values)
        : m_tokens(tokens), m_values(values) {}

    std::optional<long double> Run()
    {
        m_pos = 0;
        const std::optional<long double> v = Sum(0);
        if (!v || m_tokens[m_pos].kind != Token::kEnd)
            return std::nullopt;
        return v;
    }

private:
    static constexpr int kMaxDepth = 200;

    bool At(char op) const { return m_tokens[m_pos].kind == Token::kOperator && m_tokens[m_pos].op == op; }

    std::optional<long double> Sum(int depth)
    {
        std::optional<long double> v = Product(depth);
        while (v && (At('+') || At('-'))) {
            const char op = m_tokens[m_pos++].op;
            const std::optional<long double> r = Product(depth);
            if (!r)
                return std::nullopt;
            v = op == '+' ? *v + *r : *v - *r;
        }
        return v;
    }

    std::optional<long double> Product(int depth)
    {
        std::optional<long double> v = Factor(depth);
        while (v && (At('*') || At('/'))) {
            const char op = m_tokens[m_pos++].op;
            const std::optional<long double> r = Factor(depth);
            if (!r)
                return std::nullopt;
            if (op == '*')
                v = *v * *r;
            else
                v = *r == 0 ? 0 : *v / *r;
        }
        return v;
    }

    std::optional<long double> Factor(int depth)
    {
        if (depth > kMaxDepth)
            return std::nullopt;
        const Token& tok = m_tokens[m_pos];
        if (tok.kind == Token::kNumber) {
            ++m_pos;
            return tok.number;
        }
        if (tok.kind == Token::kName) {
            ++m_pos;
            return m_values[static_cast<size_t>(tok.reference)];
        }
        if (At('-') || At('+')) {
            ++m_pos;
            const std::optional<long double> v = Factor(depth + 1);
            if (v && tok.op == '-')
                return -*v;
            return v;
        }
        if (At('(')) {
            ++m_pos;
            const std::optional<long double> v = Sum(depth + 1);
            if (!v || !At(')'))
                return std::nullopt;
            ++m_pos;
            return v;
        }
        return std::nullopt;
    }

    const std::vector<Token>& m_tokens;
    const std::vector<long double>& m_values;
    size_t m_pos = 0;
};

} // namespace

DFormula::DFormula(int, const DDicoBase* rubric, const DVariable* variable, int, const char* text)
    : m_rubric(rubric)
{
    if (!text)
        text = variable ? variable->GetFormula().GetString() : "";
    Tokenize(text);
}

void DFormula::AddUnique(PTableau<Chaine>& list, std::unordered_set<std::string>& seen, const Chaine& name)
{
    if (seen.emplace(name.GetString(), static_cast<size_t>(name.GetLength())).second)
        list.Add(name);
}

void DFormula::Tokenize(const char* text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    bool valid = true;
    while (true) {
        while (IsBlank(static_cast<char>(*p)))
            ++p;
        if (!*p)
            break;
        if (IsNameStart(*p)) {
            const unsigned char* start = p;
            while (IsNamePart(*p) || (p[0] == '-' && p[1] == '>' && IsNameStart(p[2])))
                p += (*p == '-') ? 2 : 1;
            Reference ref;
            ref.name = Chaine(start, static_cast<int>(p - start));
            // An index may follow after blanks: "Name [2]".
            const unsigned char* q = p;
            while (*q == ' ' || *q == '\t')
                ++q;
            if (*q == '[') {
                const unsigned char* digits = q + 1;
                while (*digits == ' ')
                    ++digits;
                const unsigned char* end = digits;
                long index = 0;
                int count = 0;
                for (; IsDigit(*end); ++end, ++count) {
                    if (index < 100000000)
                        index = index * 10 + (*end - '0');
                }
                while (*end == ' ')
                    ++end;
                if (count > 0 && *end == ']') {
                    ref.indexed = true;
                    ref.index = static_cast<int>(index);
                    AddUnique(m_second, m_secondSeen, Chaine(start, static_cast<int>(end + 1 - start)));
                    p = end + 1;
                } else {
                    valid = false;
                }
            }
            if (!ref.indexed)
                AddUnique(m_first, m_firstSeen, ref.name);
            Token tok{Token::kName};
            tok.reference = static_cast<int>(m_references.size());
            m_references.push_back(ref);
            m_tokens.push_back(tok);
            continue;
        }
        if (IsDigit(*p) || (*p == '.' && IsDigit(p[1]))) {
            long double v = 0;
            while (IsDigit(*p))
                v = v * 10 + (*p++ - '0');
            if (*p == '.') {
                ++p;
                long double unit = 0.1L;
                for (; IsDigit(*p); ++p, unit /= 10)
                    v += (*p - '0') * unit;
            }
            Token tok{Token::kNumber};
            tok.number = v;
            m_tokens.push_back(tok);
            continue;
        }
        if (*p == '+' || *p == '-' || *p == '*' || *p == '/' || *p == '(' || *p == ')') {
            Token tok{Token::kOperator};
            tok.op = static_cast<char>(*p++);
            m_tokens.push_back(tok);
            continue;
        }
        // Anything else (a quote, a comparison) is outside what this dictionary computes;
        // the names around it are still reported.
        valid = false;
        ++p;
    }
    m_tokens.push_back(Token{Token::kEnd});
    m_valid = valid && m_tokens.size() > 1;
    if (m_valid) {
        const std::vector<long double> zeros(m_references.size(), 0);
        m_valid = Evaluator(m_tokens, zeros).Run().has_value();
    }
}

long double DFormula::Evaluate(const ReadValue& read) const
{
    if (!m_valid)
        return 0;
    std::vector<long double> values;
    values.reserve(m_references.size());
    for (const Reference& ref : m_references) {
        const std::optional<long double> v = read ? read(ref.name, ref.index) : std::nullopt;
        values.push_back(v.value_or(0));
    }
    return Evaluator(m_tokens, values).Run().value_or(0);
}
