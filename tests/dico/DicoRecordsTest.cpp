#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "foundation/memory/CSBlob.h"
#include "dico/IBufferProvider.h"
#include "tests/dico/InvoiceDico.h"
#include "tests/support/ChainePrinter.h"

namespace {

class Provider : public IBufferProvider {
public:
    const void* FindRubricToReport(const Chaine& name) const override
    {
        const auto it = records.find(std::string(Chaine(name).MakeUpper().GetString()));
        return it == records.end() ? nullptr : it->second;
    }
    std::map<std::string, const void*> records;   // by upper-case name
};

class InvoiceRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dico = BuildInvoiceDico();
        ASSERT_TRUE(dico);
        handler = dico->GetDicoHandler();
        record = dico->NewRubricBuffer("Facture", 0);
        ASSERT_TRUE(record);
    }
    void TearDown() override
    {
        if (record) {
            EXPECT_TRUE(dico->DeleteRubricBuffer("Facture", record));
        }
        if (handler) {
            EXPECT_EQ(handler->GetLockDepth(), 0);
        }
    }

    DVariable* Var(const char* path) const
    {
        DVariable* v = dico->FindVariable(path);
        EXPECT_TRUE(v) << path;
        return v;
    }
    void Set(const char* path, const char* text, int index = 0)
    {
        EXPECT_TRUE(SetRecordValue(*Var(path), record, index, text)) << path << " " << text;
    }
    std::string Text(const char* path, int index = 0) const
    {
        Chaine out;
        return Var(path)->GetValue(out, record, index) ? out.GetString() : "(none)";
    }

    std::unique_ptr<DDico> dico;
    DDicoHandler* handler = nullptr;
    void* record = nullptr;
};

TEST_F(InvoiceRecordsTest, ANewRecordIsZeroedWithItsStringsEmpty)
{
    const DRubric* facture = dico->FindRubric("Facture");
    const auto* bytes = static_cast<const unsigned char*>(record);
    const DVariable* remarque = Var("Facture.Remarque");
    for (uint32_t i = 0; i < facture->GetRecordSize(); ++i) {
        if (i < remarque->GetRecordOffset() || i >= remarque->GetRecordOffset() + sizeof(Chaine)) {
            EXPECT_EQ(bytes[i], 0) << "byte " << i;
        }
    }
    const auto* text = static_cast<const Chaine*>(remarque->GetFieldAdr(record));
    EXPECT_TRUE(text->IsEmpty());
    EXPECT_EQ(Text("Facture.Date"), "");
    EXPECT_EQ(Text("Facture.Reference"), "{00000000-0000-0000-0000-000000000000}");
    EXPECT_EQ(Text("Facture.Montant"), "0");
    const auto* logo = static_cast<const EBlobHolder*>(Var("Facture.Logo")->GetFieldAdr(record));
    EXPECT_FALSE(logo->HasBlob());
    EXPECT_EQ(logo->GetData(), nullptr);
    ASSERT_EQ(facture->GetObjectSlots().size(), 3u);
    EXPECT_EQ(facture->GetObjectSlots()[0].offset, remarque->GetRecordOffset());
    EXPECT_EQ(facture->GetObjectSlots()[1].type, dico::kBlobImage);
}

TEST_F(InvoiceRecordsTest, DeletingARecordReleasesItsStringsAndBlobs)
{
    Set("Facture.Remarque", "Une remarque assez longue pour ne pas tenir dans un petit bloc de la r\xE9serve");
    Chaine kept = *static_cast<const Chaine*>(Var("Facture.Remarque")->GetFieldAdr(record));
    EXPECT_EQ(kept.Block()->refs, 2);
    Set("Facture.Logo", "\x89PNG");
    const CSBlob logo = static_cast<const EBlobHolder*>(Var("Facture.Logo")->GetFieldAdr(record))->GetBlob();
    EXPECT_EQ(logo.RefCount(), 2);
    ASSERT_TRUE(dico->DeleteRubricBuffer("Facture", record));
    record = nullptr;
    EXPECT_EQ(kept.Block()->refs, 1);
    EXPECT_EQ(logo.RefCount(), 1);
    EXPECT_EQ(logo.GetSize(), 4u);
}

