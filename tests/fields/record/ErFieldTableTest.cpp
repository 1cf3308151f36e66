#include <gtest/gtest.h>

#include <string>

#include "fields/record/ErFieldTable.h"
#include "foundation/locale/ELoc.h"
#include "tests/fields/record/RecordDico.h"
#include "tests/support/ChainePrinter.h"

namespace {

using recordtest::OrderDicoTest;

class ErFieldTableBinding : public OrderDicoTest {
protected:
    ErFieldTable Bound(const char* variable, void* on = nullptr)
    {
        ErFieldTable field;
        EXPECT_TRUE(field.BindToVariable("Commande", variable, handler, on)) << variable;
        return field;
    }
};

TEST_F(ErFieldTableBinding, BindsByNameAndReadsInPlace)
{
    Set("Commande.Numero", "1001");
    ErFieldTable field = Bound("numero", record);
    EXPECT_EQ(std::string(field.GetName()), "Numero") << "the variable's own name";
    EXPECT_EQ(field.GetVariable(), Var("Commande.Numero"));
    EXPECT_EQ(field.GetFlags(), ErFieldTable::kDicoVariable);
    EXPECT_EQ(field.GetAccelerator(), 0x4Eu);
    EXPECT_EQ(field.GetSubRoot(), order);
    EXPECT_EQ(std::string(field.GetHeader()), "Num\xE9ro");
    EXPECT_TRUE(field.IsTableField());
    EXPECT_FALSE(field.IsLocal());
    EXPECT_EQ(field.GetBuffer()->GetType(), ErType::Int32);
    EXPECT_EQ(field.GetBuffer()->GetInt64(), 1001);
    EXPECT_EQ(field.GetDecimal64().GetRaw(), 1001 * 10000000LL);

    field.GetBuffer()->SetInt64(1002);
    EXPECT_EQ(Text("Commande.Numero"), "1002") << "writing the field writes the record";

    void* other = dico->NewRubricBuffer("Commande", 0);
    Set("Commande.Numero", "77", other);
    field.SetRecord(other);
    EXPECT_EQ(field.GetRecord(), other);
    EXPECT_EQ(field.GetBuffer()->GetInt64(), 77) << "re-pointed at another record";
    field.SetRecord(nullptr);
    EXPECT_EQ(field.GetBuffer()->GetData(), nullptr) << "no record, no place";
    EXPECT_EQ(field.GetBuffer()->GetInt64(), 0);
    EXPECT_TRUE(dico->DeleteRubricBuffer("Commande", other));
}

TEST_F(ErFieldTableBinding, RefusesWhatIsNotThere)
{
    ErFieldTable field;
    EXPECT_FALSE(field.BindToVariable("Commande", "Absent", handler, record));
    EXPECT_FALSE(field.BindToVariable("Absente", "Numero", handler, record));
    EXPECT_FALSE(field.BindToVariable("Commande", "Numero", nullptr, record));
    EXPECT_FALSE(field.InitFromVariable(order, record)) << "a rubric is not a variable";
    EXPECT_FALSE(field.InitFromVariableElement(Var("Commande.TVA"), 3, record, true)) << "outside the array";
    EXPECT_TRUE(field.GetName().IsEmpty()) << "refusals change nothing";
    EXPECT_EQ(field.GetVariable(), nullptr);
}

TEST_F(ErFieldTableBinding, AddressAskedFromTheDictionary)
{
    int32_t page = 7;
    ASSERT_EQ(dico->AffectField("Commande", "Page", &page, record), 1);
    ErFieldTable referenced = Bound("Page", record);
    EXPECT_EQ(referenced.GetFlags(), ErFieldTable::kDicoVariable | ErFieldTable::kAddressAsked);
    EXPECT_EQ(referenced.GetBuffer()->GetData(), &page) << "the address the field was affected to";
    EXPECT_EQ(referenced.GetBuffer()->GetInt64(), 7);

    Set("Commande.Montant", "2.25");
    ErFieldTable total = Bound("Total", record);
    EXPECT_EQ(total.GetFlags(), ErFieldTable::kCalculated | ErFieldTable::kDicoVariable | ErFieldTable::kAddressAsked);
    EXPECT_TRUE(total.IsMapped());
    EXPECT_EQ(total.GetBuffer()->GetDouble(), 4.5) << "computed when the field is pointed at the record";
    Set("Commande.Montant", "10");
    total.Remap();
    EXPECT_EQ(total.GetBuffer()->GetDouble(), 20.0) << "remapping computes it again";
}

TEST_F(ErFieldTableBinding, ArrayElementsStepByTheValueSize)
{
    ErFieldTable first, third;
    ASSERT_TRUE(first.InitFromVariableElement(Var("Commande.TVA"), 0, record, true));
    ASSERT_TRUE(third.InitFromVariableElement(Var("Commande.TVA"), 2, record, false));
    EXPECT_EQ(std::string(first.GetName()), "TVA[0]");
    EXPECT_EQ(std::string(third.GetName()), "TVA2");
    EXPECT_EQ(third.GetOffset() - first.GetOffset(), 2u * static_cast<uint32_t>(first.Value().GetSize()));
    EXPECT_EQ(third.GetAccelerator(), 0u) << "only element 0 has the accelerator";
    EXPECT_EQ(static_cast<unsigned char*>(third.Value().GetData()) - static_cast<unsigned char*>(record),
              static_cast<std::ptrdiff_t>(third.GetOffset()));
}

TEST_F(ErFieldTableBinding, UpperCaseVariablesUpperCaseTheirText)
{
    ErFieldTable nom = Bound("Nom", record);
    EXPECT_TRUE(nom.Value().IsUpperCase());
    nom.GetBuffer()->SetChaine("dupont & fils");
    EXPECT_EQ(Text("Commande.Nom"), "DUPONT & FILS");
    ErFieldTable texte = Bound("Texte", record);
    EXPECT_FALSE(texte.Value().IsUpperCase());
    texte.GetBuffer()->SetChaine("mixte");
    EXPECT_EQ(Text("Commande.Texte"), "mixte");
}

TEST_F(ErFieldTableBinding, DefaultsThroughTheValueType)
{
    ErFieldTable montant = Bound("Montant", record);
    montant.GetBuffer()->SetDouble(9.75);
    montant.SetDefault();
    EXPECT_EQ(montant.GetBuffer()->GetDouble(), 2.5) << "the default read as a double";

    // A text value in the record is an object: its default is the empty text, and the
    // object stays usable.
    Set("Commande.Remarque", "livraison urgente");
    ErFieldTable remarque = Bound("Remarque", record);
    remarque.SetDefault();
    EXPECT_EQ(Text("Commande.Remarque"), "");
    remarque.GetBuffer()->SetChaine("apr\xE8s");
    EXPECT_EQ(Text("Commande.Remarque"), "apr\xE8s");

    ErFieldTable unbound;
    unbound.SetDefault();
    EXPECT_EQ(unbound.GetBuffer()->GetData(), nullptr) << "nothing to set";
}

TEST_F(ErFieldTableBinding, LengthAndPrecisionFromTheVariable)
{
    Set("Commande.Numero", "12345678");
    ErFieldTable numero = Bound("Numero", record);
    Chaine out;
    numero.Format(out, 0, -1, 0);
    EXPECT_EQ(std::string(out), "123456") << "length 0 takes the control size";
    numero.Format(out, 3, -1, 0);
    EXPECT_EQ(std::string(out), "123");
    numero.GetEditMask(out, 0, -1, 0);
    EXPECT_EQ(std::string(out), "999999");

    Set("Commande.Montant", "1234.56");
    ErFieldTable montant = Bound("Montant", record);
    montant.Format(out, 0, -1, 0);
    EXPECT_EQ(std::string(out), "1 234.6") << "a negative precision takes the variable's";
    montant.Format(out, 0, 3, 1);
    EXPECT_EQ(std::string(out), "1234.560");
}

TEST_F(ErFieldTableBinding, CopiesAndLocalCopies)
{
    Set("Commande.Numero", "42");
    ErFieldTable numero = Bound("Numero", record);
    const ErFieldTable copy(numero);
    EXPECT_EQ(copy.GetRecord(), record);
    EXPECT_EQ(copy.Value().GetData(), numero.Value().GetData()) << "the copy reads the same record";
    EXPECT_EQ(copy.GetFlags(), numero.GetFlags());
    EXPECT_EQ(std::string(copy.GetName()), "Numero");

    const std::unique_ptr<ErField> local = numero.CloneLocal();
    EXPECT_TRUE(local->IsLocal());
    EXPECT_FALSE(local->IsTableField());
    EXPECT_EQ(std::string(local->GetName()), "Numero");
    EXPECT_EQ(std::string(local->GetHeader()), "Num\xE9ro") << "the variable's header kept as its own";
    EXPECT_EQ(local->Value().GetType(), ErType::Int32);
    EXPECT_EQ(local->Value().GetSize(), 4);
    EXPECT_EQ(local->Value().GetData(), nullptr) << "a value of its own, not the record's";
    EXPECT_EQ(local->GetAccelerator(), 0u);
}

TEST_F(ErFieldTableBinding, ALinkedColumnFromAPlainTableField)
{
    Set("Commande.Numero", "42");
    ErFieldTable numero = Bound("Numero", record);
    ErFieldTableLinked column(numero);
    EXPECT_EQ(std::string(column.GetHeader()), "") << "no title of its own yet, not the variable's header";
    EXPECT_EQ(column.GetRecord(), record);
    EXPECT_EQ(column.Value().GetData(), numero.Value().GetData());
    column.SetHeader("No");
    EXPECT_EQ(std::string(column.GetHeader()), "No");
    numero.SetHeader("ignored");
    EXPECT_EQ(std::string(numero.GetHeader()), "Num\xE9ro") << "a plain table field keeps the variable's header";
    EXPECT_EQ(std::string(column.CloneLocal()->GetHeader()), "No") << "a local copy keeps the column's title";
}

TEST(ErFieldPrintType, TypesAndTheirNormalForm)
{
    struct Case {
        int16_t type;
        int16_t print;
        const char* intent;
    } cases[] = {
        {ErType::ZString, 0, "text"},
        {ErType::Int32, 1, "integer"},
        {ErType::Double, 2, "floating"},
        {3, -1, "a code without class is raw bytes"},
        {ErType::Date, 4, "date"},
        {ErType::Time, 5, "time"},
        {ErType::Str, 7, "fixed-width text"},
        {ErType::Dec32, 20, "fixed point"},
        {ErType::Dec64, 20, ""},
        {ErType::Character, 1, "a character prints as an integer"},
        {ErType::bdBool, 1, "booleans print as integers"},
        {ErType::Autre, 0, "text"},
        {ErType::Int8, 1, ""},
        {ErType::UInt32, 1, ""},
        {ErType::Bool, 1, ""},
        {ErType::Int, 1, ""},
        {ErType::Float, 2, ""},
        {ErType::Chaine, 0, "shared text"},
        {ErType::Int64, 1, "beyond the table: 64-bit integers print as integers"},
        {ErType::UInt64, 1, ""},
        {ErType::TimeStamp, 4, "time stamps print as dates"},
        {ErType::Currency, 20, "currency as fixed point"},
        {ErType::Guid, -1, "nothing printable"},
        {ErType::Blob, -1, ""},
        {ErType::BlobText, 0, "text blobs as text"},
        {ErType::BlobRichText, 0, ""},
        {ErType::BlobImage, -1, ""},
        {ErType::Raw, -1, "raw bytes print nothing"},
    };
    for (const Case& c : cases) {
        ErField field;
        field.SetBufferType(c.type, 8, false);
        EXPECT_EQ(field.GetPrintType(), c.print) << c.type << " " << c.intent;
    }

    struct Normal {
        int16_t type, normal;
    } normals[] = {{-1, -1}, {0, 0},  {7, 0},  {1, 2},   {2, 2},   {4, 2},
                   {5, 2},   {20, 2}, {21, 21}, {9, 9}, {25, 25}, {-2, -2}};
    for (const Normal& n : normals)
        EXPECT_EQ(ErField::NormalizeFieldType(n.type), n.normal) << n.type;
}

TEST(ErFieldBasics, DefinitionsAndHeaders)
{
    ErField plain;
    plain.SetName("Code");
    plain.SetAccelerator(7);
    plain.SetBufferType(ErType::ZString, 12, true);
    EXPECT_EQ(std::string(plain.GetHeader()), "Code") << "a plain field's header is its name";
    plain.SetHeader("ignored");
    EXPECT_EQ(std::string(plain.GetHeader()), "Code");

    ErFieldRefLocal local;
    local.CopyFrom(plain);
    EXPECT_EQ(std::string(local.GetName()), "Code");
    EXPECT_EQ(std::string(local.GetHeader()), "Code");
    EXPECT_EQ(local.Value().GetType(), ErType::ZString);
    EXPECT_EQ(local.Value().GetSize(), 12);
    EXPECT_TRUE(local.Value().IsUpperCase());
    local.SetHeader("Titre");
    EXPECT_EQ(std::string(local.Clone()->GetHeader()), "Titre");
    EXPECT_EQ(std::string(local.CloneField()->GetHeader()), "Code") << "a plain field again";

    ErFieldLinked linked;
    linked.SetName("X");
    linked.SetHeader("Colonne");
    EXPECT_EQ(std::string(linked.Clone()->GetHeader()), "Colonne");

    char bytes[12] = "abc";
    ErField shared;
    shared.SetBufferType(ErType::ZString, 12, false);
    shared.SetDataPointer(bytes);
    ErField reader;
    reader.SetBufferType(ErType::ZString, 12, false);
    reader.ShareData(shared);
    EXPECT_EQ(std::string(reader.GetBuffer()->GetChaine()), "abc");
    reader.SetBufferType(ErType::Raw, 3, false);
    EXPECT_EQ(reader.Value().GetData(), bytes) << "a new type keeps the place";
}

} // namespace
