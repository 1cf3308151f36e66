#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <string>
#include <thread>
#include <vector>

#include "foundation/memory/CSBlob.h"
#include "dico/DFormula.h"
#include "dico/DicoLimits.h"
#include "tests/dico/InvoiceDico.h"
#include "tests/support/ChainePrinter.h"

namespace {

class InvoiceDicoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dico = BuildInvoiceDico();
        ASSERT_TRUE(dico);
        handler = dico->GetDicoHandler();
        facture = dico->FindRubric("Facture");
        ASSERT_TRUE(facture);
    }
    // Every call leaves the handler unlocked.
    void TearDown() override
    {
        if (handler) {
            EXPECT_EQ(handler->GetLockDepth(), 0);
        }
    }

    DVariable* Var(const char* path) const
    {
        DVariable* v = dico->FindVariable(path);
        EXPECT_TRUE(v) << path;
        EXPECT_EQ(handler->GetLockDepth(), 0);
        return v;
    }

    std::vector<std::string> Walk(const DDicoBase* node, int browse) const
    {
        std::vector<std::string> names;
        handler->Lock(1);
        for (DDicoBase* c = DDicoBase::GetFirstChild(node, browse); c; c = DDicoBase::GetNextItem(c, browse))
            names.push_back(c->GetDDFName().GetString());
        handler->UnLock(1);
        return names;
    }

    std::string Full(const DDicoBase* node) const
    {
        Chaine out("stale");
        return node->GetFullDDFName(out).GetString();
    }

    std::unique_ptr<DDico> dico;
    DDicoHandler* handler = nullptr;
    DRubric* facture = nullptr;
};

TEST_F(InvoiceDicoTest, FindsRubricsByNameAnyCaseAndByAlias)
{
    EXPECT_EQ(dico->FindRubric("FACTURE"), facture);
    EXPECT_EQ(dico->FindRubric("fac"), facture);
    EXPECT_EQ(dico->FindRubric("Inconnue"), nullptr);
    EXPECT_EQ(dico->FindRubric(nullptr), nullptr);
    // An alias finds a rubric whose own name differs.
    EXPECT_STREQ(dico->FindRubric("Fac")->GetDDFName(), "Facture");
    EXPECT_STREQ(facture->GetHeader(), "Facture");
    EXPECT_STREQ(dico->GetFullPathNameA(), "C:\\Donnees\\Factures.ddf");
    EXPECT_EQ(handler->GetDico(), dico.get());
    EXPECT_EQ(facture->GetDico(), dico.get());
}

TEST_F(InvoiceDicoTest, FindsVariablesByPathAndByParts)
{
    struct Case {
        const char* path;
        const char* full;   // null: not found
    } cases[] = {
        {"Facture.Montant", "Facture.Montant"},      // rubric and variable
        {"facture.MONTANT", "Facture.Montant"},      // any case
        {"Fac.Montant", "Facture.Montant"},          // through the alias
        {"Facture.TVA[2]", "Facture.TVA"},           // an index at the end is not part of the name
        {"Facture.TVA [1]", "Facture.TVA"},          // nor are blanks before it
        {"Facture.Inconnu", nullptr},
        {"Montant", nullptr},                        // a path names its rubric
        {"Facture.ParAnneeNumero", nullptr},         // a key is no variable
        {"", nullptr},
    };
    for (const Case& c : cases) {
        DVariable* v = dico->FindVariable(c.path);
        EXPECT_EQ(v ? Full(v) : "(none)", c.full ? c.full : "(none)") << c.path;
    }
    EXPECT_EQ(dico->FindVariable("systeme", "page"), dico->FindRubric("Systeme")->FindVariable("Page"));
    EXPECT_EQ(dico->FindVariable("Facture", "Aucune"), nullptr);
    EXPECT_EQ(dico->FindVariable("Aucune", "Page"), nullptr);
}

