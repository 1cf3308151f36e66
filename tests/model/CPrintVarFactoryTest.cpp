#include <gtest/gtest.h>

#include <memory>

#include "model/printvars/CPrintVarFactory.h"
#include "dico/DDico.h"
#include "dico/DicoBuilder.h"
#include "dico/DicoValue.h"
#include "tests/support/ChainePrinter.h"

namespace {

// "Total" with the suffix of context 0x1a2b.
const char* const kSuffixedTotal = "Ventes.Total\xB0"
                                   "1a2b";

class PrintVarFactory : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace dico;
        DicoBuilder b;
        auto ventes = b.AddRubric("Ventes");
        ventes.Var("Prix", kDouble);
        ventes.Var("Recap01", kDouble);
        ventes.Var("Recap02", kDouble);
        b.AddRubric("Stock").Var("Qty", kInt32);
        b.Existing("Stock").Group("Print", "Vars");
        dictionary = b.Finish();
        ASSERT_NE(dictionary, nullptr) << b.Error();
        handler = dictionary->GetDicoHandler();
        factory = std::make_unique<CPrintVarFactory>(handler);
    }
    void TearDown() override { EXPECT_EQ(handler->GetLockDepth(), 0) << "every call leaves the lock"; }

    CPrintVar Variable(int32_t kind, const char* name, int8_t valueType = dico::kDouble)
    {
        CPrintVar v(kind, name, "");
        v.valueType = valueType;
        return v;
    }

    std::unique_ptr<DDico> dictionary;
    DDicoHandler* handler = nullptr;
    std::unique_ptr<CPrintVarFactory> factory;
};

TEST_F(PrintVarFactory, NewNamesFollowTheRubricsVariables)
{
    EXPECT_EQ(factory->CreateVariable(CPrintVar::kRecap, "Ventes").name, "Ventes.Recap03");
    EXPECT_EQ(factory->CreateVariable(CPrintVar::kCalc, "ventes").name, "Ventes.Calc01")
        << "the rubric's own spelling, and the first Calc";
    EXPECT_NE(factory->FindDicoVariable("Ventes.Calc01"), nullptr) << "defined in the dictionary";
    EXPECT_EQ(factory->GetList().Size(), 2u);

    factory->SetContextId(0x1a2b);
    EXPECT_EQ(factory->CreateVariable(CPrintVar::kCalc, "Ventes").name, "Ventes.Calc02");
    EXPECT_EQ(factory->CreateVariable(CPrintVar::kCalc, "Ventes").name, "Ventes.Calc03")
        << "a suffixed variable of the dictionary still takes its number";
    EXPECT_EQ(factory->GetList().GetCount("Ventes.Calc03"), 1u);
}

TEST_F(PrintVarFactory, WithoutDictionaryOrRubricTheSharedEmptyVariable)
{
    const CPrintVar& unknown = factory->CreateVariable(CPrintVar::kRecap, "Nowhere");
    EXPECT_TRUE(unknown.name.IsEmpty());
    EXPECT_EQ(unknown.kind, CPrintVar::kCalc);
    CPrintVarFactory detached(nullptr);
    EXPECT_EQ(&detached.CreateVariable(CPrintVar::kCalc, "Ventes"), &unknown) << "one variable for all";
    EXPECT_TRUE(factory->GetList().IsEmpty());
    EXPECT_TRUE(detached.GetList().IsEmpty());
}

TEST_F(PrintVarFactory, ContextSuffixInTheDictionaryAndFormulas)
{
    factory->SetContextId(0x1a2b);
    CPrintVar total = Variable(CPrintVar::kCalc, "Ventes.Total");
    total.definition = "Ventes.Prix * 2";
    factory->AddVariable(total);
    const DRubric* ventes = dictionary->FindRubric("Ventes");
    const DVariable* defined = ventes->FindVariable("Total\xB0"
                                                    "1a2b");
    ASSERT_NE(defined, nullptr);
    EXPECT_EQ(factory->FindDicoVariable("Ventes.Total"), defined);
    EXPECT_EQ(defined->GetFlags(), 0x40102u);

    const Chaine once = factory->SuffixNames("Ventes.Total * 2");
    EXPECT_EQ(once, Chaine(kSuffixedTotal) + " * 2");
    EXPECT_EQ(factory->SuffixNames(once), once) << "a second pass changes nothing";

    factory->SetContextId(0);
    EXPECT_EQ(factory->SuffixNames("Ventes.Total * 2"), "Ventes.Total * 2") << "context 0 adds no suffix";
}

