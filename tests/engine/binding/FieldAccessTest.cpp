#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "dico/DDico.h"
#include "engine/model/PrnFieldAccess.h"
#include "engine/model/CExtendedModele.h"
#include "foundation/locale/ELoc.h"
#include "tests/engine/binding/RecordingLinkEngine.h"
#include "tests/engine/fixtures/InvoiceFixture.h"

namespace {

std::string Sep() { return ELoc::GetLanguage().GetNumberSettings().GetMonetaryDecimalSeparator().GetString(); }

// A field access over the fixture dictionary and a run's records, as the model's first
// binding makes it.
class FieldAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dico = invoice::BuildDico();
        ASSERT_TRUE(dico);
        records = std::make_unique<invoice::Records>(*dico);
        engine = recording.CreateLinkEngine(dico.get());
        access = new PrnFieldAccess(engine, dico.get(), nullptr);
        block = {engine, &records->Request()};
    }
    void TearDown() override
    {
        access->Release();
        engine->Release();
        records.reset();
    }
    std::string Text(VFieldAccess::Handle handle, uint32_t options = 0, PrnLinkBlock* on = nullptr)
    {
        return access->GetFieldText(handle, on ? on : &block, options).GetString();
    }

    std::unique_ptr<DDico> dico;
    std::unique_ptr<invoice::Records> records;
    linktest::RecordingFactory recording;
    ILinkEngine* engine = nullptr;
    PrnFieldAccess* access = nullptr;
    PrnLinkBlock block;
};

TEST_F(FieldAccessTest, NamesBindOnlyWhenDeclaredWithZero)
{
    recording.log.forced = {{"Facture.Numero", 1}};
    struct Case {
        const char* intent;
        const char* name;
        bool bound;
    };
    const Case cases[] = {
        {"a variable of a rubric", "Client.Nom", true},
        {"declared with 1: no handle, though a field object would bind", "Facture.Numero", false},
        {"reached through a link: the dictionary's engine answers 1", "Facture->Client.Nom", false},
        {"a rubric the dictionary lacks", "Inconnu.X", false},
        {"a variable the rubric lacks", "Client.Age", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(access->FindField(c.name) != 0, c.bound) << c.intent;
    EXPECT_EQ(access->FieldCount(), 1u) << "only bound fields are kept";
}

TEST_F(FieldAccessTest, TextsForTheRecordAndTheOptions)
{
    records->Set("Facture.Montant", "1234.5");
    records->Set("Client.Nom", "M\xFCller");
    const VFieldAccess::Handle montant = access->FindField("Facture.Montant");
    const VFieldAccess::Handle nom = access->FindField("Client.Nom");
    ASSERT_NE(montant, 0u);
    ASSERT_NE(nom, 0u);
    EXPECT_EQ(Text(nom), "M\xFCller");
    EXPECT_EQ(Text(montant), "1 234" + Sep() + "50") << "no options: digits grouped";
    EXPECT_EQ(Text(montant, 0x1), "1234" + Sep() + "50") << "option 1: format flag 1";
    EXPECT_EQ(Text(montant, 0x2), "1 234" + Sep() + "50") << "option 2 leaves a value that is not empty";
    EXPECT_NE(Text(montant, 0x4), Text(montant)) << "option 4: format flag 4 (words)";
    EXPECT_EQ(Text(montant, 0x5), Text(montant, 0x4)) << "options 1 and 4 both passed on";

    records->Set("Facture.Montant", "0");
    EXPECT_EQ(Text(montant, 0x2), "") << "option 2 with a zero amount";
    EXPECT_EQ(Text(montant), "0" + Sep() + "00") << "without it, the formatted zero";
}

TEST_F(FieldAccessTest, NoRecordGivesAnEmptyText)
{
    records->Set("Client.Nom", "Favre");
    const VFieldAccess::Handle nom = access->FindField("Client.Nom");
    SPrintBase empty;
    PrnLinkBlock other{engine, &empty};
    EXPECT_EQ(Text(nom, 0, &other), "") << "the engine finds no record";
    PrnLinkBlock none{engine, nullptr};
    EXPECT_EQ(Text(nom, 0, &none), "") << "no request";
    EXPECT_EQ(access->GetFieldText(0, &block, 0).GetString(), std::string()) << "no handle";
}

TEST_F(FieldAccessTest, TwoTextsWithOneNameGetTwoFields)
{
    const VFieldAccess::Handle a = access->FindField("Client.Nom");
    const VFieldAccess::Handle b = access->FindField("Client.Nom");
    EXPECT_NE(a, b);
    EXPECT_EQ(access->FieldCount(), 2u);
}

TEST_F(FieldAccessTest, CountedReferences)
{
    EXPECT_EQ(access->AddRef(), 2);
    EXPECT_EQ(access->Release(), 1);
}

// Runs of one document render the same bound field at once, each from its own record.
TEST(FieldAccessThreads, TwoRunsRenderTheSharedFieldFromTheirOwnRecords)
{
    std::unique_ptr<DDico> dico = invoice::BuildDico();
    ASSERT_TRUE(dico);
    LinkEngineFactorySimple simple;
    ILinkEngine* binder = simple.CreateLinkEngine(dico.get());
    auto* access = new PrnFieldAccess(binder, dico.get(), nullptr);
    const VFieldAccess::Handle nom = access->FindField("Client.Nom");
    ASSERT_NE(nom, 0u);
    {
        invoice::Records first(*dico), second(*dico);
        first.Set("Client.Nom", "Favre");
        second.Set("Client.Nom", "Rossier");
        auto render = [&](invoice::Records& records, const char* expected, int& wrong) {
            ILinkEngine* own = simple.CreateLinkEngine(dico.get());
            PrnLinkBlock block{own, &records.Request()};
            for (int i = 0; i < 2000; ++i)
                wrong += access->GetFieldText(nom, &block, 0) != Chaine(expected);
            own->Release();
        };
        int wrongFirst = 0, wrongSecond = 0;
        std::thread a(render, std::ref(first), "Favre", std::ref(wrongFirst));
        std::thread b(render, std::ref(second), "Rossier", std::ref(wrongSecond));
        a.join();
        b.join();
        EXPECT_EQ(wrongFirst, 0);
        EXPECT_EQ(wrongSecond, 0);
    }
    access->Release();
    binder->Release();
}

} // namespace
