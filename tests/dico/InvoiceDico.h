#pragma once
// A small invoice dictionary for the dictionary tests: a table of invoices with scalar,
// array, text, blob, temporary, referenced and calculated variables, a two-segment key, a link
// to the customers' key, an alias and a group for run-time variables.
#include <gtest/gtest.h>

#include <memory>

#include "dico/DDico.h"
#include "dico/DicoBuilder.h"
#include "dico/DicoValue.h"

inline std::unique_ptr<DDico> BuildInvoiceDico()
{
    using namespace dico;
    DicoBuilder b("C:\\Donnees\\Factures.ddf");
    b.AddRubric("Client", kDicoTableRubric).Header("Client");
    {
        auto client = b.Existing("Client");
        client.Var("Numero", kInt32).Header("Num\xE9ro du client");
        client.Var("Nom", kChaine).Header("Nom");
        client.Var("Pays", kZString, 3);
        client.Key("ParNumero", {"Numero"});
    }
    b.AddRubric("Adresse", kDicoStructRubric);
    b.Existing("Adresse").Var("Rue", kChaine);
    auto facture = b.AddRubric("Facture", kDicoTableRubric);
    facture.Header("Facture").Description("Factures \xE9mises");
    facture.Var("Annee", kInt16);
    facture.Var("Numero", kInt32).Header("Num\xE9ro").Accelerator(0x4E).ControlSize(8);
    facture.Var("Montant", kDec64).Header("Montant").Precision(2).Default(1.5);
    facture.Var("Date", kDate);
    facture.Var("TVA", kDec32).Dim(3);
    facture.Var("Texte", kZString, 40).ValueKind(kDicoLongText).Flags(kDicoFlagUpperCase);
    facture.Var("Remarque", kChaine);
    facture.Var("Logo", kBlobImage).Flags(kDicoFlagImageFile);
    facture.Var("Notice", kBlobText);
    facture.Var("Reference", kGuid);
    facture.Var("NumClient", kInt32);
    facture.Var("Brouillon", kBool).Temporary().Countries("CH;FR");
    facture.Var("Cache", kInt8).Dim(0);
    facture.Var("Page", kInt32).Storage(kDicoReferenced);
    facture.Var("Livraison", kRaw, 16).Storage(kDicoReferenced).Structure("Adresse");
    facture.Calc("TotalTTC", kDec64, "Facture.Montant * 2 + TVA[1]").NotForGlobalMacros();
    facture.Key("ParAnneeNumero", {"Annee", "Numero"});
    facture.Link("Client", "Client.ParNumero", {"NumClient"});
    facture.Group("Impression", "Variables");
    b.AddRubric("Systeme", kDicoMemoryRubric).Var("Page", kInt32).Storage(kDicoReferenced);
    b.Alias("Fac", "Facture").Country("CH");
    std::unique_ptr<DDico> dico = b.Finish();
    EXPECT_TRUE(dico) << b.Error();
    return dico;
}
