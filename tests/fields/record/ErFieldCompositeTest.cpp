#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fields/record/ErFieldComposite.h"
#include "fields/record/ErFieldTable.h"
#include "foundation/memory/CSBlob.h"
#include "tests/fields/record/RecordDico.h"
#include "tests/support/ChainePrinter.h"

namespace {

using recordtest::OrderDicoTest;

std::vector<std::string> Names(const ErFieldComposite& fields)
{
    std::vector<std::string> names;
    for (int i = 0; i < fields.GetCount(); ++i)
        names.push_back(fields.GetAt(i)->GetName().GetString());
    return names;
}

class ErFieldCompositeBuild : public OrderDicoTest {
protected:
    ErFieldTable Bound(const char* variable)
    {
        ErFieldTable field;
        EXPECT_TRUE(field.BindToVariable("Commande", variable, handler, record)) << variable;
        return field;
    }
};

TEST_F(ErFieldCompositeBuild, FiltersOfTheTableWalk)
{
    using V = std::vector<std::string>;
    struct Case {
        const char* intent;
        uint32_t flags;
        V names;
    } cases[] = {
        {"no filter: a place in the record or referenced; no temporary, no dimension 0, no running total", 0,
         {"Numero", "Annee", "Montant", "TVA0", "TVA1", "TVA2", "Nom", "Texte", "Remarque", "Page", "Macro", "Export",
          "Locale", "France", "Total", "NumClient", "Notice"}},
        {"temporaries with flag 16", ErFieldComposite::kWithTemporary,
         {"Numero", "Annee", "Montant", "TVA0", "TVA1", "TVA2", "Nom", "Texte", "Remarque", "Brouillon", "Page",
          "Macro", "Export", "Locale", "France", "Total", "NumClient", "Notice"}},
        {"flag 2 leaves the long texts out", ErFieldComposite::kNoLongTexts,
         {"Numero", "Annee", "Montant", "TVA0", "TVA1", "TVA2", "Nom", "Remarque", "Page", "Macro", "Export", "Locale",
          "France", "Total", "NumClient", "Notice"}},
        {"flag 4: stored in the record or long texts, for macros, of the country, without item flag 0x100",
         ErFieldComposite::kMacroFilter,
         {"Numero", "Annee", "Montant", "TVA0", "TVA1", "TVA2", "Nom", "Texte", "Remarque", "Export", "NumClient",
          "Notice"}},
        {"flag 8: for macros, of the country, without item flag 0x40000", ErFieldComposite::kCountryFilter,
         {"Numero", "Annee", "Montant", "TVA0", "TVA1", "TVA2", "Nom", "Texte", "Remarque", "Page", "Macro",
          "Total", "NumClient", "Notice"}},
        {"flag 4 wins over flag 8", ErFieldComposite::kMacroFilter | ErFieldComposite::kCountryFilter,
         {"Numero", "Annee", "Montant", "TVA0", "TVA1", "TVA2", "Nom", "Texte", "Remarque", "Export", "NumClient",
          "Notice"}},
        {"flag 1 writes array names with brackets", ErFieldComposite::kArrayBrackets | ErFieldComposite::kMacroFilter,
         {"Numero", "Annee", "Montant", "TVA[0]", "TVA[1]", "TVA[2]", "Nom", "Texte", "Remarque", "Export",
          "NumClient", "Notice"}},
    };
    for (const Case& c : cases) {
        ErFieldComposite fields;
        EXPECT_TRUE(fields.AddDictionaryChildren(order, record, c.flags)) << c.intent;
        EXPECT_EQ(Names(fields), c.names) << c.intent;
    }
}

TEST_F(ErFieldCompositeBuild, ArrayElementsAndRecordSize)
{
    ErFieldComposite fields;
    ASSERT_TRUE(fields.AddDictionaryChildren(order, record, ErFieldComposite::kArrayBrackets));
    const auto* first = static_cast<const ErFieldTable*>(fields.Find("TVA[0]"));
    const auto* second = static_cast<const ErFieldTable*>(fields.Find("TVA[1]"));
    const auto* third = static_cast<const ErFieldTable*>(fields.Find("tva[2]"));
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(second->GetOffset() - first->GetOffset(), 4u);
    EXPECT_EQ(third->GetOffset() - second->GetOffset(), 4u);
    EXPECT_EQ(second->GetElement(), 1);

    int32_t sum = 0;
    for (int i = 0; i < fields.GetCount(); ++i)
        sum += fields.GetAt(i)->Value().GetSize();
    EXPECT_EQ(fields.GetRecordSize(), sum);

    EXPECT_FALSE(fields.AddDictionaryChildren(Var("Commande.Numero"), record, 0)) << "a variable is no table";
    EXPECT_FALSE(fields.AddDictionaryChildren(nullptr, record, 0));
}

TEST_F(ErFieldCompositeBuild, RemoveFieldByNameWithoutCase)
{
    ErFieldComposite fields;
    ASSERT_TRUE(fields.AddDictionaryChildren(order, record, 0));
    const int count = fields.GetCount();
    const int32_t size = fields.GetRecordSize();
    EXPECT_TRUE(fields.RemoveField("montant"));
    EXPECT_EQ(fields.GetCount(), count - 1);
    EXPECT_EQ(fields.GetRecordSize(), size - 8);
    EXPECT_EQ(fields.Find("Montant"), nullptr);
    EXPECT_FALSE(fields.RemoveField("Absent"));
    EXPECT_FALSE(fields.RemoveField("Montant")) << "removed once";
    EXPECT_EQ(fields.GetCount(), count - 1) << "a missing name changes nothing";
}

TEST_F(ErFieldCompositeBuild, ClonesAreCopies)
{
    ErFieldComposite fields;
    ASSERT_TRUE(fields.AddDictionaryChildren(order, record, 0));
    Set("Commande.Numero", "31");
    const std::unique_ptr<ErFieldComposite> copy = fields.Clone();
    EXPECT_EQ(Names(*copy), Names(fields));
    EXPECT_EQ(copy->GetRecordSize(), fields.GetRecordSize());
    EXPECT_EQ(copy->Find("Numero")->GetBuffer()->GetInt64(), 31) << "table fields still read the record";
    EXPECT_NE(copy->GetAt(0), fields.GetAt(0));
}

TEST_F(ErFieldCompositeBuild, SubRecordsKeepToOneSubRoot)
{
    ErFieldSubRecord fields;
    ASSERT_TRUE(fields.AddDictionaryChildren(order, record, 0));
    EXPECT_EQ(fields.GetSubRoot(), order);

    ErFieldTable client;
    ASSERT_TRUE(client.BindToVariable("Client", "Numero", handler, nullptr));
    const int count = fields.GetCount();
    EXPECT_FALSE(fields.AddField(client)) << "another sub-root";
    EXPECT_FALSE(fields.AddField(ErField())) << "no sub-root at all";
    EXPECT_TRUE(fields.AddField(Bound("Annee")));
    EXPECT_EQ(fields.GetCount(), count + 1);
    EXPECT_FALSE(fields.AddDictionaryChildren(dico->FindRubric("Client"), nullptr, 0));

    fields.RemoveAll();
    EXPECT_EQ(fields.GetSubRoot(), nullptr);
    EXPECT_TRUE(fields.AddField(client)) << "the sub-root is forgotten with the fields";
    EXPECT_EQ(fields.GetSubRoot(), dico->FindRubric("Client"));
}

TEST_F(ErFieldCompositeBuild, StoreAndLoadOneAfterTheOther)
{
    ErFieldComposite fields;
    fields.AddField(Bound("Numero"));
    fields.AddField(Bound("Annee"));
    fields.AddField(Bound("Nom"));
    Set("Commande.Numero", "305419896");
    Set("Commande.Annee", "2024");
    Set("Commande.Nom", "ab");

    unsigned char image[4 + 2 + 20];
    std::memset(image, 0xEE, sizeof image);
    fields.StoreToRecord(image, 2);
    int32_t numero = 0;
    int16_t annee = 0;
    std::memcpy(&numero, image, 4);
    std::memcpy(&annee, image + 4, 2);
    EXPECT_EQ(numero, 305419896);
    EXPECT_EQ(annee, 2024);
    EXPECT_EQ(image[6], 0xEE) << "only the first two";

    fields.StoreToRecord(image, -1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image + 6)), "ab");

    numero = 11;
    std::memcpy(image, &numero, 4);
    fields.LoadFromRecord(image, 1);
    EXPECT_EQ(Text("Commande.Numero"), "11");
    EXPECT_EQ(Text("Commande.Annee"), "2024") << "the second stays";
}