TEST_F(InvoiceDicoTest, GetObjNamesRubricsVariablesKeysAndSegments)
{
    DKey* key = facture->GetKeyAt(0);
    ASSERT_TRUE(key);
    struct Case {
        const char* name;
        bool rubricOnly;
        const DDicoBase* expected;
    } cases[] = {
        {"Facture.Montant", true, facture},                        // the rubric of a name
        {"Fac.Inconnu", true, facture},                            // whatever follows
        {"Facture.Montant", false, Var("Facture.Montant")},
        {"Facture.TVA[1]", false, Var("Facture.TVA")},
        {"Facture", false, facture},
        {"Facture.ParAnneeNumero", false, key},
        {"Facture.ParAnneeNumero.Numero", false, key->GetChildAt(1)},
        {"Facture.Inconnu", false, nullptr},
        {"Inconnue.Montant", true, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetObj(dico.get(), c.name, c.rubricOnly), c.expected) << c.name;
    EXPECT_EQ(GetObj(nullptr, "Facture", true), nullptr);
}

TEST_F(InvoiceDicoTest, NodesAnswerTheirKindCategoryAndNames)
{
    DKey* key = facture->GetKeyAt(0);
    DDicoBase* link = facture->FindChild("Client");
    ASSERT_TRUE(key && link);
    struct Case {
        const DDicoBase* node;
        int kind;
        int category;
        const char* full;
    } cases[] = {
        {facture, kDicoTableRubric, kDicoCategoryRubric, "Facture"},
        {dico->FindRubric("Systeme"), kDicoMemoryRubric, kDicoCategoryRubric, "Systeme"},
        {dico->FindRubric("Adresse"), kDicoStructRubric, kDicoCategoryRubric, "Adresse"},
        {Var("Facture.Montant"), kDicoVariable, kDicoCategoryVariable, "Facture.Montant"},
        {Var("Facture.TotalTTC"), kDicoCalcVariable, kDicoCategoryVariable, "Facture.TotalTTC"},
        {key, kDicoKey, kDicoCategoryKey, "Facture.ParAnneeNumero"},
        {key->GetChildAt(0), kDicoKeySegment, kDicoCategoryVariable, "Facture.ParAnneeNumero.Annee"},
        {link, kDicoLink, kDicoCategoryLink, "Facture.Client"},
        {link->GetChildAt(0), kDicoLinkSegment, kDicoCategoryVariable, "Facture.Client.NumClient"},
        {dico.get(), kDicoRoot, kDicoCategoryNone, ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.node) << c.full;
        EXPECT_EQ(c.node->GetNodeKind(), c.kind) << c.full;
        EXPECT_EQ(c.node->GetKind(), c.category) << c.full;
        EXPECT_EQ(Full(c.node), c.full);
        EXPECT_EQ(handler->GetItem(c.node->GetId()), c.node) << c.full;
    }
    EXPECT_TRUE(dynamic_cast<const DSegmentAttached*>(key->GetChildAt(0)));
    EXPECT_TRUE(dynamic_cast<const DSubLinkAttached*>(link->GetChildAt(0)));
    EXPECT_TRUE(dynamic_cast<const DRubricTable*>(facture));
    EXPECT_FALSE(dynamic_cast<const DRubricTable*>(dico->FindRubric("Systeme")));
    EXPECT_EQ(handler->GetItem(0), nullptr);
    EXPECT_EQ(handler->GetItem(999999), nullptr);

    const DVariable* numero = Var("Facture.Numero");
    EXPECT_STREQ(numero->GetHeader(), "Num\xE9ro");
    EXPECT_STREQ(numero->GetName(), "Numero");
    EXPECT_EQ(numero->GetAccelerator(), 0x4Eu);
    EXPECT_EQ(numero->GetControlSize(), 8);
    EXPECT_STREQ(facture->GetDescription(), "Factures \xE9mises");
}

TEST_F(InvoiceDicoTest, WalksVisitTheChildrenTheBrowseKindSelects)
{
    using Names = std::vector<std::string>;
    EXPECT_EQ(Walk(facture, kDicoBrowseVariables),
              (Names{"Annee", "Numero", "Montant", "Date", "TVA", "Texte", "Remarque", "Logo", "Notice", "Reference", "NumClient", "Brouillon",
                     "Cache", "Page", "Livraison", "TotalTTC"}));
    EXPECT_EQ(Walk(facture, kDicoBrowseKeys), (Names{"ParAnneeNumero"}));
    EXPECT_EQ(Walk(facture, kDicoBrowseLinks), (Names{"Client"}));
    EXPECT_EQ(Walk(facture, kDicoBrowseAll).size(), 19u);
    EXPECT_EQ(Walk(facture->GetKeyAt(0), kDicoBrowseAll), (Names{"Annee", "Numero"}));
    EXPECT_EQ(Walk(facture->GetSecondaryNode(), kDicoBrowseAll), (Names{"Variables"}));
    EXPECT_EQ(Walk(dico.get(), kDicoBrowseAll), (Names{"Client", "Adresse", "Facture", "Systeme"}));
    EXPECT_TRUE(Walk(facture, 99).empty());
    EXPECT_EQ(DDicoBase::GetFirstChild(nullptr, 0), nullptr);
    EXPECT_EQ(DDicoBase::GetNextItem(nullptr, 0), nullptr);
}

TEST_F(InvoiceDicoTest, NestedWalksKeepTheirOwnPlace)
{
    // A walk over the links holds a walk over each link's fields, as record building does.
    std::vector<std::string> seen;
    handler->Lock(1);
    for (DDicoBase* c = DDicoBase::GetFirstChild(facture, kDicoBrowseAll); c; c = DDicoBase::GetNextItem(c, kDicoBrowseAll)) {
        handler->Lock(1);
        for (DDicoBase* s = DDicoBase::GetFirstChild(c, kDicoBrowseAll); s; s = DDicoBase::GetNextItem(s, kDicoBrowseAll))
            seen.push_back(std::string(c->GetDDFName()) + ">" + s->GetDDFName().GetString());
        handler->UnLock(1);
    }
    EXPECT_EQ(handler->GetLockDepth(), 1);
    handler->UnLock(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"ParAnneeNumero>Annee", "ParAnneeNumero>Numero", "Client>NumClient",
                                              "Impression>Variables"}));
}

