#include "fields/substitution/RemplEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fields/substitution/DisplayVarNames.h"
#include "foundation/locale/ELanguage.h"
#include "tests/support/ChainePrinter.h"

namespace {

// A provider with fixed values that keeps count of what it hands out and gets back.
class FixedValues : public VFieldAccess {
public:
    FixedValues()
        : values{{"Facture.Montant", "12,5"}, {"pi", "3,14159"}, {"pi1", "3,1"}, {"n42", "42"}, {"f", "3,9"},
                 {"p", "2.75"}, {"s", "abcdef"}, {"ab", "ab"}, {" Client.Nom ", "Favre"}, {"Client.Nom", "Favre"},
                 {"x", "v"}, {"a", "A"}, {"b", "B"}, {"a${b", "AB"}, {"", "vide"}, {"rtf", "a{b}\\"},
                 {"lf", "l1\nl2"}, {"html", "<b>\xE9&"}, {"pre", "<!--html--><b>x</b>"}, {"\xE9t\xE9", "summer"}}
    {
    }

    Handle FindField(const Chaine& name) override
    {
        asked.push_back(name.GetString());
        const auto it = values.find(name.GetString());
        if (it == values.end())
            return 0;
        const Handle h = next++;
        handed[h] = it->second;
        return h;
    }
    void ReleaseField(Handle h) override { ++released[h]; }
    Chaine GetFieldText(Handle h, void* arg, uint32_t options) override
    {
        lastArg = arg;
        lastOptions = options;
        return handed.at(h).c_str();
    }