class ErFieldLocalRecord : public OrderDicoTest {
protected:
    void SetUp() override
    {
        OrderDicoTest::SetUp();
        for (const char* name : {"Numero", "Annee", "Remarque", "Nom", "Notice"}) {
            ErFieldTable field;
            ASSERT_TRUE(field.BindToVariable("Commande", name, handler, record));
            fields.push_back(field.Clone());
        }
    }
    ErField& Field(const char* name) const { return *local.Find(name); }
    void Fill()
    {
        Field("Numero").GetBuffer()->SetInt64(42);
        Field("Annee").GetBuffer()->SetInt64(2024);
        Field("Remarque").GetBuffer()->SetChaine("une remarque assez longue");
        Field("Nom").GetBuffer()->SetChaine("favre");
        Field("Notice").GetBuffer()->SetChaine("payable sans escompte");
    }

    std::vector<std::unique_ptr<ErField>> fields;
    ErFieldCompositeLocal local;
};

TEST_F(ErFieldLocalRecord, FieldsAreLocalCopies)
{
    local.AllocateRecord();
    for (const auto& field : fields)
        ASSERT_TRUE(local.AddField(*field));
    EXPECT_TRUE(local.OwnsRecord());
    EXPECT_TRUE(Field("Numero").IsLocal());
    EXPECT_EQ(std::string(Field("Numero").GetHeader()), "Num\xE9ro");
    Fill();
    EXPECT_EQ(Text("Commande.Numero"), "0") << "the table's record is not touched";
    EXPECT_EQ(Field("Nom").GetBuffer()->GetChaine(), "FAVRE") << "the upper-case flag travels";
    EXPECT_EQ(local.GetRecordSize(), 4 + 2 + 8 + 20 + static_cast<int32_t>(sizeof(EBlobHolder)));
}