#ifndef NDEBUG
TEST_F(InvoiceDicoTest, AWalkOutsideTheLockFailsInDebugBuilds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(DDicoBase::GetFirstChild(facture, kDicoBrowseVariables), "outside the handler's lock");
    DDicoBase* first;
    {
        DDicoLock lock(handler);
        first = DDicoBase::GetFirstChild(facture, kDicoBrowseVariables);
    }
    EXPECT_DEATH(DDicoBase::GetNextItem(first, kDicoBrowseVariables), "outside the handler's lock");
}
#endif

TEST_F(InvoiceDicoTest, TheLockIsReEntrantAndOnlyItsHolderReleasesIt)
{
    EXPECT_FALSE(handler->UnLock(1));
    handler->Lock(1);
    handler->Lock(1);
    EXPECT_EQ(handler->GetLockDepth(), 2);
    EXPECT_TRUE(handler->IsLockedByCurrentThread());
    bool released = true;
    std::thread other([&] { released = handler->UnLock(1); });
    other.join();
    EXPECT_FALSE(released);
    EXPECT_TRUE(handler->UnLock(1));
    EXPECT_TRUE(handler->UnLock(1));
    EXPECT_FALSE(handler->IsLockedByCurrentThread());
    EXPECT_FALSE(handler->UnLock(1));
}

TEST_F(InvoiceDicoTest, LayoutPlacesValuesAlignedAndArraysByElement)
{
    struct Case {
        const char* path;
        int size;
        int dim;
        bool buffer;
    } cases[] = {
        {"Facture.Annee", 2, 1, true},
        {"Facture.Numero", 4, 1, true},
        {"Facture.Montant", 8, 1, true},
        {"Facture.TVA", 4, 3, true},
        {"Facture.Texte", 40, 1, true},
        {"Facture.Remarque", static_cast<int>(sizeof(Chaine)), 1, true},
        {"Facture.Logo", static_cast<int>(sizeof(EBlobHolder)), 1, true},
        {"Facture.Reference", 16, 1, true},
        {"Facture.Cache", 1, 0, false},       // no element, no place
        {"Facture.Page", 4, 1, false},        // referenced: the record holds no bytes
        {"Facture.TotalTTC", 8, 1, true},     // a calculation is written into its place
    };
    uint32_t end = 0;
    for (const Case& c : cases) {
        const DVariable* v = Var(c.path);
        EXPECT_EQ(v->GetSize(), c.size) << c.path;
        EXPECT_EQ(v->GetArrayDim(), c.dim) << c.path;
        EXPECT_EQ(v->IsBufferOK(), c.buffer) << c.path;
        if (!c.buffer)
            continue;
        const uint32_t align = dico::SlotAlignment(v->GetValueType());
        EXPECT_EQ(v->GetRecordOffset() % align, 0u) << c.path;
        EXPECT_GE(v->GetRecordOffset(), end) << c.path;
        end = std::max(end, v->GetRecordOffset() + v->GetValueSize());
    }
    EXPECT_LE(end, facture->GetRecordSize());

    char* record = static_cast<char*>(dico->NewRubricBuffer("Facture", 0));
    const DVariable* tva = Var("Facture.TVA");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tva->GetFieldAdrInMappedRecord(record, i), record + tva->GetRecordOffset() + 4 * i);
    EXPECT_EQ(tva->GetFieldAdrInMappedRecord(record, 3), nullptr);
    EXPECT_EQ(tva->GetFieldAdrInMappedRecord(record, -1), nullptr);
    EXPECT_EQ(tva->GetFieldAdr(nullptr), nullptr);
    EXPECT_EQ(Var("Facture.Cache")->GetFieldAdr(record), nullptr);
    EXPECT_TRUE(dico->DeleteRubricBuffer("Facture", record));
}