TEST_F(InvoiceRecordsTest, OnlyItsOwnRecordsAreDeleted)
{
    void* client = dico->NewRubricBuffer("Client", 0);
    ASSERT_TRUE(client);
    char outside[16] = {};
    EXPECT_FALSE(dico->DeleteRubricBuffer("Facture", client));   // another rubric's record
    EXPECT_FALSE(dico->DeleteRubricBuffer("Client", outside));   // not made here
    EXPECT_FALSE(dico->DeleteRubricBuffer("Inconnue", client));
    EXPECT_FALSE(dico->DeleteRubricBuffer("Client", nullptr));
    EXPECT_TRUE(dico->DeleteRubricBuffer("client", client));
    EXPECT_FALSE(dico->DeleteRubricBuffer("Client", client));    // twice
    EXPECT_EQ(dico->NewRubricBuffer("Inconnue", 0), nullptr);
    EXPECT_NE(dico->NewRubricBuffer("Fac", 0), nullptr);          // an alias makes a record too
}

TEST_F(InvoiceRecordsTest, ValuesReadAndWriteAsText)
{
    struct Case {
        const char* path;
        const char* written;
        const char* read;
        int index;
    } cases[] = {
        {"Facture.Numero", "1001", "1001", 0},
        {"Facture.Annee", "2024", "2024", 0},
        {"Facture.Montant", "12,5", "12.5", 0},             // both decimal signs are read
        {"Facture.Montant", "-0.0000001", "-0.0000001", 0},
        {"Facture.TVA", "7.7", "7.7", 1},
        {"Facture.TVA", "2.5", "2.5", 2},
        {"Facture.Date", "2024-03-05", "05.03.2024", 0},
        {"Facture.Date", "29.02.2024", "29.02.2024", 0},
        {"Facture.Texte", "abc", "abc", 0},
        {"Facture.Remarque", "\xE9t\xE9", "\xE9t\xE9", 0},
        {"Facture.Brouillon", "1", "1", 0},
        {"Facture.Notice", "Livrer avant midi", "Livrer avant midi", 0},
        {"Facture.Reference", "{6B29FC40-CA47-1067-B31D-00DD010662DA}", "{6B29FC40-CA47-1067-B31D-00DD010662DA}", 0},
    };
    for (const Case& c : cases) {
        Set(c.path, c.written, c.index);
        EXPECT_EQ(Text(c.path, c.index), c.read) << c.path;
    }
    EXPECT_EQ(Text("Facture.TVA", 0), "0");
    // A GUID keeps the record's byte order: the first three groups little-endian.
    const auto* guid = static_cast<const unsigned char*>(Var("Facture.Reference")->GetFieldAdr(record));
    EXPECT_EQ(guid[0], 0x40);
    EXPECT_EQ(guid[3], 0x6B);
    EXPECT_EQ(guid[4], 0x47);
    EXPECT_EQ(guid[8], 0xB3);
    // A text blob keeps its terminator; a media blob has no text.
    EXPECT_EQ(static_cast<const EBlobHolder*>(Var("Facture.Notice")->GetFieldAdr(record))->GetSize(), 18u);
    Set("Facture.Logo", "GIF89a");
    EXPECT_EQ(Text("Facture.Logo"), "(none)");

    // A text longer than its place keeps what fits with its terminator.
    Set("Facture.Texte", std::string(60, 'x').c_str());
    EXPECT_EQ(Text("Facture.Texte"), std::string(39, 'x'));

    struct Refused {
        const char* path;
        const char* text;
    } refused[] = {
        {"Facture.Numero", "douze"}, {"Facture.Date", "2023-02-29"}, {"Facture.Date", "32.01.2024"},
        {"Facture.Montant", ""},
        {"Facture.Reference", "{6B29FC40-CA47-1067-B31D-00DD010662D}"},
        {"Facture.Reference", "{6B29FC40-CA47-1067-B31D+00DD010662DA}"},
    };
    for (const Refused& r : refused)
        EXPECT_FALSE(SetRecordValue(*Var(r.path), record, 0, r.text)) << r.path << " " << r.text;
    EXPECT_FALSE(SetRecordValue(*Var("Facture.TVA"), record, 3, "1"));
    EXPECT_EQ(Text("Facture.TVA", 3), "(none)");
}