TEST_F(ErFieldLocalRecord, RemovingAFieldMovesTheValuesThatFollow)
{
    local.AllocateRecord();
    for (const auto& field : fields)
        local.AddField(*field);
    Fill();
    EXPECT_TRUE(local.RemoveField("ANNEE"));
    EXPECT_EQ(local.GetCount(), 4);
    EXPECT_EQ(Field("Numero").GetBuffer()->GetInt64(), 42) << "before the removed field";
    EXPECT_EQ(std::string(Field("Remarque").GetBuffer()->GetChaine()), "une remarque assez longue");
    EXPECT_EQ(std::string(Field("Nom").GetBuffer()->GetChaine()), "FAVRE");
    EXPECT_TRUE(local.RemoveField("numero"));
    EXPECT_EQ(std::string(Field("Remarque").GetBuffer()->GetChaine()), "une remarque assez longue");
    EXPECT_EQ(std::string(Field("Nom").GetBuffer()->GetChaine()), "FAVRE");
    EXPECT_EQ(std::string(Field("Notice").GetBuffer()->GetChaine()), "payable sans escompte") << "a blob moves too";
    EXPECT_FALSE(local.RemoveField("numero"));
}

TEST_F(ErFieldLocalRecord, AddingAFieldKeepsTheValues)
{
    local.AllocateRecord();
    local.AddField(*fields[0]);
    local.AddField(*fields[2]);
    Field("Numero").GetBuffer()->SetInt64(-5);
    Field("Remarque").GetBuffer()->SetChaine("gard\xE9");
    local.AddField(*fields[1]);
    EXPECT_EQ(Field("Numero").GetBuffer()->GetInt64(), -5);
    EXPECT_EQ(std::string(Field("Remarque").GetBuffer()->GetChaine()), "gard\xE9");
    EXPECT_EQ(Field("Annee").GetBuffer()->GetInt64(), 0) << "the new value starts empty";
    EXPECT_TRUE(Field("Annee").GetBuffer()->IsEmpty());
}

TEST_F(ErFieldLocalRecord, WithoutARecordValuesPointNowhere)
{
    for (const auto& field : fields)
        local.AddField(*field);
    EXPECT_FALSE(local.OwnsRecord());
    EXPECT_EQ(Field("Numero").Value().GetData(), nullptr);
    Field("Numero").GetBuffer()->SetInt64(3);
    EXPECT_EQ(Field("Numero").GetBuffer()->GetInt64(), 0);
    EXPECT_EQ(local.GetRecordSize(), 4 + 2 + 8 + 20 + static_cast<int32_t>(sizeof(EBlobHolder)))
        << "the size of the values all the same";

    local.AllocateRecord();
    Field("Numero").GetBuffer()->SetInt64(3);
    EXPECT_EQ(Field("Numero").GetBuffer()->GetInt64(), 3) << "laid out once it has one";
}

TEST_F(ErFieldLocalRecord, CopiesOfAnOwnerHaveTheirOwnRecord)
{
    local.AllocateRecord();
    for (const auto& field : fields)
        local.AddField(*field);
    Fill();
    const std::unique_ptr<ErFieldComposite> copy = local.Clone();
    auto& owner = static_cast<ErFieldCompositeLocal&>(*copy);
    EXPECT_TRUE(owner.OwnsRecord());
    EXPECT_EQ(owner.Find("Numero")->GetBuffer()->GetInt64(), 42);
    EXPECT_EQ(std::string(owner.Find("Remarque")->GetBuffer()->GetChaine()), "une remarque assez longue");
    EXPECT_EQ(std::string(owner.Find("Notice")->GetBuffer()->GetChaine()), "payable sans escompte");
    owner.Find("Numero")->GetBuffer()->SetInt64(43);
    EXPECT_EQ(Field("Numero").GetBuffer()->GetInt64(), 42) << "separate records";

    // A copy of a copy that owns nothing refers to the same record.
    ErFieldCompositeLocal referring;
    referring.AddField(*fields[0]);
    const std::unique_ptr<ErFieldComposite> again = referring.Clone();
    EXPECT_EQ(again->Find("Numero")->Value().GetData(), nullptr);
}

TEST_F(ErFieldLocalRecord, RemoveAllFreesTheRecord)
{
    local.AllocateRecord();
    for (const auto& field : fields)
        local.AddField(*field);
    Fill();
    local.RemoveAll();
    EXPECT_EQ(local.GetCount(), 0);
    EXPECT_EQ(local.GetRecordSize(), 0);
    EXPECT_FALSE(local.OwnsRecord());
}

} // namespace