TEST_F(InvoiceDicoTest, KeySegmentsLieEndToEndAndLinkFieldsInTheirRubricsRecord)
{
    DKey* key = facture->GetKeyAt(1 - 1);
    ASSERT_EQ(facture->GetKeyCount(), 1);
    EXPECT_EQ(facture->GetKeyAt(1), nullptr);
    ASSERT_EQ(key->GetChildCount(), 2);
    auto* annee = static_cast<DSegmentAttached*>(key->GetChildAt(0));
    auto* numero = static_cast<DSegmentAttached*>(key->GetChildAt(1));
    EXPECT_EQ(annee->GetAttachedVariable(), Var("Facture.Annee"));
    EXPECT_EQ(numero->GetAttachedVariable(), Var("Facture.Numero"));
    EXPECT_EQ(annee->GetAttachedOffset(), 0u);
    EXPECT_EQ(numero->GetAttachedOffset(), 2u);
    EXPECT_EQ(key->GetKeySize(), 6u);
    EXPECT_EQ(numero->GetRecordOffset(), Var("Facture.Numero")->GetRecordOffset());
    EXPECT_EQ(numero->GetValueType(), dico::kInt32);
    EXPECT_TRUE(numero->IsBufferOK());
    // The segments' values live in the key's own buffer.
    EXPECT_EQ(annee->GetSubRoot(), key);
    EXPECT_EQ(key->GetSubRoot(), key);

    auto* link = static_cast<DLink*>(facture->FindChild("client"));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->GetLinkedKey(), dico->FindRubric("Client")->GetKeyAt(0));
    auto* field = static_cast<DSubLinkAttached*>(link->GetChildAt(0));
    EXPECT_EQ(field->GetAttachedVariable(), Var("Facture.NumClient"));
    EXPECT_EQ(field->GetAttachedOffset(), Var("Facture.NumClient")->GetRecordOffset());
    EXPECT_EQ(field->GetSubRoot(), facture);
    EXPECT_EQ(link->GetSubRoot(), facture);
    EXPECT_EQ(Var("Facture.Montant")->GetSubRoot(), facture);
    EXPECT_EQ(facture->GetSubRoot(), facture);
}