TEST_F(InvoiceRecordsTest, NumbersWrapAndRoundAsTheirTypesDo)
{
    struct Case {
        const char* path;
        long double value;
        const char* read;
    } cases[] = {
        {"Facture.Annee", 70000, "4464"},          // 16 bits wrap
        {"Facture.Annee", -1, "-1"},
        {"Facture.Numero", 2.9L, "2"},             // integers truncate
        {"Facture.Numero", -2.9L, "-2"},
        {"Facture.Numero", 1e30L, "-1"},           // beyond 64 bits: all ones, no undefined conversion
        {"Facture.Montant", 0.00000005L, "0.0000001"},   // fixed point rounds half away from zero
        {"Facture.Montant", -0.00000005L, "-0.0000001"},
        {"Facture.TVA", 1.0005L, "1.001"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SetRecordNumber(*Var(c.path), record, 0, c.value)) << c.path;
        EXPECT_EQ(Text(c.path), c.read) << c.path << " " << static_cast<double>(c.value);
    }
}

TEST_F(InvoiceRecordsTest, ReferencedFieldsReadTheAddressTheyWereAffectedTo)
{
    int32_t page = 7;
    int32_t other = 9;
    EXPECT_EQ(Var("Facture.Page")->GetFieldAdr(record), nullptr);
    EXPECT_EQ(dico->AffectField("Facture", "Page", &page, record), 1);
    EXPECT_EQ(Var("Facture.Page")->GetFieldAdr(record), &page);
    EXPECT_EQ(Text("Facture.Page"), "7");
    EXPECT_EQ(dico->AffectField("Facture", "Page", &page, record), 1);    // the same binding again
    EXPECT_EQ(dico->AffectField("Facture", "Page", &other, record), 0);   // keeps the first
    EXPECT_EQ(dico->ReAffectField("Fac", "page", &other, record), 1);     // replaces it
    EXPECT_EQ(Text("Facture.Page"), "9");

    struct Refused {
        const char* rubric;
        const char* field;
        void* address;
        void* record;
    } refused[] = {
        {"Facture", "Montant", &page, record},   // has its own place in the record
        {"Facture", "Inconnu", &page, record},
        {"Inconnue", "Page", &page, record},
        {"Facture", "Page", nullptr, record},
        {"Facture", "Page", &page, nullptr},
    };
    for (const Refused& r : refused)
        EXPECT_EQ(dico->ReAffectField(r.rubric, r.field, r.address, r.record), 0) << r.field;

    // A second record keeps its own binding.
    void* second = dico->NewRubricBuffer("Facture", 0);
    EXPECT_EQ(Var("Facture.Page")->GetFieldAdr(second), nullptr);
    EXPECT_TRUE(dico->DeleteRubricBuffer("Facture", second));

    // A structure binds only to a field that holds that structure.
    unsigned char adresse[16] = {};
    EXPECT_EQ(dico->AffectStruct("Adresse", "Facture", "Livraison", adresse, record), 1);
    EXPECT_EQ(Var("Facture.Livraison")->GetFieldAdr(record), adresse);
    EXPECT_EQ(dico->AffectStruct("Client", "Facture", "Livraison", adresse, record), 0);
    EXPECT_EQ(dico->AffectStruct("Adresse", "Facture", "Page", adresse, record), 0);
    EXPECT_EQ(dico->AffectStruct(nullptr, "Facture", "Livraison", adresse, record), 0);
}