    std::map<std::string, std::string> values;
    std::vector<std::string> asked;
    std::map<Handle, std::string> handed;
    std::map<Handle, int> released;
    Handle next = 1;
    void* lastArg = nullptr;
    uint32_t lastOptions = 0;
};

std::string Pieces(const RemplEngine& engine)
{
    std::string kinds;
    for (unsigned i = 0; i < engine.GetItems().Size(); ++i)
        kinds += dynamic_cast<const RemplEngine::Variable*>(engine.GetItems().GetAt(i)) ? 'V' : 'L';
    return kinds;
}

TEST(RemplEngine, SubstitutionTable)
{
    constexpr uint8_t kPlain = 0;
    constexpr uint8_t kRich = RemplEngine::kRtfOutput | RemplEngine::kEscapedSyntax;
    constexpr uint8_t kRtf = RemplEngine::kRtfOutput;
    constexpr uint8_t kHtml = RemplEngine::kHtmlOutput;
    struct Case {
        const char* intent;
        const char* text;
        uint8_t options;
        const char* pieces;     // L literal, V variable
        const char* output;
        const char* firstName;  // the first name asked of the provider, null for none
    } cases[] = {
        {"right-aligned in 8", "Total ${Facture.Montant,T:8,A:D}", kPlain, "LVL", "Total     12,5", "Facture.Montant"},
        {"two decimals cut", "${pi,P:2}", kPlain, "VL", "3.14", "pi"},
        {"two decimals padded", "${pi1,P:2}", kPlain, "VL", "3.10", "pi1"},
        {"no separator, no decimals added", "${n42,P:2}", kPlain, "VL", "42", "n42"},
        {"no decimals, no rounding", "${f,P:0}", kPlain, "VL", "3", "f"},
        {"the language's own separator found", "${p,P:1}", kPlain, "VL", "2.7", "p"},
        {"cut to the width", "${s,T:3}", kPlain, "VL", "abc", "s"},
        {"width 0", "${s,T:0}", kPlain, "VL", "", "s"},
        {"padded with stars", "${ab,T:6,*}", kPlain, "VL", "ab****", "ab"},
        {"centred, the left half rounded down", "${ab,T:5,A:C}", kPlain, "VL", " ab  ", "ab"},
        {"left by default", "${ab,T:4}", kPlain, "VL", "ab  ", "ab"},
        {"blanks kept in the name", "${ Client.Nom }", kPlain, "VL", "Favre", " Client.Nom "},
        {"blanks around option keys", "${x, A : C ,T: 3}", kPlain, "VL", " v ", "x"},
        {"keys of one character only", "${ab,AA:D,T:3,t:9}", kPlain, "VL", "ab ", "ab"},
        {"a later option wins", "${ab,T:2,T:4,A:D}", kPlain, "VL", "  ab", "ab"},
        {"an empty name", "${}", kPlain, "VL", "vide", ""},
        {"adjacent references", "${a}${b}", kPlain, "VVL", "AB", "a"},
        {"nested opener", "${a${b}}", kPlain, "VL", "AB}", "a${b"},
        {"unknown name", "${Foo}", kPlain, "VL", "Variable inconnue :Foo", "Foo"},
        {"unknown names are neither padded nor cut", "${Foo,T:3}", kPlain, "VL", "Variable inconnue :Foo", "Foo"},
        {"no closing brace", "a ${b", kPlain, "L", "a ${b", nullptr},
        {"no reference", "", kPlain, "L", "", nullptr},
        {"escaped syntax", "x $\\{Client.Nom\\} y", kRich, "LVL", "x Favre y", "Client.Nom"},
        {"escaped opener broken by a line end", "$\\\r\n{Client.Nom\\}", kRich, "VL", "Favre", "Client.Nom"},
        {"escaped name read as rich text", "$\\{\\'e9t\\'e9\\}", kRich, "VL", "summer", "\xE9t\xE9"},
        {"\\par inside a name stays literal", "$\\{Client\\par Nom\\}", kRich, "LL", "$\\{Client\\par Nom\\}", nullptr},
        {"a given-up opener broken by a line end keeps it", "$\\\r\n{Client\\par x", kRich, "LL",
         "$\\\r\n{Client\\par x", nullptr},
        {"a '$' at the very end", "prix $", kRich, "L", "prix $", nullptr},
        {"an opener at the very end", "prix $\\{", kRich, "LLL", "prix $\\{", nullptr},
        {"rich text output escapes braces", "${rtf}", kRtf, "VL", "a\\{b\\}\\\\", "rtf"},
        {"rich text output writes line ends", "${lf}", kRtf, "VL", "l1\\par l2", "lf"},
        {"width has no effect in rich text", "${ab,T:1}", kRtf, "VL", "ab", "ab"},
        {"html output encodes", "${html}", kHtml, "VL", "&lt;b&gt;&eacute;&amp;", "html"},
        {"prepared html passes", "${pre}", kHtml, "VL", "<b>x</b>", "pre"},
        {"html names are decoded", "${&eacute;t&eacute;}", kHtml, "VL", "summer", "\xE9t\xE9"},
    };
    for (const Case& c : cases) {
        FixedValues values;
        RemplEngine engine;
        engine.SetProvider(&values);
        engine.SetParseOptions(c.options);
        engine.Parse(c.text, "${*}");
        EXPECT_EQ(Pieces(engine), c.pieces) << c.intent;
        Chaine out("stale");
        int context = 0;
        engine.Render(out, &context);
        EXPECT_EQ(std::string(out.GetString()), c.output) << c.intent;
        if (c.firstName) {
            ASSERT_FALSE(values.asked.empty()) << c.intent;
            EXPECT_EQ(values.asked[0], c.firstName) << c.intent;
        } else {
            EXPECT_TRUE(values.asked.empty()) << c.intent;
        }
        Chaine source;
        engine.RenderSource(source);
        EXPECT_STREQ(source, c.text) << c.intent;   // every character of the text is kept
        engine.FreeItems();
        // Every handle given back exactly once, the unknown ones (0) included.
        int zeros = 0;
        for (const std::string& n : values.asked)
            zeros += values.values.count(n) == 0;
        for (const auto& [handle, count] : values.released)
            EXPECT_EQ(count, handle == 0 ? zeros : 1) << c.intent << " handle " << handle;
        EXPECT_EQ(values.released.size(), values.handed.size() + (zeros > 0)) << c.intent;
    }
}

TEST(RemplEngine, OptionsReachTheProviderAndTheArgumentPassesThrough)
{
    FixedValues values;
    RemplEngine engine;
    engine.SetProvider(&values);
    engine.SetInitialFieldOptions(RemplEngine::kEmptyIfEmpty);
    struct Case {
        const char* text;
        uint32_t options;
    } cases[] = {
        {"${x}", RemplEngine::kEmptyIfEmpty},
        {"${x,S:0}", RemplEngine::kEmptyIfEmpty | RemplEngine::kNoDigitGrouping},
        {"${x,S:0,S:1}", RemplEngine::kEmptyIfEmpty},
        {"${x,L:1}", RemplEngine::kEmptyIfEmpty | RemplEngine::kWordsForm},
        {"${x,L:1,L:0}", RemplEngine::kEmptyIfEmpty},
    };
    for (const Case& c : cases) {
        engine.Parse(c.text, "${*}");
        Chaine out;
        int context = 0;
        engine.Render(out, &context);
        EXPECT_EQ(values.lastOptions, c.options) << c.text;
        EXPECT_EQ(values.lastArg, &context);
    }
    const auto* v = dynamic_cast<const RemplEngine::Variable*>(engine.GetItems().GetAt(0));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->GetWidth(), -1);
    EXPECT_EQ(v->GetDecimals(), -1);
    EXPECT_EQ(v->GetAlignment(), static_cast<char>(0xFF));
    EXPECT_EQ(v->GetPadChar(), ' ');
    engine.Parse("${x,P:300,A:}", "${*}");
    v = dynamic_cast<const RemplEngine::Variable*>(engine.GetItems().GetAt(0));
    EXPECT_EQ(v->GetDecimals(), 44);   // kept as a signed byte
    EXPECT_EQ(v->GetAlignment(), 0);
    // A width beyond any field's is held at 32,767 characters.
    engine.Parse("${ab,T:99999999999}", "${*}");
    v = dynamic_cast<const RemplEngine::Variable*>(engine.GetItems().GetAt(0));
    EXPECT_EQ(v->GetWidth(), 32767);
    Chaine out;
    engine.Render(out, nullptr);
    EXPECT_EQ(out.GetLength(), 32767);
}