TEST_F(PrintVarFactory, SuffixesWholeNamesOnly)
{
    factory->SetContextId(0x1a2b);
    factory->AddVariable(Variable(CPrintVar::kCalc, "Ventes.Total"));
    const Chaine s = kSuffixedTotal;
    struct Case {
        const char* text;
        Chaine expected;
        const char* intent;
    } cases[] = {
        {"Ventes.TotalHT + 1", "Ventes.TotalHT + 1", "a longer name is left alone"},
        {"XVentes.Total", "XVentes.Total", "a name ending in it too"},
        {"Ventes.Total.Net", "Ventes.Total.Net", "a dotted continuation too"},
        {"Ventes.Total[2]", s + "[2]", "an index follows a whole name"},
        {"(Ventes.Total)+Ventes.TotalHT", "(" + s + ")+Ventes.TotalHT", "only the whole one of two"},
        {"ventes.total", "ventes.total", "names are matched with case"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(factory->SuffixNames(c.text), c.expected) << c.intent;
}

TEST_F(PrintVarFactory, DefinitionByKindAndValueType)
{
    struct Case {
        int32_t kind;
        const char* name;
        int8_t valueType;
        uint32_t displayFlags;
        int storage;
        const char* intent;
    } cases[] = {
        {CPrintVar::kCalc, "Ventes.A", dico::kZString, 0x40, 3, "a text calculation"},
        {CPrintVar::kCalc, "Ventes.B", dico::kDouble, 8, 3, "a floating calculation"},
        {CPrintVar::kRecap, "Ventes.C", dico::kDec64, 8, 4, "a decimal recap"},
        {CPrintVar::kRecap, "Ventes.D", dico::kBool, 1, 4, "a boolean recap"},
        {CPrintVar::kCalc, "Ventes.E", dico::kInt32, 4, 3, "any other type"},
    };
    for (const Case& c : cases) {
        CPrintVar v = Variable(c.kind, c.name, c.valueType);
        v.definition = "Ventes.Prix";
        v.recapField = "ventes.prix[2]";
        v.function = 3;
        factory->AddVariable(v);
        const DVariable* defined = factory->FindDicoVariable(c.name);
        ASSERT_NE(defined, nullptr) << c.intent;
        EXPECT_EQ(defined->GetDisplayFlags(), c.displayFlags) << c.intent;
        EXPECT_EQ(defined->GetValueType(), c.valueType) << c.intent;
        EXPECT_EQ(defined->GetStorageClass(), c.storage) << c.intent;
        if (c.kind == CPrintVar::kRecap) {
            EXPECT_EQ(defined->GetFormula(), "Ventes.Prix[2]") << "the accumulated field's full name and index";
            EXPECT_EQ(defined->GetFunction(), 3) << c.intent;
        } else {
            EXPECT_EQ(defined->GetFormula(), "Ventes.Prix") << c.intent;
        }
    }
    EXPECT_EQ(factory->DefinedCalculations().Size(), 3u) << "the calculations only";
}

TEST_F(PrintVarFactory, VariablesGoUnderTheRubricsGroup)
{
    factory->AddVariable(Variable(CPrintVar::kCalc, "Stock.Value"));
    const DVariable* defined = factory->FindDicoVariable("Stock.Value");
    ASSERT_NE(defined, nullptr);
    ASSERT_NE(defined->GetParent(), nullptr);
    EXPECT_EQ(defined->GetParent()->GetNodeKind(), kDicoGroup);
    EXPECT_EQ(factory->AddVariable(Variable(CPrintVar::kCalc, "Nowhere.Value")).name, "Nowhere.Value")
        << "kept in the list even without a rubric to define it under";
    EXPECT_EQ(factory->FindDicoVariable("Nowhere.Value"), nullptr);
}

TEST_F(PrintVarFactory, LastReleaseRemovesFromListAndDictionary)
{
    factory->SetContextId(7);
    factory->AddVariable(Variable(CPrintVar::kCalc, "Ventes.Total"));
    EXPECT_EQ(factory->AddRef("ventes.total"), 2u);
    EXPECT_EQ(factory->Release("Ventes.Total"), 1u);
    EXPECT_NE(factory->FindDicoVariable("Ventes.Total"), nullptr);
    EXPECT_EQ(factory->DefinedCalculations().Size(), 1u);
    EXPECT_EQ(factory->Release("Ventes.Total"), 0u);
    EXPECT_FALSE(factory->GetList().Contains("Ventes.Total"));
    EXPECT_EQ(factory->FindDicoVariable("Ventes.Total"), nullptr);
    EXPECT_EQ(factory->DefinedCalculations().Size(), 0u) << "no pointer is left to the removed object";
}

TEST_F(PrintVarFactory, BindingAModelsList)
{
    CPrintVarList model;
    model.Create(CPrintVar::kCalc, "Ventes.Total").definition = "Ventes.Prix";
    model.Create(CPrintVar::kRecap, "Ventes.Sum").recapField = "Ventes.Prix";
    model.SetCount("Ventes.Sum", 0xFFFFFFFF);
    factory->SetContextId(0x10);
    factory->ReleaseAll();
    factory->SetList(&model);
    EXPECT_EQ(&factory->GetList(), &model);
    EXPECT_NE(factory->FindDicoVariable("Ventes.Total"), nullptr);
    EXPECT_NE(factory->FindDicoVariable("Ventes.Sum"), nullptr);

    factory->ReleaseAll();
    EXPECT_TRUE(model.IsEmpty()) << "a huge count from a file does not keep the loop going";
    EXPECT_EQ(factory->FindDicoVariable("Ventes.Total"), nullptr);
    EXPECT_EQ(factory->FindDicoVariable("Ventes.Sum"), nullptr);

    factory->SetList(nullptr);
    EXPECT_NE(&factory->GetList(), &model) << "back on the factory's own list";
}

} // namespace
