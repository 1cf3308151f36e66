#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "model/sort/CPrintSortAttribute.h"
#include "tests/support/ChainePrinter.h"

namespace {

PTableau<Chaine> Names(std::initializer_list<const char*> names)
{
    PTableau<Chaine> list;
    for (const char* name : names)
        list.Add(Chaine(name));
    return list;
}

std::vector<std::string> Strings(const PTableau<Chaine>& list)
{
    std::vector<std::string> out;
    for (unsigned i = 0; i < list.Size(); ++i)
        out.emplace_back(list.GetAt(i).GetString());
    return out;
}

CPrintSortAttribute Attribute(int action, std::initializer_list<const char*> names)
{
    CPrintSortAttribute a;
    a.SetAction(static_cast<CPrintSortAttribute::ActionType>(action));
    a.SetVariables(Names(names));
    return a;
}

TEST(CPrintSortAttribute, EffectiveActionAndEquality)
{
    CPrintSortAttribute empty;
    empty.SetAction(CPrintSortAttribute::Requiring);
    EXPECT_EQ(empty.Action(), CPrintSortAttribute::NoCondition) << "no variables, no condition";
    EXPECT_EQ(Attribute(1, {"A"}).Action(), CPrintSortAttribute::Requiring);
    EXPECT_EQ(Attribute(-1, {}), Attribute(1, {})) << "no variables: stored actions do not count";
    EXPECT_EQ(Attribute(1, {"A", "B"}), Attribute(1, {"A", "B"}));
    EXPECT_NE(Attribute(1, {"A", "B"}), Attribute(1, {"B", "A"})) << "order counts";
    EXPECT_NE(Attribute(1, {"A"}), Attribute(1, {"a"})) << "names are compared with case";
    EXPECT_NE(Attribute(1, {"A"}), Attribute(-1, {"A"}));
}

TEST(CPrintSortAttribute, SetVariablesDropsRepeats)
{
    CPrintSortAttribute a;
    a.SetVariables(Names({"A", "B", "A", "b"}));
    EXPECT_EQ(Strings(a.Variables()), (std::vector<std::string>{"A", "B", "b"}));
}

TEST(CPrintSortAttribute, CompatibilityTable)
{
    struct Case {
        const char* intent;
        CPrintSortAttribute model;
        std::initializer_list<const char*> caller;
        const char* prefix;
        bool compatible;
    };
    const Case cases[] = {
        {"an empty list suits any order", Attribute(1, {}), {"X"}, "", true},
        {"an empty list suits any order, even excluding", Attribute(-1, {}), {}, "", true},
        {"action 0 sets no condition", Attribute(0, {"A"}), {"B"}, "", true},
        {"the caller's order begins with the model's, any case", Attribute(1, {"Client.Name"}),
         {"client.name", "Date"}, "", true},
        {"the model's names elsewhere in the caller's order do not count", Attribute(1, {"Client.Name"}),
         {"Date", "Client.Name"}, "", false},
        {"excluding reverses the answer", Attribute(-1, {"Client.Name"}), {"client.name", "Date"}, "", false},
        {"excluding reverses the answer, other order", Attribute(-1, {"Client.Name"}), {"Date", "Client.Name"},
         "", true},
        {"a caller's order shorter than the model's", Attribute(1, {"A", "B"}), {"A"}, "", false},
        {"every position must match", Attribute(5, {"A", "B"}), {"A", "B", "C"}, "", true},
        {"the model's [0] may be dropped", Attribute(1, {"Lines[0]"}), {"Lines"}, "", true},
        {"the caller's [0] may be dropped", Attribute(1, {"Lines"}), {"Lines[0]"}, "", true},
        {"another index is no [0]", Attribute(1, {"Lines[1]"}), {"Lines"}, "", false},
        {"the prefix qualifies the caller's names", Attribute(1, {"Sales.Amount"}), {"Amount"}, "Sales", true},
        {"without the prefix, no match", Attribute(1, {"Sales.Amount"}), {"Amount"}, "", false},
        {"the prefix and [0] together", Attribute(1, {"Sales.Lines[0]"}), {"lines"}, "SALES", true},
        {"the prefix never qualifies the model's names", Attribute(1, {"Amount"}), {"Sales.Amount"}, "Sales",
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.model.IsCompatible(Names(c.caller), c.prefix), c.compatible) << c.intent;
}

// The matching rules as they are stated, tried one after the other.
bool StatedRules(const std::string& a, const std::string& b, const std::string& prefix)
{
    const auto endsWithZero = [](const std::string& s) { return s.size() >= 3 && s.compare(s.size() - 3, 3, "[0]") == 0; };
    if (Chaine(a.c_str()).EqualsNoCase(b.c_str()))
        return true;
    if (endsWithZero(a) && StatedRules(a.substr(0, a.size() - 3), b, prefix))
        return true;
    if (endsWithZero(b) && StatedRules(a, b.substr(0, b.size() - 3), prefix))
        return true;
    if (prefix.empty())
        return false;
    return StatedRules(a, prefix + "." + b, "");
}

TEST(CPrintSortAttribute, MatchingAgreesWithTheStatedRules)
{
    const char* const names[] = {"", "x", "X", "[0]", "x[0]", "X[0][0]", "p.x", "P.x[0]", "p.[0]", "p.",
                                 "x[1]", "[0]x", "p.x[0][0]", "x[0"};
    const char* const prefixes[] = {"", "p", "P"};
    for (const char* a : names)
        for (const char* b : names)
            for (const char* prefix : prefixes)
                EXPECT_EQ(Attribute(1, {a}).IsCompatible(Names({b}), prefix), StatedRules(a, b, prefix))
                    << "model «" << a << "» caller «" << b << "» prefix «" << prefix << "»";
}

TEST(CPrintSortAttribute, LongNamesMatchQuickly)
{
    // Trying the "[0]" endings one by one would branch at every one of them.
    std::string a = "Lines", b = "lines";
    for (int i = 0; i < 20000; ++i) {
        a += "[0]";
        b += "[0]";
    }
    EXPECT_FALSE(Attribute(1, {a.c_str()}).IsCompatible(Names({(b + "x").c_str()}), ""));
    EXPECT_TRUE(Attribute(1, {a.c_str()}).IsCompatible(Names({"LINES"}), "p"));
}

TEST(CPrintSortAttribute, XmlForm)
{
    const CPrintSortAttribute a = Attribute(-1, {"Client.Name", "Date"});
    EXPECT_EQ(a.AsXML().Root().WriteCompact(),
              "<sortattributes><sort><action code=\"-1\"/><key><variable pos=\"0\" ddf=\"Client.Name\"/>"
              "<variable pos=\"1\" ddf=\"Date\"/></key></sort></sortattributes>");
    EXPECT_EQ(CPrintSortAttribute().AsXML().Root().WriteCompact(),
              "<sortattributes><sort><action code=\"0\"/><key/></sort></sortattributes>")
        << "the key is written even without variables";
    // The effective action is written.
    EXPECT_EQ(Attribute(1, {}).AsXML().Root().WriteCompact(), CPrintSortAttribute().AsXML().Root().WriteCompact());

    CPrintSortAttribute back;
    ASSERT_TRUE(back.Parse(a.AsXML().Root()));
    EXPECT_EQ(back, a);
}

TEST(CPrintSortAttribute, ParseTable)
{
    struct Case {
        const char* intent;
        const char* xml;
        bool parsed;
        int action;
        std::vector<std::string> variables;
    };
    const Case cases[] = {
        {"no sort child", "<sortattributes><action code=\"1\"/></sortattributes>", false, 7, {"kept"}},
        {"sort without action", "<sortattributes><sort><key/></sort></sortattributes>", false, 7, {"kept"}},
        {"an action and no key", "<sortattributes><sort><action code=\"1\"/></sort></sortattributes>", true, 1, {}},
        {"a position beyond the children fills the gap",
         "<s><sort><action code=\"1\"/><key><variable pos=\"2\" ddf=\"Date\"/></key></sort></s>", true, 1,
         {"", "", "Date"}},
        {"children of any name, in position order",
         "<s><sort><action code=\"1\"/><key><v pos=\"1\" ddf=\"B\"/><w pos=\"0\" ddf=\"A\"/></key></sort></s>",
         true, 1, {"A", "B"}},
        {"repeats are kept as they are",
         "<s><sort><action code=\"1\"/><key><v pos=\"0\" ddf=\"A\"/><v pos=\"1\" ddf=\"A\"/></key></sort></s>",
         true, 1, {"A", "A"}},
        {"the low 32 bits of the code", "<s><sort><action code=\"4294967295\"/></sort></s>", true, -1, {}},
        {"a far position is ignored",
         "<s><sort><action code=\"1\"/><key><v pos=\"4000000000\" ddf=\"X\"/><v pos=\"0\" ddf=\"A\"/></key></sort></s>",
         true, 1, {"A"}},
    };
    for (const Case& c : cases) {
        xml::Document doc;
        ASSERT_TRUE(doc.Parse(c.xml)) << c.intent;
        CPrintSortAttribute a = Attribute(7, {"kept"});
        EXPECT_EQ(a.Parse(doc.Root()), c.parsed) << c.intent;
        // With a variable, the effective action shows the stored one even for an empty list.
        CPrintSortAttribute probe = a;
        probe.SetVariables(Names({"probe"}));
        EXPECT_EQ(static_cast<int>(probe.Action()), c.action) << c.intent;
        EXPECT_EQ(Strings(a.Variables()), c.variables) << c.intent;
    }
}

} // namespace