TEST(RemplEngine, ChangingTheProviderFreesThePiecesFirst)
{
    FixedValues first;
    FixedValues second;
    RemplEngine engine;
    engine.SetProvider(&first);
    engine.Parse("${a} ${b}", "${*}");
    EXPECT_EQ(first.handed.size(), 2u);
    engine.SetProvider(&first);   // the same provider keeps them
    EXPECT_TRUE(first.released.empty());
    engine.SetProvider(&second);
    EXPECT_EQ(first.released.size(), 2u);
    EXPECT_TRUE(engine.GetItems().IsEmpty());
    Chaine out("stale");
    engine.Render(out, nullptr);
    EXPECT_STREQ(out, "");
    engine.Parse("${a}", "${*}");
    EXPECT_EQ(second.handed.size(), 1u);
    engine.Parse("${b}", "${*}");   // parsing again frees the earlier pieces
    EXPECT_EQ(second.released.size(), 1u);
    engine.SetProvider(nullptr);
    EXPECT_EQ(second.released.size(), 2u);
    // Without a provider every variable is unknown.
    engine.Parse("${a}", "${*}");
    engine.Render(out, nullptr);
    EXPECT_STREQ(out, "Variable inconnue :a");
}

TEST(RemplEngine, DisplayVarNamesIsAProcessWideFlag)
{
    EXPECT_FALSE(NUVPrn::GetDisplayVarNames());
    NUVPrn::DisplayVarNames(true);
    EXPECT_TRUE(NUVPrn::GetDisplayVarNames());
    NUVPrn::DisplayVarNames(false);
    EXPECT_FALSE(NUVPrn::GetDisplayVarNames());
}

// Openers that are never closed: each search for the closing brace must not run over the
// rest of the text again (200 KB took seconds that way), and the text stays literal.
TEST(RemplEngine, UnclosedOpenersOverALongTextStayOneLiteral)
{
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "${";
    RemplEngine engine;
    engine.Parse(text.c_str(), "${*}");
    EXPECT_EQ(Pieces(engine), "L");
    Chaine source;
    engine.RenderSource(source);
    EXPECT_EQ(source.GetLength(), static_cast<int>(text.size()));

    // Closed references by the thousand still each come out as a variable.
    std::string closed;
    for (int i = 0; i < 50000; ++i)
        closed += "${a}";
    FixedValues values; // outlives the engine that takes its handles
    RemplEngine withValues;
    withValues.SetProvider(&values);
    withValues.Parse(closed.c_str(), "${*}");
    EXPECT_EQ(withValues.GetItems().Size(), 50001u);
    Chaine out;
    withValues.Render(out, nullptr);
    EXPECT_EQ(out, Chaine(std::string(50000, 'A').c_str()));
}

} // namespace
