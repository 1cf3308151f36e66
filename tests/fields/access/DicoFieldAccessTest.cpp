#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "fields/access/DicoFieldAccess.h"
#include "fields/substitution/RemplEngine.h"
#include "fields/values/ErBufferDisplay.h"
#include "foundation/locale/ELoc.h"
#include "dico/DDico.h"
#include "dico/DicoBuilder.h"
#include "dico/IBufferProvider.h"
#include "tests/support/ChainePrinter.h"

namespace {

// The current record of each rubric, by its name.
class Records : public IBufferProvider {
public:
    const void* FindRubricToReport(const Chaine& name) const override
    {
        const auto it = byName.find(name.GetString());
        return it == byName.end() ? nullptr : it->second;
    }
    std::map<std::string, const void*> byName;
};

class DicoFieldAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DicoBuilder b;
        auto invoice = b.AddRubric("Facture", kDicoTableRubric);
        invoice.Var("Numero", ErType::Int32);
        invoice.Var("Montant", ErType::ZString, 16);
        invoice.Var("Somme", ErType::Dec64).Precision(1);
        invoice.Var("TVA", ErType::Dec32).Dim(3).Precision(1);
        invoice.Var("Remarque", ErType::Chaine);
        invoice.Var("Vide", ErType::Int32);
        b.AddRubric("Client", kDicoTableRubric).Var("Nom", ErType::Chaine);
        b.Alias("Fac", "Facture");
        dico = b.Finish();
        ASSERT_TRUE(dico) << b.Error();
        record = dico->NewRubricBuffer("Facture", 0);
        Set("Numero", "1001");
        Set("Montant", "12,5");
        Set("Somme", "12.5");
        Set("TVA", "8.1", 0);
        Set("TVA", "2.6", 1);
        Set("Remarque", "Livraison comprise");
        records.byName["Facture"] = record;
        context.records = &records;
        access = std::make_unique<DicoFieldAccess>(dico->GetDicoHandler());
        engine.SetProvider(access.get());
    }
    void TearDown() override
    {
        engine.FreeItems();
        EXPECT_TRUE(dico->DeleteRubricBuffer("Facture", record));
        EXPECT_EQ(dico->GetDicoHandler()->GetLockDepth(), 0);
    }

    void Set(const char* variable, const char* text, int index = 0)
    {
        ASSERT_TRUE(SetRecordValue(*dico->FindVariable("Facture", variable), record, index, text)) << variable;
    }
    std::string Render(const char* text)
    {
        engine.Parse(text, "${*}");
        Chaine out;
        engine.Render(out, &context);
        return out.GetString();
    }

    std::unique_ptr<DDico> dico;
    void* record = nullptr;
    Records records;
    DicoRenderContext context;
    std::unique_ptr<DicoFieldAccess> access;
    RemplEngine engine;
};

TEST_F(DicoFieldAccessTest, RendersRecordValues)
{
    EXPECT_EQ(Render("Total ${Facture.Montant,T:8,A:D}"), "Total     12,5");
    EXPECT_EQ(Render("Total ${Facture.Somme,T:8,A:D}"), "Total     12.5")
        << "a number shown with the variable's precision";
    EXPECT_EQ(Render("${Facture.Remarque}"), "Livraison comprise");
    EXPECT_EQ(Render("${Fac.Numero}/${Facture.TVA[1]}"), "1001/2.6") << "an alias, an array element";
}

TEST_F(DicoFieldAccessTest, NamesThatBindToNothing)
{
    EXPECT_EQ(Render("${Facture.Absent}"), "Variable inconnue :Facture.Absent");
    EXPECT_EQ(Render("${Absente.Numero}"), "Variable inconnue :Absente.Numero");
    EXPECT_EQ(Render("${Numero}"), "Variable inconnue :Numero") << "no rubric";
    EXPECT_EQ(Render("${Facture.TVA[3]}"), "Variable inconnue :Facture.TVA[3]") << "outside the array";
    EXPECT_EQ(access->FindField(""), 0u);
}

TEST_F(DicoFieldAccessTest, EachRenderingReadsTheCurrentRecord)
{
    engine.Parse("n\xB0 ${Facture.Numero}", "${*}");
    Chaine out;
    engine.Render(out, &context);
    EXPECT_EQ(std::string(out), "n\xB0 1001");

    void* next = dico->NewRubricBuffer("Facture", 0);
    ASSERT_TRUE(SetRecordValue(*dico->FindVariable("Facture", "Numero"), next, 0, "1002"));
    records.byName["Facture"] = next;
    engine.Render(out, &context);
    EXPECT_EQ(std::string(out), "n\xB0 1002") << "parsed once, rendered for each record";

    records.byName.erase("Facture");
    engine.Render(out, &context);
    EXPECT_EQ(std::string(out), "n\xB0 ") << "no record of the rubric: an empty value";
    engine.Render(out, nullptr);
    EXPECT_EQ(std::string(out), "n\xB0 ") << "no context";
    EXPECT_TRUE(dico->DeleteRubricBuffer("Facture", next));
}

TEST_F(DicoFieldAccessTest, OptionsBecomeDisplayFlags)
{
    Set("Somme", "1234567.5");
    EXPECT_EQ(Render("${Facture.Somme}"), "1 234 567.5");
    EXPECT_EQ(Render("${Facture.Somme,S:0}"), "1234567.5") << "S:0 leaves the digits ungrouped";
    EXPECT_EQ(Render("${Facture.Somme,L:1}"), "one million two hundred and thirty four thousand five hundred and sixty seven dollars and five cents") << "L:1 writes words";

    EXPECT_EQ(Render("[${Facture.Vide}]"), "[0]");
    engine.SetInitialFieldOptions(RemplEngine::kEmptyIfEmpty);
    EXPECT_EQ(Render("[${Facture.Vide}]"), "[]") << "an empty value gives nothing when asked";
    EXPECT_EQ(Render("[${Facture.Numero}]"), "[1001]");
}

TEST_F(DicoFieldAccessTest, MarkMode)
{
    context.mode = DicoFieldAccess::kMarkNumbers;
    EXPECT_EQ(Render("${Facture.Numero}"), "#001") << "a number's first character";
    EXPECT_EQ(Render("${Facture.Montant}"), "12,5") << "text is never marked";
    Set("Numero", "7");
    EXPECT_EQ(Render("${Facture.Numero}"), "7") << "one character is left alone";
}

} // namespace
