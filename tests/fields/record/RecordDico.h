#pragma once
// An order dictionary for the record field tests: a table of orders with scalar, array,
// text, blob, temporary, referenced, calculated, running-total and filtered variables, two keys and a link to
// the customers' key; and records to point fields at.
#include <gtest/gtest.h>

#include <memory>

#include "dico/DDico.h"
#include "dico/DKey.h"
#include "dico/DicoBuilder.h"
#include "dico/DicoValue.h"

namespace recordtest {

inline std::unique_ptr<DDico> BuildOrderDico()
{
    using namespace dico;
    DicoBuilder b;
    auto client = b.AddRubric("Client", kDicoTableRubric);
    client.Var("Numero", kInt32);
    client.Var("Nom", kChaine);
    client.Key("ParNumero", {"Numero"});

    auto order = b.AddRubric("Commande", kDicoTableRubric);
    order.Var("Numero", kInt32).Header("Num\xE9ro").Accelerator(0x4E).ControlSize(6);
    order.Var("Annee", kInt16);
    order.Var("Montant", kDouble).Header("Montant").Precision(1).Default(2.5);
    order.Var("TVA", kDec32).Dim(3);
    order.Var("Nom", kZString, 20).Flags(kDicoFlagUpperCase);
    order.Var("Texte", kZString, 40).ValueKind(kDicoLongText);
    order.Var("Remarque", kChaine);
    order.Var("Brouillon", kBool).Temporary();
    order.Var("Cache", kInt8).Dim(0);
    order.Var("Page", kInt32).Storage(kDicoReferenced);
    order.Var("Macro", kInt16).Flags(0x100);
    order.Var("Export", kInt16).Flags(0x40000);
    order.Var("Locale", kInt16).NotForGlobalMacros();
    order.Var("France", kInt16).Countries("FR");
    order.Calc("Total", kDouble, "Commande.Montant * 2");
    order.Var("Cumul", kDouble).Storage(kDicoRunningTotal).Formula("Commande.Montant");
    order.Var("NumClient", kInt32);
    order.Var("Notice", kBlobText);
    order.Key("ParNumero", {"Numero"});
    order.Key("ParClient", {"NumClient", "Numero"});
    order.Link("Client", "Client.ParNumero", {"NumClient"});
    b.Country("CH");
    std::unique_ptr<DDico> dico = b.Finish();
    EXPECT_TRUE(dico) << b.Error();
    return dico;
}

// A dictionary with one order record; every test leaves the handler unlocked.
class OrderDicoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dico = BuildOrderDico();
        ASSERT_TRUE(dico);
        handler = dico->GetDicoHandler();
        order = dico->FindRubric("Commande");
        record = dico->NewRubricBuffer("Commande", 0);
        ASSERT_TRUE(record);
    }
    void TearDown() override
    {
        EXPECT_TRUE(dico->DeleteRubricBuffer("Commande", record));
        EXPECT_EQ(handler->GetLockDepth(), 0);
    }

    DVariable* Var(const char* path) const { return dico->FindVariable(path); }
    void Set(const char* path, const char* text, void* into = nullptr, int index = 0)
    {
        EXPECT_TRUE(SetRecordValue(*Var(path), into ? into : record, index, text)) << path;
    }
    std::string Text(const char* path, const void* from = nullptr, int index = 0) const
    {
        Chaine out;
        return Var(path)->GetValue(out, from ? from : record, index) ? out.GetString() : "(none)";
    }
    DDicoBase* Key(const char* rubric, int index) const { return dico->FindRubric(rubric)->GetKeyAt(index); }

    std::unique_ptr<DDico> dico;
    DDicoHandler* handler = nullptr;
    DRubric* order = nullptr;
    void* record = nullptr;
};

} // namespace recordtest
