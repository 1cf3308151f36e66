#include <gtest/gtest.h>

#include <string>

#include "dico/DDico.h"
#include "dico/DicoValue.h"
#include "engine/format/VariableFormat.h"
#include "tests/engine/fixtures/InvoiceFixture.h"

namespace {

class VariableFormatTest : public ::testing::Test {
public:
    void SetUp() override
    {
        dico = invoice::BuildDico();
        ASSERT_TRUE(dico);
        records = std::make_unique<invoice::Records>(*dico);
        records->Set("Facture.Montant", "12.5");
        records->Set("Facture.Lignes[2]", "7.25");
        records->Set("Client.Nom", "Favre");
        montant = dico->FindVariable("Facture.Montant");
        lignes = dico->FindVariable("Facture.Lignes");
        nom = dico->FindVariable("Client.Nom");
        formats.Add(CFormat("Montant", {dico::kDec64}, "%s CHF", 0x0000FF));
        formats.Add(CFormat("Date", {dico::kDate}, "le %s", 0x00FF00));
        formats.Add(CFormat("Vide", {}, "", 7));
        formats.SetDefault(dico::kDec64, CFormat("Nombre", {dico::kDec64}, "[%s]", 0x123456));
    }

    std::unique_ptr<DDico> dico;
    std::unique_ptr<invoice::Records> records;
    DVariable* montant = nullptr;
    DVariable* lignes = nullptr;
    DVariable* nom = nullptr;
    CListFormat formats;
};

TEST_F(VariableFormatTest, WhichFormatApplies)
{
    struct Case {
        const char* intent;
        const char* name;
        const DVariable* const* variable;
        const char* expected;  // the format's name, or null
    };
    const Case cases[] = {
        {"the named format of the variable's type, any case", "MONTANT", &montant, "Montant"},
        {"an empty name: the type's default", "", &montant, "Nombre"},
        {"a format of another type: the type's default", "Date", &montant, "Nombre"},
        {"an unknown name: the type's default", "Prix", &montant, "Nombre"},
        {"a format for every type", "Vide", &nom, "Vide"},
        {"no named format and no default for the type", "Date", &nom, nullptr},
    };
    for (const Case& c : cases) {
        const CFormat* found = FindVariableFormat(&formats, c.name, *c.variable);
        if (!c.expected) {
            EXPECT_EQ(found, nullptr) << c.intent;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.intent;
        EXPECT_EQ(std::string(found->GetName().GetString()), c.expected) << c.intent;
    }
    EXPECT_EQ(FindVariableFormat(nullptr, "Montant", montant), nullptr) << "no list";
}

TEST_F(VariableFormatTest, TheThreeEntryPoints)
{
    struct Case {
        const char* intent;
        int (*format)(VariableFormatTest&, const char* name, FormattedValue&);
        const char* name;
        int result;
        const char* text;
        uint32_t word;
    };
    const Case cases[] = {
        {"from the value's own address",
         [](VariableFormatTest& t, const char* n, FormattedValue& v) {
             return FormatVariableData(&t.formats, n, t.montant, t.montant->GetFieldAdr(t.records->Facture()), v);
         },
         "Montant", 1, "12.5 CHF", 0x0000FF},
        {"through the request, an element of an array",
         [](VariableFormatTest& t, const char* n, FormattedValue& v) {
             return FormatVariableFromProvider(&t.formats, n, t.lignes, &t.records->Request(), 2, v);
         },
         "", 1, "[7.25]", 0x123456},
        {"from the record",
         [](VariableFormatTest& t, const char* n, FormattedValue& v) {
             return FormatVariableFromRecord(&t.formats, n, t.montant, t.records->Facture(), 0, v);
         },
         "Date", 1, "[12.5]", 0x123456},
        {"an empty formatted text is still present",
         [](VariableFormatTest& t, const char* n, FormattedValue& v) {
             return FormatVariableFromRecord(&t.formats, n, t.nom, t.records->Client(), 0, v);
         },
         "Vide", 1, "", 7},
        {"no format: nothing stored",
         [](VariableFormatTest& t, const char* n, FormattedValue& v) {
             return FormatVariableFromRecord(&t.formats, n, t.nom, t.records->Client(), 0, v);
         },
         "Montant", 0, "avant", 99},
    };
    for (const Case& c : cases) {
        FormattedValue value{Chaine("avant"), 0, 99};
        EXPECT_EQ(c.format(*this, c.name, value), c.result) << c.intent;
        EXPECT_EQ(std::string(value.text.GetString()), c.text) << c.intent;
        EXPECT_EQ(value.present, c.result) << c.intent;
        EXPECT_EQ(value.word, c.word) << c.intent;
    }
}

TEST(FormatList, ALaterFormatOfANameReplacesTheFirst)
{
    CListFormat formats;
    formats.Add(CFormat("Prix", {}, "%s", 1));
    formats.Add(CFormat("PRIX", {}, "%s.-", 2));
    __DATAFORMAT result;
    ASSERT_NE(formats.GetFormat("prix"), nullptr);
    formats.GetFormat("prix")->FormatText(result, "5");
    EXPECT_EQ(std::string(result.text.GetString()), "5.-");
    EXPECT_EQ(result.word, 2u);
    EXPECT_EQ(formats.GetFormat(""), nullptr);
    EXPECT_EQ(formats.GetDefault(2), nullptr);
}

} // namespace