TEST_F(InvoiceRecordsTest, CalculationsAreComputedWhenTheirAddressIsAsked)
{
    Set("Facture.Montant", "12.5");
    Set("Facture.TVA", "0.25", 1);
    EXPECT_EQ(Text("Facture.TotalTTC"), "25.25");   // Facture.Montant * 2 + TVA[1]
    Set("Facture.Montant", "1");
    EXPECT_EQ(Text("Facture.TotalTTC"), "2.25");
    const DVariable* calc = Var("Facture.TotalTTC");
    EXPECT_EQ(calc->GetFieldAdr(record), static_cast<char*>(record) + calc->GetRecordOffset());
}

TEST_F(InvoiceRecordsTest, CalculationsThatReferToEachOtherStop)
{
    DicoBuilder b;
    auto r = b.AddRubric("R");
    r.Calc("A", dico::kDouble, "R.B + 1");
    r.Calc("B", dico::kDouble, "A * 2");
    r.Calc("C", dico::kInt32, "1 / 0 + R.Inconnu");
    std::unique_ptr<DDico> ring = b.Finish();
    ASSERT_TRUE(ring);
    void* rec = ring->NewRubricBuffer("R", 0);
    Chaine out;
    EXPECT_EQ(ring->FindVariable("R.A")->GetValue(out, rec, 0), 1);   // a value, no endless descent
    EXPECT_EQ(ring->FindVariable("R.C")->GetValue(out, rec, 0), 1);
    EXPECT_STREQ(out, "0");
    EXPECT_TRUE(ring->DeleteRubricBuffer("R", rec));
}

TEST_F(InvoiceRecordsTest, ValuesThroughTheBufferProvider)
{
    void* client = dico->NewRubricBuffer("Client", 0);
    SetRecordValue(*Var("Client.Nom"), client, 0, "Dupont");
    Set("Facture.Numero", "42");
    Provider provider;
    provider.records["FACTURE"] = record;
    provider.records["CLIENT"] = client;
    Chaine out;
    EXPECT_EQ(Var("Client.Nom")->GetValue(out, &provider, 0), 1);
    EXPECT_STREQ(out, "Dupont");
    EXPECT_EQ(Var("Facture.Numero")->GetValue(out, &provider, 0), 1);
    EXPECT_STREQ(out, "42");
    EXPECT_EQ(Var("Systeme.Page")->GetValue(out, &provider, 0), 0);   // no record of that rubric
    EXPECT_EQ(Var("Facture.Numero")->GetValue(out, static_cast<const IBufferProvider*>(nullptr), 0), 0);
    EXPECT_TRUE(dico->DeleteRubricBuffer("Client", client));
}