TEST_F(InvoiceDicoTest, FlagsTemporaryCountriesAndMacros)
{
    const DVariable* brouillon = Var("Facture.Brouillon");
    EXPECT_TRUE(brouillon->IsTemporary());
    EXPECT_FALSE(Var("Facture.Montant")->IsTemporary());
    EXPECT_TRUE(brouillon->IsForCurrentCountry());
    dico->SetCountry("de");
    EXPECT_FALSE(brouillon->IsForCurrentCountry());
    dico->SetCountry("fr");
    EXPECT_TRUE(brouillon->IsForCurrentCountry());
    EXPECT_TRUE(Var("Facture.Montant")->IsForCurrentCountry());
    EXPECT_FALSE(Var("Facture.TotalTTC")->IsForGlobalMacros());
    EXPECT_TRUE(Var("Facture.Montant")->IsForGlobalMacros());
    const DVariable* texte = Var("Facture.Texte");
    EXPECT_EQ(texte->GetFlag(kDicoFlagUpperCase), static_cast<int>(kDicoFlagUpperCase));
    EXPECT_EQ(texte->GetFlag(kDicoFlagImageFile), 0);
    EXPECT_EQ(texte->GetDataType(), kDicoLongText);
    EXPECT_EQ(texte->GetValueKind(), kDicoLongText);
    EXPECT_TRUE(Var("Facture.TotalTTC")->IsDicoCalc());
    EXPECT_TRUE(Var("Facture.TotalTTC")->IsComputed());
    EXPECT_FALSE(Var("Facture.Montant")->IsDicoCalc());
    EXPECT_EQ(Var("Facture.Page")->GetStorageClass(), kDicoReferenced);
    EXPECT_EQ(Var("Facture.Montant")->GetPrecision(), 2);
    // The default in the value's own layout: 1.5 as seven decimals.
    int64_t raw = 0;
    std::memcpy(&raw, Var("Facture.Montant")->GetDefault(), 8);
    EXPECT_EQ(raw, 15000000);
}

TEST_F(InvoiceDicoTest, IndexInAPath)
{
    struct Case {
        const char* path;
        int index;
    } cases[] = {
        {"Facture.TVA[2]", 2}, {"Facture.TVA [ 12 ] ", 12}, {"Facture.TVA", 0}, {"Facture.TVA[]", 0},
        {"Facture.TVA[x]", 0}, {"Facture.TVA[-1]", 0}, {"Facture.TVA[99999999999]", 0}, {"]", 0}, {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetIndiceFromPath(c.path), c.index) << c.path;
    EXPECT_EQ(GetIndiceFromPath(nullptr), 0);
}

TEST_F(InvoiceDicoTest, FormulaNamesComeInTwoLists)
{
    const DFormula formula(0, facture, nullptr, 0, "Ventes.Total\xB0" "1a2b * 2 + Facture.TVA [2] - (x.y/3) + Ventes.Total\xB0" "1a2b + a->b.c");
    using Names = std::vector<std::string>;
    Names first, second;
    for (unsigned i = 0; i < formula.GetFirstNames().Size(); ++i)
        first.push_back(formula.GetFirstNames().GetAt(i).GetString());
    for (unsigned i = 0; i < formula.GetSecondNames().Size(); ++i)
        second.push_back(formula.GetSecondNames().GetAt(i).GetString());
    EXPECT_EQ(first, (Names{"Ventes.Total\xB0" "1a2b", "x.y", "a->b.c"}));
    EXPECT_EQ(second, (Names{"Facture.TVA [2]"}));
    EXPECT_TRUE(formula.IsValid());
    ASSERT_EQ(formula.GetReferences().size(), 5u);
    EXPECT_EQ(formula.GetReferences()[1].index, 2);
    EXPECT_STREQ(formula.GetReferences()[1].name, "Facture.TVA");

    // The variable's own formula when no text is given.
    const DFormula own(0, facture, Var("Facture.TotalTTC"), 0, nullptr);
    EXPECT_EQ(own.GetFirstNames().Size(), 1u);
    EXPECT_EQ(own.GetSecondNames().Size(), 1u);

    struct Case {
        const char* text;
        bool valid;
        long double value;
    } cases[] = {
        {"1 + 2 * 3", true, 7},
        {"(1 + 2) * 3", true, 9},
        {"-4 / 2", true, -2},
        {"7 / 0", true, 0},          // no infinity: a division by zero gives 0
        {"2 * a", true, 2 * 5},
        {"1 +", false, 0},
        {"(1", false, 0},
        {"\"texte\"", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        const DFormula f(0, facture, nullptr, 0, c.text);
        EXPECT_EQ(f.IsValid(), c.valid) << c.text;
        EXPECT_EQ(f.Evaluate([](const Chaine&, int) { return std::optional<long double>(5); }), c.value) << c.text;
    }
}

TEST_F(InvoiceDicoTest, EveryCallLeavesTheLockFree)
{
    void* record = dico->NewRubricBuffer("Facture", 0);
    int32_t page = 1;
    DVariable* montant = Var("Facture.Montant");
    DVariable* total = nullptr;
    Chaine text;
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"FindRubric", [&] { dico->FindRubric("Fac"); }},
        {"FindVariable", [&] { dico->FindVariable("Facture.TVA[1]"); }},
        {"FindVariable pair", [&] { dico->FindVariable("Facture", "Numero"); }},
        {"GetObj", [&] { GetObj(dico.get(), "Facture.ParAnneeNumero.Numero", false); }},
        {"FindChild", [&] { facture->FindChild("Client"); }},
        {"GetItem", [&] { handler->GetItem(montant->GetId()); }},
        {"GetFullDDFName", [&] { montant->GetFullDDFName(text); }},
        {"GetKeyAt", [&] { facture->GetKeyAt(0); }},
        {"GetSecondaryNode", [&] { facture->GetSecondaryNode(); }},
        {"ReAffectField", [&] { dico->ReAffectField("Facture", "Page", &page, record); }},
        {"GetValue", [&] { montant->GetValue(text, record, 0); }},
        {"calculation", [&] { Var("Facture.TotalTTC")->GetFieldAdr(record); }},
        {"CreateItem", [&] { total = static_cast<DVariable*>(facture->CreateItem(kDicoRunTimeVariable, "Total", 1)); }},
        {"SetTypeInfo", [&] { total->SetTypeInfo(dico::kDouble, kDicoRunningTotal, 8, 0); total->SetFormula("Facture.Montant"); }},
        {"NewBuffer", [&] { total->NewBuffer(record, -1); }},
        {"Step", [&] { dico->Step(record, total, total->GetFieldAdr(record)); }},
        {"Zero", [&] { total->Zero(total->GetFieldAdr(record)); }},
        {"DeleteBuffer", [&] { total->DeleteBuffer(total->GetFieldAdr(record)); }},
        {"RemoveItem", [&] { total->RemoveItem(1, 0); }},
        {"DFormula", [&] { DFormula(0, facture, montant, 0, "Facture.Montant * 2"); }},
        {"DeleteRubricBuffer", [&] { dico->DeleteRubricBuffer("Facture", record); }},
    };
    for (const auto& [name, call] : calls) {
        call();
        EXPECT_EQ(handler->GetLockDepth(), 0) << name;
    }
}