// The print rubric of a request: made at run time, its "Page" field created after its
// record and bound to the request's page number.
TEST_F(InvoiceRecordsTest, RunTimeRubricsAndVariables)
{
    DDicoBase* rubric = dico->CreateItem(kDicoMemoryRubric, "Impression", kDicoCreateTemporary);
    ASSERT_TRUE(rubric);
    EXPECT_TRUE(rubric->IsTemporary());
    EXPECT_EQ(dico->CreateItem(kDicoMemoryRubric, "impression", 1), nullptr);   // taken
    EXPECT_EQ(dico->CreateItem(kDicoVariable, "Pas", 1), nullptr);              // the dictionary holds rubrics
    EXPECT_EQ(dico->CreateItem(kDicoMemoryRubric, "", 1), nullptr);
    void* print = dico->NewRubricBuffer("Impression", 0);
    ASSERT_TRUE(print);
    EXPECT_EQ(rubric->FindChild("Page"), nullptr);
    auto* page = static_cast<DVariable*>(rubric->CreateItem(kDicoRunTimeVariable, "Page", 1));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->SetTypeInfo(1, 1, 4, 0));
    page->SetItemFlags(0x40102);
    EXPECT_EQ(rubric->FindChild("PAGE"), page);
    EXPECT_EQ(page->GetFlags(), 0x40102u);
    EXPECT_FALSE(page->IsBufferOK());
    EXPECT_EQ(page->GetKind(), kDicoCategoryVariable);
    int32_t number = 3;
    EXPECT_EQ(dico->ReAffectField("Impression", "Page", &number, print), 1);
    Chaine out;
    EXPECT_EQ(page->GetValue(out, print, 0), 1);
    EXPECT_STREQ(out, "3");

    // A variable with a place in records keeps its type and stays.
    EXPECT_FALSE(Var("Facture.Montant")->SetValueType(dico::kDouble));
    EXPECT_FALSE(Var("Facture.Montant")->RemoveItem(1, 0));
    EXPECT_FALSE(dico->FindRubric("Facture")->RemoveItem(1, 0));
    EXPECT_FALSE(page->RemoveItem(0, 0));
    // A rubric with live records stays too.
    EXPECT_FALSE(rubric->RemoveItem(1, 0));

    const uint32_t id = page->GetId();
    EXPECT_TRUE(page->RemoveItem(1, 0));
    EXPECT_EQ(handler->GetItem(id), nullptr);
    EXPECT_EQ(dico->FindVariable("Impression.Page"), nullptr);
    EXPECT_TRUE(dico->DeleteRubricBuffer("Impression", print));
    EXPECT_TRUE(rubric->RemoveItem(1, 0));
    EXPECT_EQ(dico->FindRubric("Impression"), nullptr);
}

// Print variables: created in the group of the rubric's secondary node, found through
// the rubric, accumulated as running totals.
TEST_F(InvoiceRecordsTest, RunningTotalsStepFromRecordsAndFromTheProvider)
{
    DRubric* facture = dico->FindRubric("Facture");
    DDicoBase* group = nullptr;
    {
        DDicoLock lock(handler);
        group = DDicoBase::GetFirstChild(facture->GetSecondaryNode(), kDicoBrowseAll);
    }
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetNodeKind(), kDicoGroup);
    auto* total = static_cast<DVariable*>(group->CreateItem(kDicoRunTimeVariable, "Total\xB0" "1a2b", 0x41));
    ASSERT_TRUE(total);
    total->SetItemFlags(0x40102);
    EXPECT_TRUE(total->SetValueType(dico::kDec64));
    EXPECT_TRUE(total->SetStorageClass(kDicoRunningTotal));
    total->SetFormula("Facture.Montant");
    total->SetDisplayFlags(8);
    EXPECT_EQ(dico->FindVariable("Facture.Total\xB0" "1a2b"), total);
    EXPECT_EQ(GetObj(dico.get(), "Fac.Total\xB0" "1a2b", false), total);
    Chaine full;
    EXPECT_STREQ(total->GetFullDDFName(full), "Facture.Total\xB0" "1a2b");
    EXPECT_EQ(total->GetRubric(), facture);
    EXPECT_TRUE(total->IsTemporary());

    EXPECT_EQ(total->GetFieldAdr(record), nullptr);   // no buffer yet
    void* sum = total->NewBuffer(record, -1);
    ASSERT_TRUE(sum);
    EXPECT_EQ(total->GetFieldAdr(record), sum);
    total->Zero(total->GetFieldAdr(record));
    for (const char* amount : {"12.5", "7.25", "-0.75"}) {
        Set("Facture.Montant", amount);
        EXPECT_TRUE(dico->Step(record, total, sum));
    }
    Chaine out;
    EXPECT_EQ(total->GetValue(out, record, 0), 1);
    EXPECT_STREQ(out, "19");

    Provider provider;
    provider.records["FACTURE"] = record;
    EXPECT_TRUE(dico->Step(&provider, total, sum));
    total->GetValue(out, record, 0);
    EXPECT_STREQ(out, "18.25");
    Provider empty;
    EXPECT_FALSE(dico->Step(&empty, total, sum));
    EXPECT_FALSE(dico->Step(static_cast<const IBufferProvider*>(nullptr), total, sum));

    struct Case {
        uint8_t function;
        const char* formula;
        const char* expected;
    } cases[] = {
        {kDicoTotalSum, "Facture.TVA[2]", "6"},
        {kDicoTotalCount, "Facture.TVA[2]", "3"},
        {kDicoTotalMinimum, "Facture.TVA[2]", "-1"},
        {kDicoTotalMaximum, "TVA[2]", "5"},          // a name of the total's own rubric
    };
    for (const Case& c : cases) {
        total->SetFunction(c.function);
        total->SetFormula(c.formula);
        total->Zero(sum);
        for (const char* tva : {"2", "-1", "5"}) {
            Set("Facture.TVA", tva, 2);
            EXPECT_TRUE(dico->Step(record, total, sum)) << c.formula;
        }
        total->GetValue(out, record, 0);
        EXPECT_STREQ(out, c.expected) << static_cast<int>(c.function);
    }
    total->SetFormula("Facture.Inconnu");
    EXPECT_FALSE(dico->Step(record, total, sum));
    EXPECT_FALSE(dico->Step(record, nullptr, sum));
    EXPECT_FALSE(dico->Step(record, total, nullptr));

    EXPECT_FALSE(total->DeleteBuffer(record));   // not one of its buffers
    EXPECT_TRUE(total->DeleteBuffer(sum));
    EXPECT_FALSE(total->DeleteBuffer(sum));
    EXPECT_EQ(total->GetFieldAdr(record), nullptr);
    EXPECT_TRUE(total->RemoveItem(1, 0));
    EXPECT_EQ(dico->FindVariable("Facture.Total\xB0" "1a2b"), nullptr);
}

TEST_F(InvoiceRecordsTest, ZeroClearsEveryElementAndEmptiesStringsAndBlobs)
{
    Set("Facture.TVA", "1", 0);
    Set("Facture.TVA", "2", 2);
    Set("Facture.Remarque", "texte");
    Set("Facture.Logo", "GIF89a");
    Var("Facture.Logo")->Zero(Var("Facture.Logo")->GetFieldAdr(record));
    EXPECT_FALSE(static_cast<const EBlobHolder*>(Var("Facture.Logo")->GetFieldAdr(record))->HasBlob());
    Var("Facture.TVA")->Zero(Var("Facture.TVA")->GetFieldAdr(record));
    Var("Facture.Remarque")->Zero(Var("Facture.Remarque")->GetFieldAdr(record));
    EXPECT_EQ(Text("Facture.TVA", 0), "0");
    EXPECT_EQ(Text("Facture.TVA", 2), "0");
    EXPECT_EQ(Text("Facture.Remarque"), "");
    Var("Facture.TVA")->Zero(nullptr);
}

TEST_F(InvoiceRecordsTest, BuffersOfARecordGoWithTheDictionary)
{
    // Records, buffers and bindings still alive when the dictionary goes are released with it.
    auto* total = static_cast<DVariable*>(dico->FindRubric("Facture")->CreateItem(kDicoRunTimeVariable, "Notes", 0));
    ASSERT_TRUE(total);
    EXPECT_TRUE(total->SetValueType(dico::kChaine));
    auto* notes = static_cast<Chaine*>(total->NewBuffer(record, -1));
    ASSERT_TRUE(notes);
    *notes = "des notes assez longues pour un bloc du tas, bien plus de soixante-quatre octets";
    dico->NewRubricBuffer("Client", 0);
    record = nullptr;
    dico.reset();
    handler = nullptr;
}

} // namespace