TEST(DicoLimits, LieWithinTheirTypes)
{
    EXPECT_TRUE(DICO_MIN_DATE.IsNull());   // an emptied date is the least date
    EXPECT_TRUE(DICO_MAX_DATE.IsValid());
    EXPECT_EQ(DICO_MAX_DATE.year, 9999);
    EXPECT_EQ(DICO_MIN_TIME.hour + DICO_MIN_TIME.minute + DICO_MIN_TIME.second + DICO_MIN_TIME.hundredths, 0);
    EXPECT_EQ(DICO_MAX_TIME.hour, 23);
    EXPECT_EQ(DICO_MAX_TIME.hundredths, 99);
    EXPECT_EQ(DICO_MAX_DECIMAL32.GetRaw(), EDecimal32().FromDouble(2000000).GetRaw());
    EXPECT_EQ(DICO_MIN_DECIMAL32.GetRaw(), -DICO_MAX_DECIMAL32.GetRaw());
    EXPECT_EQ(DICO_MIN_DECIMAL64.GetRaw(), -DICO_MAX_DECIMAL64.GetRaw());
    EXPECT_GT(DICO_MAX_DECIMAL64.ToDouble(), 9.2e11);
}

TEST(DDicoThreads, WalksAndLookupsFromSeveralThreads)
{
    std::unique_ptr<DDico> dico = BuildInvoiceDico();
    ASSERT_TRUE(dico);
    DDicoHandler* handler = dico->GetDicoHandler();
    std::vector<std::thread> workers;
    std::vector<int> counts(4, 0);
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                DDicoLock lock(handler);
                for (DDicoBase* c = DDicoBase::GetFirstChild(dico->FindRubric("Facture"), kDicoBrowseVariables); c;
                     c = DDicoBase::GetNextItem(c, kDicoBrowseVariables))
                    ++counts[static_cast<size_t>(t)];
                void* record = dico->NewRubricBuffer("Client", 0);
                dico->DeleteRubricBuffer("Client", record);
            }
        });
    }
    for (std::thread& w : workers)
        w.join();
    for (const int n : counts)
        EXPECT_EQ(n, 200 * 16);
    EXPECT_EQ(handler->GetLockDepth(), 0);
}

} // namespace
